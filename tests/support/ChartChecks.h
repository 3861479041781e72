#pragma once
// Checks of what a chart shows on screen: the texts its bottom axis writes under the plot, those
// its value axis writes beside it, and the names its legend writes.
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLocale>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace orv::test {

// The chart drawn inside a widget (the widget itself when it is a chart view).
inline QChart* chartIn(QWidget* w)
{
    if (auto* view = qobject_cast<QChartView*>(w)) return view->chart();
    auto* view = w ? w->findChild<QChartView*>() : nullptr;
    return view ? view->chart() : nullptr;
}

struct AxisLabel {
    QString text;
    QRectF box;   // scene coordinates
};

// The visible, non-blank labels under the plot area, left to right (the legend's names aside).
inline QList<AxisLabel> bottomAxisLabels(QChart* chart)
{
    QList<AxisLabel> labels;
    if (!chart || !chart->scene()) return labels;
    const double plotBottom = chart->mapToScene(chart->plotArea().bottomLeft()).y();
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !chart->isAncestorOf(text) || chart->legend()->isAncestorOf(text)) continue;
        const QRectF box = text->sceneBoundingRect();
        const QString t = text->toPlainText().remove(QChar(0x200B)).trimmed();
        if (t.isEmpty() || box.top() < plotBottom - 1 || box.top() > plotBottom + 40) continue;
        labels.append({t, box});
    }
    std::sort(labels.begin(), labels.end(), [](const AxisLabel& a, const AxisLabel& b) { return a.box.left() < b.box.left(); });
    return labels;
}

// The visible, non-blank labels beside the plot area on the given side (Qt::AlignLeft or
// Qt::AlignRight), lowest first: what a vertical value axis writes at its ticks.
inline QList<AxisLabel> sideAxisLabels(QChart* chart, Qt::Alignment side)
{
    QList<AxisLabel> labels;
    if (!chart || !chart->scene()) return labels;
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !chart->isAncestorOf(text) || chart->legend()->isAncestorOf(text)) continue;
        const QRectF box = text->sceneBoundingRect();
        const QString t = text->toPlainText().remove(QChar(0x200B)).trimmed();
        // A tick's label is centred on its tick, which lies within the plot's height.
        if (t.isEmpty() || box.center().y() < plot.top() - 1 || box.center().y() > plot.bottom() + 1) continue;
        if (side == Qt::AlignLeft ? box.right() > plot.left() + 1 : box.left() < plot.right() - 1) continue;
        labels.append({t, box});
    }
    std::sort(labels.begin(), labels.end(), [](const AxisLabel& a, const AxisLabel& b) { return a.box.top() > b.box.top(); });
    return labels;
}

// The bottom axis writes whole labels that do not overlap, and at least `least` of them; each is
// one of `allowed` when that is given.
inline void expectWholeAxisLabels(QChart* chart, const QString& where, int least, const QStringList& allowed = {})
{
    ASSERT_NE(chart, nullptr) << where.toStdString();
    const QList<AxisLabel> labels = bottomAxisLabels(chart);
    QStringList texts;
    for (const AxisLabel& l : labels) texts << l.text;
    const std::string shown = where.toStdString() + ": " + texts.join('|').toStdString();
    EXPECT_GE(labels.size(), least) << shown;
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_FALSE(labels[i].text.contains("...") || labels[i].text.contains(QChar(0x2026))) << shown;
        if (!allowed.isEmpty()) { EXPECT_TRUE(allowed.contains(labels[i].text)) << shown; }
        if (i > 0) { EXPECT_LE(labels[i - 1].box.right() - 2, labels[i].box.left()) << shown; }   // 2 px of text margins
    }
}

// The names a chart's legend writes that are not its series' names as they stand: those a legend
// short of room elides ("Recei…"). Empty when the legend writes every name whole.
inline QStringList elidedLegendNames(QChart* chart)
{
    QStringList out;
    if (!chart || !chart->scene() || !chart->legend()->isVisible()) return out;
    QStringList names;
    for (QLegendMarker* m : chart->legend()->markers())
        if (m->isVisible()) names << m->label();
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !chart->legend()->isAncestorOf(text)) continue;
        const QString t = text->toPlainText();
        if (!t.isEmpty() && !names.contains(t)) out << t;
    }
    return out;
}

// Short month names of the locale: what a month axis writes, every one of them.
inline QStringList monthAxisTexts()
{
    QStringList t;
    for (int m = 1; m <= 12; ++m) t << QLocale().monthName(m, QLocale::ShortFormat);
    return t;
}

} // namespace orv::test

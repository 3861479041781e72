#include "analysis/ui/AnalysisWidgets.h"

#include "shell/ui/MDIbudget.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QValueAxis>
#include <QVBoxLayout>

namespace orv::analysisui {

QString currencyText(double amount) { return QLocale::system().toCurrencyString(amount); }

void placeWindow(QWidget* window, int leftTwips, int topTwips)
{
    QWidget* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window;
    frame->move(twips(leftTwips), twips(topTwips));
}

void showExplain()
{
    if (MDIbudget* main = MDIbudget::instance()) {
        main->closeChild("frmExplain");
        main->showWindow("frmExplain");
    }
}

void closeExplain()
{
    if (MDIbudget* main = MDIbudget::instance()) main->closeChild("frmExplain");
}

namespace {

class KeyEater : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void discardKeys(QWidget* widget) { widget->installEventFilter(new KeyEater(widget)); }

QLabel* gridCaption(const QString& gridName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(gridName + "Caption");
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #0a246a; color: white; padding: 2px; }");
    return label;
}

PointsChart::PointsChart(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    m_view = new QChartView(new QChart, this);
    m_view->setObjectName(name + "View");
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->chart()->legend()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QChart* PointsChart::chart() const { return m_view->chart(); }

QString PointsChart::title() const { return m_view->chart()->title(); }

void PointsChart::setPoints(const QString& title, const analysis::ChartPoints& points)
{
    m_points = points;
    QChart* c = m_view->chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    c->setTitle(title);
    auto* set = new QBarSet(title);
    double low = 0, high = 0;
    for (const Currency& v : points.values) {
        *set << v.toDouble();
        low = qMin(low, v.toDouble());
        high = qMax(high, v.toDouble());
    }
    auto* series = new QBarSeries;
    series->append(set);
    c->addSeries(series);
    // Categories must differ: a label met again (a center with two vendor rows) gets a blank more.
    QStringList labels;
    for (QString l : points.labels) {
        while (labels.contains(l)) l += ' ';
        labels << l;
    }
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    x->setLabelsAngle(-90);
    x->setTruncateLabels(false);
    QFont small = x->labelsFont();
    small.setPointSizeF(7.5);
    x->setLabelsFont(small);
    auto* y = new QValueAxis;
    y->setRange(low, high > low ? high : low + 1);
    y->setLabelFormat("%.0f");
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

} // namespace orv::analysisui

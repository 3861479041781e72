#include "platform/report/Controls.h"

#include <QImageReader>

namespace orv::report {

namespace {
QFont defaultReportFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    return f;
}
} // namespace

TextControl::TextControl(Kind kind, const QString& name, const QRect& r) : Control(kind, name, r), font(defaultReportFont())
{
}

bool Image::load(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    picture = reader.read();
    return !picture.isNull();
}

Line::Line(const QString& name, int ax1, int ay1, int ax2, int ay2)
    : Control(Kind::Line, name, QRect(QPoint(qMin(ax1, ax2), qMin(ay1, ay2)), QPoint(qMax(ax1, ax2), qMax(ay1, ay2)))),
      x1(ax1), y1(ay1), x2(ax2), y2(ay2)
{
}

void Chart::setTable(const QStringList& seriesNames, const QList<QVariantList>& rows)
{
    data.categories.clear();
    data.series.clear();
    for (const QString& n : seriesNames) data.series.append({n, {}});
    for (const QVariantList& row : rows) {
        data.categories.append(row.value(0).toString());
        for (int s = 0; s < data.series.size(); ++s) data.series[s].values.append(row.value(s + 1).toDouble());
    }
}

} // namespace orv::report

#include "company/ui/FrmFiscalYear.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "common/YearSettings.h"
#include "company/ui/PropertyGrid.h"
#include "platform/ui/WorkWindows.h"

#include <QHeaderView>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// A stored date and time ("yyyy-MM-dd hh:mm:ss") in the system's format.
QString dateTimeText(const QVariant& stored)
{
    if (stored.isNull()) return {};
    const QString text = stored.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? QLocale::system().toString(dt, QLocale::ShortFormat) : text;
}

} // namespace

FrmFiscalYear::FrmFiscalYear(QWidget* parent, YearRead read) : QWidget(parent)
{
    setObjectName("FrmFiscalYear");
    setWindowTitle("Properties - Fiscal Year");
    m_grid = makePropertyGrid(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(460, 300);
    try {
        if (loadFormTexts("HF035001") == 0) setWindowTitle(session().formTexts.value(0));
    } catch (const std::exception& e) {
        msgBox(QString::fromStdString(e.what()), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    SSDBGrid1_InitColumnProps(read);
}

void FrmFiscalYear::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // Under the company's property window, which opens above it: never over its rows.
    int top = 3950 / 15;
    if (ui::WindowService* main = ui::WindowService::instance())
        if (QWidget* company = main->childWindow("frmCompany"); company && company->isVisible())
            top = std::max(top, windowFrame(company)->geometry().bottom() + 1);
    placeWindowAt(this, QPoint(100 / 15, top));
    // As tall as its rows need within the room under the company's window: shortened rather
    // than pushed up over that window, grown where the area has room below.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(windowFrame(this)); sub && sub->mdiArea() && !sub->isMaximized()) {
        const int room = sub->mdiArea()->viewport()->height() - top;
        int rowsHeight = m_grid->horizontalHeader()->isVisible() ? m_grid->horizontalHeader()->height() : 0;
        rowsHeight += m_grid->rowCount() * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth();
        const int wanted = sub->height() + rowsHeight - m_grid->height();
        const int height = std::min(std::max(wanted, sub->height()), room);
        if (room >= sub->minimumSizeHint().height() && height != sub->height()) {
            sub->move(sub->x(), top);
            sub->resize(sub->width(), height);
        }
    }
}

void FrmFiscalYear::SSDBGrid1_InitColumnProps(YearRead read)
{
    // The labels are the entries that the load step left in formTexts.
    const QStringList labels = session().formTexts;
    std::optional<FiscalYearRecord> year = read == YearRead::JustRead ? lastYearSettings() : std::nullopt;
    try {
        if (!year) year = loadYearSettings();
    } catch (const DbError& e) {
        msgBox(e.numberAndText(), MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return;
    }
    if (!year) return;   // no record for the open company, year and status

    QList<std::pair<QString, QString>> rows;
    auto addRow = [&rows](const QString& label, const QString& value) { rows.append({label, value}); };
    const FiscalYearRecord& y = *year;
    const QString salaryBase = y.import ? QStringLiteral("Payroll table")
                                        : (y.baseSalary == QLatin1String("0") ? QStringLiteral("Actual")
                                                                             : QStringLiteral("Budget"));
    addRow(labels.value(1), session().openFiscalYear);
    addRow(labels.value(2), session().fyStatusText);
    addRow(labels.value(3), y.begins);
    addRow(labels.value(4), y.ends);
    addRow(labels.value(5), y.salaryAccount);
    addRow(labels.value(6), salaryBase);
    addRow(labels.value(7), y.baseMonth);
    addRow(labels.value(8), boolText(y.current));
    addRow(labels.value(9), boolText(y.avgCurrent));
    addRow(labels.value(10), boolText(y.avgLast));
    addRow(labels.value(11), QString::number(y.fiscalYear.trimmed().toInt() - 1));
    addRow(labels.value(12), y.bonus1Account);
    addRow(labels.value(13), y.bonus2Account);
    addRow(labels.value(14), boolText(y.meritFlag));
    addRow(labels.value(15), boolText(y.manualFlag));
    addRow(labels.value(16), y.baseHistory == QLatin1String("0") ? QStringLiteral("Actual") : QStringLiteral("Budget"));
    addRow(labels.value(17), boolText(y.hstAvgCurrent));
    addRow(labels.value(23), y.hstStart);
    addRow(labels.value(18), boolText(y.hstAvgLast));
    addRow(labels.value(19), QString::number(y.hstYears));
    addRow(labels.value(24), boolText(y.allowContracts));
    addRow(labels.value(25), boolText(y.allowSubjects));
    addRow(labels.value(20), dateTimeText(y.lastUpdated));
    addRow(labels.value(21), dateTimeText(y.lastBudget));
    addRow(labels.value(22), QString::number(y.monthsProcessed));

    // The months in fiscal order, each with its processed flag.
    const int first = y.begins.trimmed().toInt();
    for (int i = 1; i <= 12; ++i) {
        int m = first + i - 1;
        if (m > 12) m -= 12;
        if (m < 1 || m > 12) continue;
        addRow(QLocale::system().monthName(m), boolText(y.monthFlags[m - 1]));
    }
    fillPropertyGrid(m_grid, rows);
}

} // namespace orv

#include "company/ui/FrmFiscalYear.h"

#include "data/DbError.h"
#include "data/FailureMessage.h"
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
        msgBox(failureMessage(e, "The captions of the window can not be read."), MsgButtons::Ok, MsgIcon::Critical,
               windowTitle());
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
        msgBox(e.message("The settings of the fiscal year can not be read.", "The list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
        return;
    }
    if (!year) return;   // no record for the open company, year and status

    fillPropertyGrid(m_grid, yearPropertyRows(*year, &labels));
}

} // namespace orv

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
    QPoint place(100 / 15, 3950 / 15);
    QRect company;
    if (ui::WindowService* main = ui::WindowService::instance())
        if (QWidget* w = main->childWindow("frmCompany"); w && w->isVisible()) {
            company = windowFrame(w)->geometry();
            place.setY(std::max(place.y(), company.bottom() + 1));
        }
    placeWindowAt(this, place);
    // As tall as its rows need: under the company's window where they fit there, else beside it
    // from its top where the area has the width, shortened rather than put over that window. With
    // no company window above it, it moves up as far as its rows need rather than scrolling them.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(windowFrame(this)); sub && sub->mdiArea() && !sub->isMaximized()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        int rowsHeight = m_grid->horizontalHeader()->isVisible() ? m_grid->horizontalHeader()->height() : 0;
        rowsHeight += m_grid->rowCount() * m_grid->verticalHeader()->defaultSectionSize() + 2 * m_grid->frameWidth();
        const int wanted = std::max(sub->height() + rowsHeight - m_grid->height(), sub->height());
        if (company.isValid() && wanted > area.height() - place.y() && area.width() - company.right() - 1 >= sub->width())
            place = QPoint(company.right() + 1, company.top());
        else if (!company.isValid() && wanted > area.height() - place.y())
            place.setY(std::max(0, area.height() - wanted));
        const int height = std::min(wanted, area.height() - place.y());
        if (height >= sub->minimumSizeHint().height() && sub->geometry() != QRect(place, QSize(sub->width(), height)))
            sub->setGeometry(QRect(place, QSize(sub->width(), height)));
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

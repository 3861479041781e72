/*
 * Fills a label and value grid with the open company's settings from the session when the window
 * is made. Later changes to the session do not reach a window already made, as nothing fills the
 * grid again.
 */
#include "company/ui/frmCompany.h"

#include "data/Session.h"
#include "data/FailureMessage.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "common/MessageText.h"
#include "company/ui/PropertyGrid.h"
#include "platform/ui/WorkWindows.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

frmCompany::frmCompany(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCompany");
    setWindowTitle("Properties - Company");
    m_grid = makePropertyGrid(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    resize(460, 260);
    SSDBGrid1_InitColumnProps();
}

void frmCompany::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again when a hidden window is shown, so only the first one places it and
    // a position chosen by the user is kept.
    if (m_placed) return;
    m_placed = true;
    placeWindow(this, 100, 160);
}

void frmCompany::SSDBGrid1_InitColumnProps()
{
    try {
        if (loadFormTexts("HF034001") != 0) return;   // no labels: the grid stays empty
    } catch (const std::exception& e) {
        msgBox(failureMessage(e, "The captions of the window can not be read.", "The list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
        return;
    }
    // value() gives an empty text for an index the list does not have, so a text block that is too
    // short leaves rows without labels instead of failing.
    const QStringList labels = session().formTexts;
    const Session& s = session();
    // The flags' words and the logo's caption in the interface language, over one connection.
    const TextLookupBatch batch;
    auto boolText = [](bool b) { return flagText(b); };
    setWindowTitle(labels.value(0));
    // The label numbers follow the text block, not the rows: label 14, the month format, stands
    // between 8 and 9.
    const QList<std::pair<QString, QString>> rows = {
        {labels.value(1), s.companyName},
        {labels.value(2), s.appPath},
        {labels.value(3), s.fyDatabaseFile},
        {labels.value(4), s.currentFy},
        {labels.value(5), QString::number(s.centerSize)},
        {labels.value(6), QString::number(s.accountSize)},
        {labels.value(7), QString::number(s.voucherSize)},
        {labels.value(8), s.dateFormat},
        {labels.value(14), s.monthFormat},
        {labels.value(9), s.budgetCurrency},
        {labels.value(10), s.countryCurrency},
        {labels.value(11), boolText(s.transFlag)},
        {labels.value(12), boolText(s.avgRateFlag)},
        {labels.value(13), boolText(s.dailyRateFlag)},
        {messageText(QStringLiteral("HF034002"), QStringLiteral("Logo")), s.logoFile},
    };
    fillPropertyGrid(m_grid, rows);
}

} // namespace orv

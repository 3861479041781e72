// The merge of working centers in the chart editor: the members chosen, the merge report shown,
// and the editor given back once the report is confirmed or undone.
#include "organisation/ui/frmaddCcenter.h"

#include "data/DbError.h"
#include "organisation/CenterMerge.h"
#include "organisation/ui/frmMergeRpt.h"
#include "platform/Desktop.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace orv {

void frmaddCcenter::CmdMerCcenter_Click()
{
    m_mode = CenterEditMode::MergeStarting;
    Lstmergecenters->clear();
    LstWorkCopy->clear();
    Combo1->clear();
    Label9->show();
    Combo1->show();
    QStringList others;
    for (int i = 0; i < lstWorkCenters->count(); ++i) {
        const QString entry = lstWorkCenters->item(i)->text();
        if (numberOf(entry) != txtCenter->text()) {
            others << entry;
        } else {
            Lstmergecenters->addItem(entry);
            Combo1->addItem(numberOf(entry));
            Combo1->setEditText(numberOf(entry));
        }
    }
    LstWorkCopy->addItems(others);
    m_mode = CenterEditMode::Merge;
    setButtons(Off, Off, Off, Off, Off, On, On);
}

void frmaddCcenter::mergeCenters()
{
    setButtons(Off, Off, Off, Off, Off, Off, Off);
    MergeRequest request;
    QStringList entries;
    for (int i = 0; i < Lstmergecenters->count(); ++i) {
        entries << Lstmergecenters->item(i)->text();
        request.members << numberOf(entries.last());
    }
    request.rulesFrom = Combo1->currentText();
    // The report shows what the merge will do; only its Confirm stores the merge.
    MergePreview preview;
    try {
        preview = previewMerge(request);
    } catch (const DbError& e) {
        msgBox(e.message("The merge failed.", "Nothing was changed."), MsgButtons::Ok, MsgIcon::Critical,
               "Merging cost centers");
        CmdCnlCcenter_Click();
        return;
    }
    m_contractsKept = preview.statistics.contractsKept;
    m_report = new frmMergeRpt(entries, request, preview);
    // A merge stored leaves the members but the target out of the chart: their entries go from
    // the working centers, and the editor is given back as after Reset Options.
    connect(m_report, &frmMergeRpt::mergeConfirmed, this, [this, merged = request.members.mid(1)] {
        raisePending(1);
        for (int i = lstWorkCenters->count() - 1; i >= 0; --i)
            if (merged.contains(numberOf(lstWorkCenters->item(i)->text()))) delete lstWorkCenters->takeItem(i);
        CmdCnlCcenter_Click();
    });
    // A merge given up gives the editor back: its options as after Reset Options.
    connect(m_report, &frmMergeRpt::mergeUndone, this, &frmaddCcenter::CmdCnlCcenter_Click);
    m_report->show();
}

void frmaddCcenter::addMergeMember(QListWidgetItem* item)
{
    if (!item || m_mode != CenterEditMode::Merge) return;
    const QString number = numberOf(item->text());
    for (int i = 0; i < Lstmergecenters->count(); ++i)
        if (numberOf(Lstmergecenters->item(i)->text()) == number) return;
    Lstmergecenters->addItem(item->text());
    Combo1->addItem(number);
    for (int i = 0; i < LstWorkCopy->count(); ++i)
        if (numberOf(LstWorkCopy->item(i)->text()) == number) {
            delete LstWorkCopy->takeItem(i);
            break;
        }
}

void frmaddCcenter::removeMergeMember(QListWidgetItem* item)
{
    if (!item || m_mode != CenterEditMode::Merge) return;
    const int row = Lstmergecenters->row(item);
    if (row <= 0) {   // the target stays: Reset Options gives the whole merge up
        TxtErros->setPlainText("The target cost center " + item->text() +
                               " stays in the merge. Reset Options gives the merge up.");
        return;
    }
    const QString number = numberOf(item->text());
    delete Lstmergecenters->takeItem(row);
    const int rules = Combo1->findText(number);
    if (rules >= 0) Combo1->removeItem(rules);
    // Back among the others, in the working centers' order.
    int at = 0;
    for (int i = 0; i < lstWorkCenters->count(); ++i) {
        const QString entry = lstWorkCenters->item(i)->text();
        if (numberOf(entry) == number) {
            LstWorkCopy->insertItem(at, entry);
            break;
        }
        if (at < LstWorkCopy->count() && LstWorkCopy->item(at)->text() == entry) ++at;
    }
}

} // namespace orv

/*
 * Shows the vendors one at a time and writes changed contact fields back when the user leaves a
 * vendor. All rows are read once into m_rows, and m_current says which of them the boxes show. The
 * navigation buttons first call leaveRow, which compares the boxes with the row, saves the
 * differences and returns a refusal text if the database fails; only an empty text lets showRow
 * load another vendor. The close path uses the same comparison through unsaved and stores through
 * leaveRow, so both ways out follow one rule. Field positions tie boxes, rows and typing rules
 * together.
 */
#include "contracts/ui/FrmEditVendor.h"

#include "contracts/VendorRecords.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "reference/ui/ReferenceWidgets.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NamedWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace orv {

FrmEditVendor::FrmEditVendor(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmEditVendor");
    setWindowTitle("Edit vendor");
    setAttribute(Qt::WA_DeleteOnClose);

    struct Box {
        const char* name;
        const char* caption;
    };
    // The order is the field order of a vendor row: box i shows and edits field i, so a caption
    // moved here without its field would label the wrong value.
    static const Box boxes[vendors::FieldCount] = {
        {"Txtvendorid", "Vendor Id"}, {"Txtvendorname", "Vendor name:"}, {"TxtPhone", "Phone"},
        {"Txtfax", "Fax"},            {"Txtadd1", "Address 1"},          {"Txtadd2", "Address 2"},
        {"Txtcity", "City"},          {"Txtstate", "State"},             {"Txtcountry", "Country"},
        {"Txtzip", "ZIP"},            {"Txtcontact", "Contact"},         {"Txttitle", "Job Title"},
        {"Txtemail", "email"},
    };
    auto* form = new QGridLayout;
    for (int i = 0; i < vendors::FieldCount; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxes[i].name));
        // Fields 0 and 1, the id and the name, are display only. The loops that compare or store
        // therefore start at 2 and must change together with this test.
        if (i < 2) {
            box->setReadOnly(true);
            box->setStyleSheet("background-color: #ffffe1;");
        }
        // The index is captured by value because the filter runs long after this loop has ended.
        ui::filterTypedKeys(box, [i](QChar key, const QString& text) { return vendors::typedKey(i, int(text.size()), key); });
        // The name, address, contact and e-mail show whole; the numbers and codes are short.
        if (QSet<int>{1, 4, 5, 6, 10, 11, 12}.contains(i)) fitForName(box);
        m_boxes << box;
        form->addWidget(new QLabel(QString::fromLatin1(boxes[i].caption), this), i, 0);
        form->addWidget(box, i, 1);
    }

    auto* nav = new QHBoxLayout;
    QPushButton* first = button(this, "CmdFirst", "First");
    QPushButton* previous = button(this, "CmdPrevious", "Previous");
    QPushButton* next = button(this, "CmdNext", "Next");
    QPushButton* last = button(this, "CmdLast", "Last");
    for (QPushButton* b : {first, previous, next, last}) nav->addWidget(b);
    auto* buttons = new QHBoxLayout;
    QPushButton* del = button(this, "Cmddelete", "&Delete");
    QPushButton* cancel = button(this, "Cmdcancel", "Cancel");
    QPushButton* help = button(this, "Cmdhelp", "Help");
    buttons->addStretch();
    for (QPushButton* b : {del, cancel, help}) buttons->addWidget(b);

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(nav);
    root->addLayout(buttons);

    // Builds the click handler of a navigation button. The target is a function, not a number, so
    // that the position is worked out at the click, after the current vendor was stored.
    auto move = [this](std::function<int()> target) {
        return [this, target] {
            if (m_rows.empty()) return;
            // A vendor whose changes the database refused stays shown with them.
            const QString refusal = leaveRow();
            if (!refusal.isEmpty()) {
                msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, windowTitle());
                return;
            }
            // The bounds keep the ends of the list in place: Previous on row 0 asks for -1 and
            // gets 0, Next on the last of 5 rows asks for 5 and gets 4.
            showRow(qBound(0, target(), int(m_rows.size()) - 1));
        };
    };
    connect(first, &QPushButton::clicked, this, move([] { return 0; }));
    connect(previous, &QPushButton::clicked, this, move([this] { return m_current - 1; }));
    connect(next, &QPushButton::clicked, this, move([this] { return m_current + 1; }));
    connect(last, &QPushButton::clicked, this, move([this] { return int(m_rows.size()) - 1; }));
    connect(del, &QPushButton::clicked, this, [this] { deleteVendor(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cmdcancel_Click(); });
    ui::setDialogKeys(this, nullptr, cancel);
    connect(help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });

    // Comes after the boxes were made, because showRow writes into each of them. With no vendors
    // the row is -1 and the boxes stay empty.
    m_rows = vendors::loadAll();
    showRow(m_rows.empty() ? -1 : 0);
}

void FrmEditVendor::showRow(int row)
{
    // Overwrites the boxes without storing them, so changes worth keeping must have gone through
    // leaveRow first. The pending question of Cancel ends here too, as it concerned the vendor
    // shown before.
    m_current = row;
    m_askFirst = false;
    for (int i = 0; i < vendors::FieldCount; ++i)
        m_boxes[i]->setText(row >= 0 ? m_rows[size_t(row)].value(i) : QString());
}

QString FrmEditVendor::leaveRow()
{
    if (m_current < 0) return {};
    // A copy is edited, so m_rows keeps the stored values if the save fails and the change is
    // still recognised as one.
    QStringList row = m_rows[size_t(m_current)];
    bool changed = false;
    for (int i = 2; i < vendors::FieldCount; ++i) {
        const QString value = vendors::normalised(m_boxes[i]->text());
        if (value != row.value(i)) {
            row[i] = value;
            changed = true;
        }
    }
    // The boxes show the values as stored once they are; a refused change stays as it was typed.
    const auto showStored = [this, &row] {
        // The row is captured by reference, so the boxes receive the normalised values put into it
        // above, not those it held at the start.
        for (int i = 2; i < vendors::FieldCount; ++i) m_boxes[i]->setText(row.value(i));
        m_askFirst = false;
    };
    // Boxes that differ from the row only in what normalising removes count as unchanged; they are
    // reset to the stored form without a database call.
    if (!changed) {
        showStored();
        return {};
    }
    try {
        vendors::saveContactFields(row);
    } catch (const DbError& e) {
        // The joined row records which values were refused. It has to be built in the same way as
        // the string unsaved() passes to m_refusal.
        m_refusal.refused(e.message("The changes to vendor " + row.value(0).trimmed() + " were not stored.",
                              QStringLiteral("The window keeps them and offers to store them again when you move "
                                             "to another vendor and when you close the window.")),
            e, row.join(QChar(0x1f)));
        return m_refusal.message();
    }
    // Reached only after a successful save, so the list takes over the new values no earlier than
    // the database.
    m_rows[size_t(m_current)] = row;
    m_refusal.clear();
    showStored();
    return {};
}

void FrmEditVendor::Cmdcancel_Click()
{
    // Cancel does not store what was typed into the current vendor by itself: the close path asks
    // whether to store it, discard it or stay. Once asked, the changes are not stored unasked
    // afterwards either (File > Open, the program's end) until the vendor is left or stored.
    m_askFirst = true;
    close();
}

void FrmEditVendor::deleteVendor()
{
    if (m_current < 0) return;
    // The id box is read-only and filled by showRow, so it names the row at m_current.
    const QString id = m_boxes[0]->text();
    // The question only for a vendor that can go: the built-in vendor is kept silently, a vendor
    // with contracts with the refusal below.
    if (id > vendors::BuiltInVendor && !vendors::vendorHasContracts(session().companyNumber, id)
        && msgBox("Are you sure you want to delete this vendor?", MsgButtons::YesNo, MsgIcon::Question,
               "Editing vendor database")
            != MsgResult::Yes)
        return;
    // Decides the outcome whether or not the question was asked; the checks above only choose
    // whether to ask.
    switch (vendors::deleteVendor(session().companyNumber, id)) {
    case vendors::DeleteOutcome::Protected: return;
    case vendors::DeleteOutcome::HasContracts:
        msgBox("There are contracts associated with this vendor.\nCan not delete this vendor.\n", MsgButtons::Ok,
               MsgIcon::Information, "Editing vendor database");
        return;
    case vendors::DeleteOutcome::Deleted:
        m_rows.erase(m_rows.begin() + m_current);
        // Shows the vendor before the deleted one: after row 3 goes, row 2 is shown; after row 0
        // goes, the new row 0; after the only one, none. Changes typed into the deleted vendor are
        // dropped.
        showRow(m_rows.empty() ? -1 : qMax(0, m_current - 1));
        return;
    }
}

// Builds the row as leaveRow would save it, but writes nothing to the boxes, the list or the
// database.
QStringList FrmEditVendor::shownRow() const
{
    if (m_current < 0) return {};
    QStringList row = m_rows[size_t(m_current)];
    for (int i = 2; i < vendors::FieldCount && i < row.size(); ++i) row[i] = vendors::normalised(m_boxes[i]->text());
    return row;
}

bool FrmEditVendor::changed() const
{
    if (m_current < 0) return false;
    const QStringList& row = m_rows[size_t(m_current)];
    // Uses the same start index and normalising as leaveRow; if the two differed, closing could
    // ask about changes that storing does not see.
    for (int i = 2; i < vendors::FieldCount; ++i)
        if (vendors::normalised(m_boxes[i]->text()) != row.value(i)) return true;
    return false;
}

ui::Unsaved FrmEditVendor::unsaved()
{
    ui::Unsaved held;
    // An untouched result tells the close path that nothing is held.
    if (!changed()) return held;
    held.what = "The changes to vendor " + m_boxes[0]->text().trimmed() + " are not stored.";
    held.refusal = m_refusal.now(shownRow().join(QChar(0x1f)));
    held.askFirst = m_askFirst;
    return held;
}

} // namespace orv

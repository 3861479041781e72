/*
 * Takes the thirteen fields of a new vendor, adds it and tells the opener through a callback. Each
 * box has a key filter that applies the typing rule for its position and moves the focus on when
 * the box is full. The Add button and the close path both go through addVendor, which returns an
 * empty string on success and the refusal text otherwise. After a success the typed values are
 * remembered, and unsaved compares the boxes with them to tell a vendor already added from one
 * still waiting.
 */
#include "contracts/ui/FrmNewVendor.h"

#include "contracts/NewVendor.h"
#include "contracts/ui/ContractWidgets.h"
#include "data/DbError.h"
#include "platform/Desktop.h"
#include "platform/ui/TypedText.h"
#include "common/KeyFilter.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/UnsavedEntry.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

namespace {

// The typing rule of one box: digits only where asked; once the box holds its length a typed
// key moves the focus on (the id box drops that key, the others keep it).
class VendorKeyFilter : public QObject {
public:
    // The filter is a child of its box and is deleted with it. The index selects the digit rule
    // and the move-on length.
    VendorKeyFilter(QLineEdit* box, int index) : QObject(box), m_box(box), m_index(index) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QChar typed = ui::typedCharacter(k);
        // Keys that type no character pass untouched and take no part in the length rule.
        if (typed.isNull()) return false;
        // Backspace passes the digit test so that a wrong digit can be removed, but it still goes
        // through the length test below.
        if (newVendorDigitsOnly(m_index) && typed != QChar(kBackspace) && !(typed >= '0' && typed <= '9'))
            return true;
        if (ui::textForKey(m_box, k).size() >= newVendorMoveOnLength(m_index)) {
            ui::focusNextControl(m_box);
            // Moving the focus does not redirect the key press being handled: returning false
            // still delivers it to this box, returning true drops it.
            return m_index == 0; // the key still goes into the box it was typed in, but the id's
        }
        return false;
    }

private:
    QLineEdit* m_box;
    int m_index;
};

struct BoxDef {
    const char* name;
    const char* caption;
};
// The position in this table is the index used for the typing rules and for NewVendorBoxes.
// Entries 0 and 1 must stay the id and the name, which unsaved() reads by position.
const BoxDef Boxes[13] = {{"Txtvendorid", "Vendor Id"}, {"Txtvendorname", "Vendor name:"}, {"TxtPhone", "Phone"},
    {"Txtfax", "Fax"}, {"Txtadd1", "Address 1"}, {"Txtadd2", "Address 2"}, {"Txtcity", "City"}, {"Txtstate", "State"},
    {"Txtcountry", "Country"}, {"Txtzip", "ZIP"}, {"Txtcontact", "Contact"}, {"Txttitle", "Job Title"},
    {"Txtemail", "email"}};

} // namespace

FrmNewVendor::FrmNewVendor(std::function<void()> added, QWidget* parent) : QWidget(parent), m_added(std::move(added))
{
    setObjectName("FrmNewVendor");
    setWindowTitle("Add new vendor");
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    for (int k = 0; k < 13; ++k) {
        auto* caption = new QLabel(QString::fromLatin1(Boxes[k].caption), frame);
        m_boxes[k] = new QLineEdit(frame);
        m_boxes[k]->setObjectName(QString::fromLatin1(Boxes[k].name));
        m_boxes[k]->installEventFilter(new VendorKeyFilter(m_boxes[k], k));
        grid->addWidget(caption, k, 0);
        grid->addWidget(m_boxes[k], k, 1);
    }
    Command1 = new QPushButton("Add", this);
    Command1->setObjectName("Command1");
    Command2 = new QPushButton("Cancel", this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton("Help", this);
    Command3->setObjectName("Command3");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(420, 440);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Goes through closeWorkWindow so that inside the main window the surrounding frame is closed
    // as well.
    connect(Command2, &QPushButton::clicked, this, [this] { closeWorkWindow(this); });
    ui::setDialogKeys(this, Command1, Command2);
}

FrmNewVendor::~FrmNewVendor() = default;

// Returns the texts exactly as typed, without trimming, so a comparison with m_addedBoxes notices
// even an added space.
NewVendorBoxes FrmNewVendor::typed() const
{
    NewVendorBoxes boxes;
    for (int k = 0; k < 13; ++k) boxes[k] = m_boxes[k]->text();
    return boxes;
}

QString FrmNewVendor::addVendor()
{
    // One snapshot serves the save, the refusal record and m_addedBoxes, so all three speak of the
    // same values.
    const NewVendorBoxes boxes = typed();
    bool added = false;
    try {
        // There are two ways to fail: false means the entry was not accepted, an exception means
        // the database failed. Both record a refusal and leave added false, so they share the
        // return below.
        added = addNewVendor(boxes);
        if (added)
            m_refusal.clear();
        else
            m_refusal.refused(QString::fromLatin1(NewVendorRefusal), QStringList(boxes.begin(), boxes.end()).join(QChar(0x1f)));
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The vendor " + boxes[0].trimmed() + " was not added.", "The window keeps what you typed."),
            e, QStringList(boxes.begin(), boxes.end()).join(QChar(0x1f)));
    }
    if (!added) return m_refusal.message();
    // Set before the callback runs, so that unsaved() already reports nothing held while the
    // opener reacts. The boxes keep their text after adding.
    m_addedBoxes = boxes;
    // The callback is optional, and calling an empty std::function would throw.
    if (m_added) m_added();
    return {};
}

void FrmNewVendor::Command1_Click()
{
    // addVendor only returns its message, because the close path uses it too; showing the message
    // is left to the caller. A success closes nothing and says nothing.
    const QString refusal = addVendor();
    if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, NewVendorTitle);
}

ui::Unsaved FrmNewVendor::unsaved()
{
    ui::Unsaved held;
    const NewVendorBoxes boxes = typed();
    // Boxes holding nothing but spaces count as blank, so an untouched window closes without a
    // question.
    const bool blank = std::all_of(boxes.begin(), boxes.end(), [](const QString& b) { return b.trimmed().isEmpty(); });
    // Any edit after adding makes the boxes differ again: a vendor added and then given another
    // phone number counts as a new one not yet added.
    if (blank || boxes == m_addedBoxes) return held;
    held.what = newEntryName(QStringLiteral("vendor"), boxes[0], boxes[1]) + QStringLiteral(" is not added.");
    // An id of fewer than six characters is refused: the question says so before Yes is tried.
    if (boxes[0].size() < 6) held.checks = QString::fromLatin1(NewVendorRefusal);
    // Joined in the same order and with the same separator as in addVendor, so the text matches
    // the recorded one as long as no box has changed since the refusal.
    held.refusal = m_refusal.now(QStringList(boxes.begin(), boxes.end()).join(QChar(0x1f)));
    // A vendor is added when its user says so, as with the window's Add button.
    held.askFirst = true;
    return held;
}

} // namespace orv

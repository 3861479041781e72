/*
 * Shows the stored users in a list beside the fields of the current one, and adds, edits and
 * deletes users or changes their passwords. What the fields mean and what Submit does hang on
 * m_securityMode: a command button sets the mode and opens its fields, storeTyped picks the store
 * step for it, and setBrowseMode shuts the fields again. Row r of the list is m_users[r], and
 * reloadUsers rebuilds both together from the stored users. A move in the list passes through
 * userChosen, which has an unsubmitted entry settled before SSDBGrid1_RowColChange refills the
 * fields. The methods for leaving the window reuse the same store and cancel steps as the buttons.
 */
#include "shell/ui/Dlgsecadmin.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "common/InterfaceTexts.h"
#include "common/MessageText.h"
#include "shell/ui/KeyFilterEdit.h"
#include "shell/ui/SecurityParts.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/RecordChoice.h"
#include "platform/ui/UnsavedEntry.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QToolButton>

namespace orv {

namespace {

const QString kCaption = security::caption();
const QString kCrLf = QStringLiteral("\r\n");
// Shown in the list in place of a stored password.
const QString kHiddenPassword = QStringLiteral("********");

QString lines(const QStringList& texts) { return security::crLfLines(texts); }

} // namespace

// Builds the widgets, connects them and only then runs Form_Load, which writes texts into the
// widgets, sets their enabled state and fills the list, so all of them must exist by that point.
Dlgsecadmin::Dlgsecadmin(QWidget* parent) : SecurityWindow(parent)
{
    setObjectName("Dlgsecadmin");
    setWindowTitle(kCaption);

    m_listCaption = new QLabel("List of users", this);
    m_listCaption->setObjectName("SSDBGrid1Caption");
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setHorizontalHeaderLabels({"user ID", "user name", "Password", "Active"});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    // Each column as wide as its caption in the language shown and what it holds (the user's name
    // as wide as the longest name), refitted as the list changes.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui::boundContentFitting(m_grid);

    // The record navigator over the same list.
    m_navigator = new QWidget(this);
    m_navigator->setObjectName("SSDBData1");
    auto* nav = new QHBoxLayout(m_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    // Each button hands over a function that turns the current row and the row count into the row
    // wanted, and the shared handler clamps the result. With 5 rows, Next on row 4 asks for 5 and
    // stays on 4, and Previous on row 0 asks for -1 and stays on 0. With no current row (-1), Next
    // goes to row 0.
    auto navButton = [&](const QString& name, const QString& text, auto target) {
        auto* b = new QToolButton(m_navigator);
        b->setObjectName(name);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, [this, target] {
            const int rows = m_grid->rowCount();
            // An empty list must stop here: the upper bound would be -1, below the lower bound 0,
            // and std::clamp is undefined for that.
            if (rows == 0) return;
            m_grid->setCurrentCell(std::clamp(target(m_grid->currentRow(), rows), 0, rows - 1), 0);
        });
        nav->addWidget(b);
    };
    navButton("SSDBData1First", "|<", [](int, int) { return 0; });
    navButton("SSDBData1Previous", "<", [](int row, int) { return row - 1; });
    m_navigatorCaption = new QLabel("users", m_navigator);
    nav->addWidget(m_navigatorCaption, 1, Qt::AlignCenter);
    navButton("SSDBData1Next", ">", [](int row, int) { return row + 1; });
    navButton("SSDBData1Last", ">|", [](int, int rows) { return rows - 1; });

    // User
    QGridLayout* userLayout = makeUserGroup("User ID:", "User name:");
    KeyFilterEdit::install(m_text1, KeyFilterEdit::Kind::EightLetters);
    KeyFilterEdit::install(m_text2, KeyFilterEdit::Kind::UserName);
    m_active = new QCheckBox("Active user", m_userGroup);
    m_active->setObjectName("Check23");
    userLayout->addWidget(m_active, 2, 1);

    // Password rows
    makePasswordRows(QString(), "Password", QString(), "Confirm ");
    // This label and the next are never shown. They hold the words New and Confirm in the language
    // in use, and Cmdnew_Click and cmdpsw_Click copy them into the captions of the password rows,
    // whose meaning changes with the mode.
    m_lblNew = new QLabel("New", m_passwordGroup);
    m_lblNew->setObjectName("Lblnew");
    m_lblNew->hide();
    m_lblConfirm = new QLabel("Confirm", m_passwordGroup);
    m_lblConfirm->setObjectName("Lblconfirm");
    m_lblConfirm->hide();

    // Authorizations
    makeRightsGroup();

    m_new = commandButton("Cmdnew", "&New user");
    m_edit = commandButton("Cmdedit", "&Edit");
    m_delete = commandButton("Cmddel", "&Delete");
    m_password = commandButton("cmdpsw", "Change &Password");
    m_submit = commandButton("Cmdsub", "&Submit");
    m_cancel = commandButton("Cmdcancel", "&Cancel");

    auto* left = new QVBoxLayout;
    left->addWidget(m_listCaption);
    left->addWidget(m_grid, 1);
    left->addWidget(m_navigator);
    auto* right = new QVBoxLayout;
    right->addWidget(m_userGroup);
    right->addWidget(m_passwordGroup);
    right->addWidget(m_rightsGroup);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_new, m_edit, m_delete, m_password, m_submit, m_cancel})
        buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The signal also carries the previous column; userChosen takes only its first three values.
    // The previous row tells it which user an unsubmitted entry was typed for.
    connect(m_grid, &QTableWidget::currentCellChanged, this, &Dlgsecadmin::userChosen);
    connect(m_new, &QPushButton::clicked, this, &Dlgsecadmin::Cmdnew_Click);
    connect(m_edit, &QPushButton::clicked, this, &Dlgsecadmin::Cmdedit_Click);
    connect(m_password, &QPushButton::clicked, this, &Dlgsecadmin::cmdpsw_Click);
    connect(m_submit, &QPushButton::clicked, this, &Dlgsecadmin::Cmdsub_Click);
    connect(m_delete, &QPushButton::clicked, this, &Dlgsecadmin::Cmddel_Click);
    connect(m_cancel, &QPushButton::clicked, this, &Dlgsecadmin::Cmdcancel_Click);
    ui::setDialogKeys(this, m_submit, nullptr);
    // Escape gets its own action instead of a cancel button in the call above, because escape()
    // must first look whether something typed is still unsubmitted.
    auto* escapeKey = new QAction(this);
    connect(escapeKey, &QAction::triggered, this, &Dlgsecadmin::escape);
    ui::setEscapeTool(this, escapeKey);

    resize(820, 560);
    Form_Load();
}

// The English message texts are set first, so they stand wherever the Portuguese ones do not
// replace them. setBrowseMode comes before reloadUsers because filling the list ends in
// SSDBGrid1_RowColChange, which reads the mode.
void Dlgsecadmin::Form_Load()
{
    m_addFailedText = lines({"Inclusion of this new user has failed!", "", "Possible causes are:",
                             "1 - Duplicated user ID.", "2 - User ID and password must have 8 characters.",
                             "3 - Confirmed password must match password or new password.", "4 - Missing user name."});
    m_passwordFailedText = security::passwordFailedText();
    if (session().language == 1) applyPortugueseTexts();
    setBrowseMode();
    reloadUsers(0);
}

void Dlgsecadmin::applyPortugueseTexts()
{
    // Without the caption block the window keeps the English texts given in the constructor.
    if (!loadCaptionBlock("HF049001")) return;
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, [this](const QString& t) { m_listCaption->setText(t); });
    // The numbers are positions in the loaded block, so they must follow its order. The four
    // column headings take 2 to 5.
    for (int c = 0; c < 4; ++c)
        applyFormText(2 + c, [this, c](const QString& t) { m_grid->horizontalHeaderItem(c)->setText(t); });
    applyFormText(6, [this](const QString& t) { m_userGroup->setTitle(t); });
    applyFormText(7, [this](const QString& t) { m_label1->setText(t); });
    applyFormText(8, [this](const QString& t) { m_label2->setText(t); });
    applyFormText(9, [this](const QString& t) { m_active->setText(t); });
    applyFormText(10, [this](const QString& t) { m_label3->setText(t); });
    applyFormText(11, [this](const QString& t) { m_label4->setText(t); });
    applyFormText(12, [this](const QString& t) { m_label5->setText(t); });
    applyFormText(13, [this](const QString& t) { m_password->setText(t); });
    applyFormText(14, [this](const QString& t) { m_rightsGroup->setTitle(t); });
    // The sixteen rights take positions 15 to 30, which is why the next text is number 31.
    applyRightsTexts(15);
    applyFormText(31, [this](const QString& t) { m_navigatorCaption->setText(t); });
    applyFormText(32, [this](const QString& t) { m_delete->setText(t); });
    applyFormText(33, [this](const QString& t) { m_new->setText(t); });
    applyFormText(34, [this](const QString& t) { m_submit->setText(t); });
    applyFormText(35, [this](const QString& t) { m_edit->setText(t); });
    applyFormText(36, [this](const QString& t) { m_cancel->setText(t); });
    applyFormText(37, [this](const QString& t) { m_lblNew->setText(t); });
    applyFormText(38, [this](const QString& t) { m_lblConfirm->setText(t); });
    const QStringList& texts = session().formTexts;
    // The message uses positions 39 to 43, so the block needs at least 44 entries; with fewer, the
    // whole English message stays rather than a mix of both languages.
    if (texts.size() > 43)
        m_addFailedText = lines({texts[39], "", texts[40], texts[41], texts[42], texts[43]});
    applyPasswordFailedTexts(44);
}

// Reads the users again, rebuilds the list and shows the user at currentRow. Callers may pass a
// row beyond the end, since it is clamped to the last one: with 5 users, 5 becomes 4.
void Dlgsecadmin::reloadUsers(int currentRow)
{
    try {
        m_users = listUsers();
    } catch (const DbError& e) {
        // The old records go as well, so that the list and m_users still agree row by row after a
        // failed read.
        m_users.clear();
        reportError(e.message("The users can not be read.", "The list is left empty."));
    }
    {
        // Replacing the rows moves the current cell. With the signals blocked, userChosen does not
        // run on a half-filled list or ask about an entry; the fields are filled once, by the
        // explicit call at the end.
        const QSignalBlocker block(m_grid);
        m_grid->setRowCount(0);
        m_grid->setRowCount(int(m_users.size()));
        for (int r = 0; r < m_users.size(); ++r) {
            const UserRecord& u = m_users[r];
            m_grid->setItem(r, 0, new QTableWidgetItem(u.userId));
            m_grid->setItem(r, 1, new QTableWidgetItem(u.userName));
            m_grid->setItem(r, 2, new QTableWidgetItem(kHiddenPassword));
            m_grid->setItem(r, 3, new QTableWidgetItem(flagText(u.active)));
        }
        if (!m_users.isEmpty()) m_grid->setCurrentCell(std::clamp(currentRow, 0, int(m_users.size()) - 1), 0);
    }
    // The list keeps the width its columns need (the words of the language shown): the rights
    // beside it give way rather than the list scrolling sideways.
    m_grid->resizeColumnsToContents();
    // The minimum width is the sum of the column widths, the frame on both sides and room for a
    // vertical scroll bar, so that a bar appearing in a long list does not cover part of the last
    // column.
    m_grid->setMinimumWidth(m_grid->horizontalHeader()->length() + 2 * m_grid->frameWidth() +
                            m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid));
    ui::refitWindowOf(m_grid);
    // Called directly because the signal was blocked above. On an empty list the current row is -1
    // and the call changes nothing.
    SSDBGrid1_RowColChange(m_grid->currentRow());
}

void Dlgsecadmin::userChosen(int row, int column, int previousRow)
{
    // The list moved by the window itself while what is typed is settled: not asked about again.
    if (ui::choiceHeld(m_grid)) return;
    // A new user, a password or rights typed and not submitted are stored or asked about before
    // another user takes their place; the question and the store concern the user they were typed
    // for, so the list stands on that user meanwhile. Cancel stays on it, No shows the user chosen.
    if (row != previousRow && previousRow >= 0 && previousRow < m_users.size() && !unsaved().holdsNothing()) {
        // Both users are remembered by ID and not by row, because storing the entry can reload the
        // list and shift its rows.
        const QString chosen = row >= 0 && row < m_users.size() ? m_users[row].userId : QString();
        const QString typedFor = m_users[previousRow].userId;
        ui::settleChoice(
            m_grid,
            [this, previousRow, column] {
                // unsaved and submitEdit take the user from the current row, so the list has to
                // stand on previousRow before the question is put. Otherwise the rights typed for
                // one user would be compared with, or stored for, another.
                m_grid->setCurrentCell(previousRow, column);
                return ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the user chosen"));
            },
            [this, chosen, typedFor, column](bool settled) {
                // Starts from the current row, which remains the answer when the wanted ID is no
                // longer in the list, for example after that user was deleted elsewhere. Say the
                // rights of the user in row 0 were edited and row 2 was clicked: settled leads to
                // the user clicked in row 2, not settled back to the one from row 0.
                int to = m_grid->currentRow();
                for (int r = 0; r < m_users.size(); ++r)
                    if (m_users[r].userId == (settled ? chosen : typedFor)) to = r;
                m_grid->setCurrentCell(to, column);
                // Moving the list while the choice is held does not refill the fields, since
                // userChosen returns at once, so it is done here. When the question was cancelled
                // the fields are left alone, as they still hold what was typed.
                if (settled) SSDBGrid1_RowColChange(to);
            });
        return;
    }
    SSDBGrid1_RowColChange(row);
}

// Copies the record of one row into the fields. A row outside m_users, such as -1 when nothing is
// current, leaves them as they are.
void Dlgsecadmin::SSDBGrid1_RowColChange(int row)
{
    if (row < 0 || row >= m_users.size()) return;
    const UserRecord& u = m_users[row];
    m_text1->setText(u.userId);
    m_text2->setText(u.userName);
    m_text3->clear();   // a stored password is never shown
    m_active->setChecked(u.active);
    setPasswordRows(false, false);
    showRights(u.rights);
    // The administrator's fields are shut here because the list can be moved to that user while
    // the window is in Edit mode, where Cmdedit_Click's own check has already been passed.
    // submitEdit leaves this ID out as well.
    if (u.userId == QLatin1String(kAdministrator)) {
        m_userGroup->setEnabled(false);
        m_rightsGroup->setEnabled(false);
    }
    // A password change belongs to the user it was started for: picking another row cancels it.
    if (m_securityMode == PasswordChange && u.userId != m_passwordUser) setBrowseMode();
}

// Opens the window for a new user: ID and name become writable, all fields are emptied and the
// other commands are shut until Submit succeeds or the entry is given up. Nothing is stored before
// submitNewUser.
void Dlgsecadmin::Cmdnew_Click()
{
    m_userGroup->setEnabled(true);
    m_rightsGroup->setEnabled(true);
    m_passwordGroup->setEnabled(true);
    m_text1->setReadOnly(false);
    m_text2->setReadOnly(false);
    m_text3->setReadOnly(false);
    // For a new user the password is typed in m_text3 and repeated in m_text4, so the second row
    // is captioned Confirm. In a password change the same row takes the new password and is
    // captioned New.
    m_label4->setText(m_lblConfirm->text());
    setPasswordRows(true, false);
    clearUserFields();
    m_delete->setEnabled(false);
    m_new->setEnabled(false);
    m_edit->setEnabled(false);
    m_password->setEnabled(false);
    m_submit->setEnabled(true);
    m_text1->setFocus();
    m_securityMode = NewUser;
}

// Opens the active flag and the rights of the current user. ID and name stay read-only as
// setBrowseMode left them, although their group is enabled.
void Dlgsecadmin::Cmdedit_Click()
{
    if (m_text1->text() == QLatin1String(kAdministrator)) return;
    m_userGroup->setEnabled(true);
    m_rightsGroup->setEnabled(true);
    m_securityMode = Edit;
    m_delete->setEnabled(false);
    m_new->setEnabled(false);
    m_password->setEnabled(false);
    m_submit->setEnabled(true);
}

void Dlgsecadmin::cmdpsw_Click()
{
    // The user is fixed when the change starts, and submitPassword stores for this ID, whatever
    // row is current by then. With no current row the window stays in its mode.
    m_passwordUser = currentUserId();
    if (m_passwordUser.isEmpty()) return;
    m_passwordGroup->setEnabled(true);
    m_label4->setText(m_lblNew->text());
    m_label5->setText(m_lblConfirm->text());
    // setBrowseMode only hides these rows, so text from an earlier change could still be in them.
    m_text4->clear();
    m_text5->clear();
    setPasswordRows(true, true);
    m_password->setEnabled(false);
    m_edit->setEnabled(false);
    m_new->setEnabled(false);
    m_delete->setEnabled(false);
    m_submit->setEnabled(true);
    m_securityMode = PasswordChange;
    m_text4->setFocus();
}

// Stores the entry for the current mode and shows the message if it was refused. A database
// failure leaves the mode and the typed text as they are, so Submit can be pressed again.
void Dlgsecadmin::Cmdsub_Click()
{
    QString refusal;
    try {
        refusal = storeTyped();
    } catch (const DbError& e) {
        reportError(e.message("The change was not stored.", "The users are stored as they were before."));
        return;
    }
    if (!refusal.isEmpty()) msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, kCaption);
}

// Shared by the Submit button and storeUnsaved, so an entry stored on leaving passes the same
// checks as a submitted one. In Browse mode there is nothing to store and the result is empty, as
// after a success.
QString Dlgsecadmin::storeTyped()
{
    switch (m_securityMode) {
    case NewUser: return submitNewUser();
    case PasswordChange: return submitPassword();
    case Edit: return submitEdit();
    default: return {};
    }
}

QString Dlgsecadmin::submitNewUser()
{
    const QString id = m_text1->text();
    const QString password = m_text3->text();
    // The ID must have 8 characters and not be all blanks: ANNA fails on its length, and eight
    // blanks pass the length but fail the trimmed test.
    const bool failed = id.trimmed().isEmpty() || id.size() < 8 || m_text2->text().trimmed().isEmpty() ||
                        !acceptableNewPassword(password, m_text4->text());
    UserRecord user;
    user.userId = id;
    user.userName = m_text2->text();
    user.active = m_active->isChecked();
    user.rights = checkedRights();
    // addUser is not reached when a check has failed. Its own refusal gives the same message,
    // which lists a duplicated ID among the causes. The window stays in NewUser mode, so the entry
    // can be corrected.
    if (failed || !addUser(user, password)) return m_addFailedText;
    // The old count is the index of the last row once one user has been added: 5 users before give
    // row 5 of 6 rows. The argument is worked out before the list is read again.
    reloadUsers(int(m_users.size()));   // the list moves to its last row, the new user
    setBrowseMode();
    return {};
}

QString Dlgsecadmin::submitPassword()
{
    const QString password = m_text4->text();
    if (!acceptableNewPassword(password, m_text5->text())) return m_passwordFailedText;
    if (!setPassword(m_passwordUser, password)) {
        // The message is put together before the list is reloaded, because reloadUsers and
        // setBrowseMode can both clear m_passwordUser and the name would be missing.
        const QString gone = lines({"Change of password has failed!", "",
                                    "User " + m_passwordUser + " is no longer in the list of users."});
        reloadUsers(0);
        setBrowseMode();
        return gone;
    }
    setBrowseMode();
    return {};
}

// Stores the active flag and rights for the user in the current row, then leaves Edit mode and
// reads the list again, so the fields show what is stored. If the user has gone meanwhile, the
// list is refreshed all the same and the message is handed back.
QString Dlgsecadmin::submitEdit()
{
    const QString id = currentUserId();
    QString gone;
    // The administrator's active flag and rights are never edited.
    if (!id.isEmpty() && id != QLatin1String(kAdministrator) &&
        !updateUserRights(id, m_active->isChecked(), checkedRights()))
        gone = lines({"User " + id + " is no longer in the list of users."});
    const int row = m_grid->currentRow();
    setBrowseMode();
    reloadUsers(row);
    return gone;
}

// Tells what would be lost by leaving now; an empty result means nothing. Each mode has its own
// test, and opening a mode without typing anything does not count as an entry.
ui::Unsaved Dlgsecadmin::unsaved()
{
    ui::Unsaved held;
    switch (m_securityMode) {
    case NewUser: {
        // The fields were emptied when the new user was started, so a ticked box or any text must
        // have been entered since.
        bool typed = m_active->isChecked();
        for (QLineEdit* f : {m_text1, m_text2, m_text3, m_text4})
            typed = typed || !f->text().isEmpty();
        for (QCheckBox* box : m_rights)
            typed = typed || box->isChecked();
        if (!typed) return {};
        held.what = newEntryName(QStringLiteral("user"), m_text1->text().trimmed(), m_text2->text().trimmed()) +
                    " has not been stored.";
        break;
    }
    case PasswordChange:
        if (m_text4->text().isEmpty() && m_text5->text().isEmpty()) return {};
        held.what = "The new password of user " + m_passwordUser + " has not been stored.";
        break;
    case Edit: {
        // An edit is compared with the record read from the database, not tracked click by click:
        // a right ticked and then cleared again counts as no change.
        const int row = m_grid->currentRow();
        if (row < 0 || row >= m_users.size()) return {};
        const UserRecord& u = m_users[row];
        const std::array<bool, 21> rights = checkedRights();
        bool changed = m_active->isChecked() != u.active;
        for (int k = 1; k <= 16; ++k)
            changed = changed || rights[k] != u.rights[k];
        if (!changed) return {};
        held.what = "The changes to the rights of user " + u.userId + " have not been stored.";
        break;
    }
    default:
        return {};
    }
    // A user, a password or rights are stored only at the user's word.
    held.askFirst = true;
    return held;
}

// Stores as Submit does, but hands a database failure back as text, in the same way as a refusal,
// instead of showing it in a message box here.
QString Dlgsecadmin::storeUnsaved()
{
    try {
        return storeTyped();
    } catch (const DbError& e) {
        return e.message("The change was not stored.", "The users are stored as they were before.");
    }
}

void Dlgsecadmin::dropUnsaved()
{
    // Needed because Cmdcancel_Click closes the window in Browse mode, and dropping an entry must
    // not do that.
    if (m_securityMode == Browse) return;
    Cmdcancel_Click();
    // The fields show the user chosen in the list again.
    SSDBGrid1_RowColChange(m_grid->currentRow());
}

void Dlgsecadmin::escape()
{
    if (!unsaved().holdsNothing()) {
        close();   // asked about as the close box asks
        return;
    }
    // With nothing typed, Cancel leaves the current mode first and closes the window only from
    // Browse, so Escape pressed after New user takes two presses to close.
    if (m_cancel->isEnabled()) m_cancel->click();
}

void Dlgsecadmin::Cmddel_Click()
{
    const QString id = currentUserId();
    if (id.isEmpty()) return;
    if (id == QLatin1String(kAdministrator)) {
        msgBox("User ADMINIST can not be deleted!" + kCrLf, MsgButtons::Ok, MsgIcon::Exclamation, "Security manager");
        return;
    }
    try {
        deleteUser(id);
    } catch (const DbError& e) {
        reportError(e.message("The user " + id + " was not deleted.", "The user is still stored."));
    }
    // The list is read again after a failure too, so it shows what is really stored.
    reloadUsers(0);
}

// One button with two meanings: it closes the window in Browse mode and otherwise only gives up
// the mode in progress.
void Dlgsecadmin::Cmdcancel_Click()
{
    switch (m_securityMode) {
    case Browse:
        close();
        return;
    case NewUser:
        // The new user is given up before the list moves: nothing is held to ask about then.
        setBrowseMode();
        if (m_grid->rowCount() > 0) m_grid->setCurrentCell(0, 0);
        // If row 0 was already current, setCurrentCell sends no signal, and the emptied fields of
        // the new user would remain. The direct call fills them in either case.
        SSDBGrid1_RowColChange(m_grid->currentRow());
        return;
    default:
        setBrowseMode();
        return;
    }
}

// The resting state, entered on loading and whenever a mode ends, whether stored or given up.
// Cancel is not touched: it stays usable, since it closes the window from here.
void Dlgsecadmin::setBrowseMode()
{
    m_new->setEnabled(true);
    m_delete->setEnabled(true);
    m_edit->setEnabled(true);
    m_password->setEnabled(true);
    m_submit->setEnabled(false);
    setPasswordRows(false, false);
    // A user's id and name are typed once, for a new user: an edit changes the active flag and the
    // rights of the user chosen in the list.
    m_text1->setReadOnly(true);
    m_text2->setReadOnly(true);
    // The password row of a new user: a password change is typed as New and Confirm.
    m_text3->setReadOnly(true);
    m_securityMode = Browse;
    m_passwordUser.clear();
    m_rightsGroup->setEnabled(false);
    m_userGroup->setEnabled(false);
    m_passwordGroup->setEnabled(false);
}

// The empty state is also the measure unsaved uses for a new user, so a field that counts there
// must be emptied here.
void Dlgsecadmin::clearUserFields()
{
    for (QLineEdit* f : {m_text1, m_text2, m_text3, m_text4, m_text5})
        f->clear();
    m_active->setChecked(false);
    for (QCheckBox* box : m_rights)
        box->setChecked(false);
}

// Shows or hides the second and third password rows: both hidden for browsing and editing, the
// second alone for a new user, both for a password change. The first row is always left in place.
void Dlgsecadmin::setPasswordRows(bool row2, bool row3)
{
    m_label4->setVisible(row2);
    m_text4->setVisible(row2);
    m_label5->setVisible(row3);
    m_text5->setVisible(row3);
}

void Dlgsecadmin::reportError(const QString& text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Critical, kCaption);
}

// Empty when no row is current or the list is empty; callers test for that before they act on the
// ID.
QString Dlgsecadmin::currentUserId() const
{
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_users.size() ? m_users[row].userId : QString();
}

std::array<bool, 21> Dlgsecadmin::checkedRights() const
{
    // Rights are numbered from 1 while the boxes are counted from 0: box 0 gives rights[1] and box
    // 15 gives rights[16]. Entry 0 and entries 17 to 20 stay false.
    std::array<bool, 21> rights{};
    for (int k = 1; k <= 16; ++k)
        rights[k] = m_rights[k - 1]->isChecked();
    return rights;
}

} // namespace orv

#pragma once
#include "platform/ui/Leaving.h"
#include "subjects/SubjectStore.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orv {

namespace ui {
class WrappedField;
}

// "Subjects editor": the subjects of the open fiscal year. The list shows every subject in id
// order; the boxes show and edit the current one (changes are stored by Save or when another
// subject becomes current). New subjects get a checked id; Save and Delete keep the subject's
// 64 detail rows (instances and values, lines 00..31) with it. The seasonal percentages of
// instances, usage and value, with their cumulative switches, and a preview of the subject's
// budget over the fiscal year ("Compute budget") are part of the window; the two detail
// windows (FrmDetInst, FrmDetvalue) edit the session's working copies of the detail lines.
class FrmNewSubject : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    enum Factor { Instances = 0, Usage = 1, Value = 2 };

    explicit FrmNewSubject(QWidget* parent = nullptr);

    // The base box of a factor converted to a number (0 when it holds none).
    double factorValue(Factor factor) const;
    // Puts a text into the seasonal box of a calendar month (1..12) and factor, as typing would.
    void setSeasonalText(int month, Factor factor, const QString& text);
    // The percentage the seasonal table holds for a calendar month and factor.
    double seasonalPercent(int month, Factor factor) const { return m_seasonal[factor][month]; }
    bool cumulative(Factor factor) const { return m_cumulative[factor]; }

    // The subject budget of the boxes on screen over the fiscal year: grid SSDBGrid3 and Text4.
    void computeSubjectBudget();
    // Whether the user may change subjects (the right "Define subjects"); otherwise the window
    // and its detail windows only show them.
    bool mayEdit() const;

    // The close path: a new subject not saved is asked about; the changes to the subject shown
    // are stored as moving to another subject stores them, and asked about when refused.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    QList<QWidget*> companions() const override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildSeasonalFrame();
    void showReadOnly();
    void Form_Load();
    void arrangeMonthColumns();
    void applyCaptions();
    void reloadList(const QString& currentId);
    void SSDBGrid1_RowColChange(int row);
    void Cmdnew_Click();
    void Cmdsave_Click();
    void Cmddel_Click();
    void Cmdprintgrid_Click();
    void showDetailWindow(bool values);
    // Closes the detail windows, each through the close path; false when one stayed.
    bool closeDetailWindows();
    // What became of a new subject not yet saved.
    enum class NewSubjectOutcome { Stored, Kept, Abandoned, Dropped };
    NewSubjectOutcome saveNewSubject();
    NewSubjectOutcome leaveNewSubject();
    // "The new subject 0012005 "Field trips" has not been saved.", by what is typed of its id and
    // its name.
    QString newSubjectNotSaved() const;
    void leaveNewSubjectFor(const QString& clickedId);
    void abandonNewSubject();
    void closingSteps(bool stored);
    void showRecord(const SubjectRecord& s);
    SubjectRecord recordFromScreen() const;
    // Stores the changes to the subject shown; false when they were refused, which is said, or put
    // into *refusal when one is given.
    bool storePendingChanges(QString* refusal = nullptr);
    // The subject shown has changes not stored (its boxes or its detail lines).
    bool shownSubjectHeld() const;
    // The new subject stored at close; the message of its refusal, empty when stored.
    QString storeNewSubjectQuietly();
    // The start and the end month and year are given; otherwise says which is missing.
    bool datesGiven();
    // Which of the start and the end is missing, in words; empty when both are given.
    QString missingDates() const;
    void saveDetailTables();
    void loadWorkingCopies(const QString& id);
    void productChanged(QLineEdit* changed);
    void seasonalChanged(int month, Factor factor);
    void setFramesEnabled(bool enabled);
    bool isNewMode() const;
    void markDirty();
    void reportError(const std::exception& e, const QString& notDone, const QString& kept = {});

    // Controls (named as the window's design names them).
    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    QLineEdit *Text1, *Text2, *Text3, *Txttitle;
    ui::WrappedField* Txtlongtitle;
    QLineEdit *Txtinst, *Text8, *Txtusage, *Text11, *Txtvalue, *Text12, *Text13;
    QComboBox *CboCycletype, *CboMstart, *CboMexpires;
    QLineEdit *Txtfreq, *TxtYstart, *TxtYexpire;
    QScrollBar *VScroll1, *VScroll2;
    QCheckBox *Chkrenew, *Chkcfy, *Chkrfy, *Chknfy;
    std::array<std::array<QLineEdit*, 3>, 13> m_boxes{};   // [month 1..12][factor]: T11 .. T123
    std::array<QLabel*, 13> m_monthLabels{};               // M1 .. M12
    std::array<QCheckBox*, 3> m_cumulativeBoxes{};          // Chkcum1 .. Chkcum3
    std::array<QPushButton*, 3> m_clearButtons{};           // Cmdclear1 .. Cmdclear3
    std::array<QLabel*, 3> m_factorHeadings{};              // Instance, Usage, Value over the columns
    QTableWidget *SSDBGrid1, *SSDBGrid3;
    QLabel *SSDBGrid1Caption, *SSDBGrid3Caption;
    QLineEdit* Text4;
    QPushButton *Cmdcompute, *Cmdnew, *Cmdsave, *Cmddel, *Cmdhelp, *Cmdprintscreen, *Cmdprintgrid;
    QPushButton *Cmddetailvalue, *Cmddetalinst;
    QLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    QLabel *Label13, *Label14, *Label15, *Label18, *Label19;

    // Window state.
    QList<SubjectRecord> m_subjects;                  // the list, in id order
    int m_currentRow = -1;
    bool m_dirty = false;                             // the boxes hold changes not yet stored
    bool m_loading = false;                           // boxes filled from code, not typed
    DetailGrid m_loadedInstances{}, m_loadedValues{}; // the working copies as last read or written
    std::array<std::array<double, 13>, 3> m_seasonal{}; // seasonal table [factor][month 1..12]
    std::array<bool, 3> m_cumulative{};
    QString m_idRule;      // what a subject id is made of
    QString m_idMessage;   // the refusal of an id that breaks it
    QString m_duplicateMessage;
    bool m_placed = false;
    bool m_newSubject = false;                        // a new subject is being entered (after New)
    bool m_leavingNewSubject = false;                 // the question on leaving a new subject is due
};

} // namespace orv

#pragma once
#include "contracts/ContractPreview.h"
#include "contracts/ContractRecord.h"
#include "platform/RunMessages.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QPoint>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableView;
class QTableWidget;

namespace orv {

// What the contract entry window and the contract editor share: the boxes, lists and check boxes
// of a contract's terms with their entry rules, validations and dependent controls, the year
// scroll bars and the duration, the translation into the budget currency, the audit-flag
// captions and the budget preview ("Compute Budget"). Terms typed and not stored (the window's
// store not pressed, or refused) are asked about when the window closes.
class ContractTermsWindow : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    ~ContractTermsWindow() override;

    // ---- the close path
    // The windows the window opened (its notes, a new vendor; null when closed): the close path
    // asks them first and closes them with the window.
    QList<QWidget*> companions() const override = 0;
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    // durationLabel: the name of the duration label ("Label20" or "Label25"); placement: where the
    // window's frame stands in the main window when it is first shown.
    ContractTermsWindow(const QString& durationLabel, QPoint placement, QWidget* parent);

    // Placed at its spot when first shown.
    void showEvent(QShowEvent* event) override;

    // ---- what the window holds
    // The contract as the window shows it, in a form that tells whether it changed: what the
    // user typed or chose that the window's store writes.
    virtual QStringList shownContract() const = 0;
    // What the window holds, as the question at close names it ("The changes to contract T-1").
    virtual QString heldContract() const = 0;
    // Stores the contract shown (Submit, Add): an empty text when stored, else the refusal as the
    // window says it. The window shows no message here.
    virtual RunMessage storeContract() = 0;
    // Whether there is a contract the window may store at all (one chosen in the editor).
    virtual bool holdsContract() const { return true; }
    // The contract shown is the one stored (or nothing worth keeping was typed yet).
    void markContractStored();
    // The window's store command: stores, and says the refusal when there is one.
    bool storeAndSay();
    // The terms of a ContractTermsText as texts, for shownContract().
    static QStringList termsTexts(const ContractTermsText& terms);
    // Sets the window's captions from the caption block loaded last (applyCaptionTable).
    virtual void applyFormTexts() = 0;

    // ---- layout pieces: group boxes holding the shared controls and their captions
    struct DateCaptions {
        QString frame, start, expiry, cancel, correction, duration;
    };
    QGroupBox* datesGroup(const DateCaptions& names);
    struct PayCaptions {
        QString frame, cycle, firstMonth, original, originalText, amount, rate;
    };
    QGroupBox* payGroup(const PayCaptions& names);
    QGroupBox* rulesGroup();
    struct CorrectionCaptions {
        QString frame, index, percent;
    };
    QGroupBox* correctionGroup(const CorrectionCaptions& names);
    QGroupBox* noticeGroup(const QString& frameName);
    QGroupBox* auditGroup(const QString& frameName, int columns = 1);
    // The frame "Contract" (Frame5): cost center, account, vendor, the contract number in
    // contractNumber (a box to type it in, or a label that shows it), title and description.
    QGroupBox* contractGroup(QWidget* contractNumber);
    // A caption label of the window.
    QLabel* caption(const QString& name, const QString& text);
    // The fields of the terms in reading order, group by group: title and description, dates,
    // amounts, budget rules, correction, notice and audit trail.
    QList<QWidget*> termsFieldsInReadingOrder() const;
    // The Tab key visits the controls in this order; a control that takes no focus itself (a
    // navigator bar) stands for its children that do.
    void setTabChain(const QList<QWidget*>& order);

    // ---- procedures
    // The thirteen preview lines at 0.
    void fillEmptyPreview();
    void showPreviewRows(const QList<ContractPreviewRow>& rows);
    // No contract shown: the key and name labels, every box and list emptied, every tick of the
    // terms cleared, no translation, the preview at 0.
    void clearTerms();
    // Year scroll bars to the open year; the cancellation and correction years emptied.
    void setYearsToOpenYear();
    void loadAuditCaptions();
    // The currency of the cost center of the row chosen: enables the translation for a foreign
    // currency and lists its rates. Does nothing when the center is the one looked up last.
    // Every call first clears "Translate amount" and sets the rate to "1".
    void lookUpCenterCurrency(const QString& center);
    // Shows an account or vendor name in its label: a name that takes more lines than before
    // makes the window refit, so that its lines show whole.
    static void showName(QLabel* label, const QString& name);
    // "Translate amount" cleared, the rate list disabled at "1"; the amount in the budget
    // currency becomes the amount as typed.
    void resetTranslation();
    // Whether the amount is translated: "Translate amount" ticked and enabled, and the amount box
    // holding an amount the user typed (not one already in the budget currency).
    bool translationApplies() const;
    // Translates the amount when "Translate amount" is ticked and enabled; false (nothing changed) when the
    // amount or the rate is no number or the rate is 0 in a division.
    bool translateOnScreen();
    // The terms as the controls show them.
    ContractTermsText termsOnScreen() const;
    ContractPreviewInput previewInput() const;
    // In the second language the window's captions from the caption block under formTextsKey;
    // then the year scroll bars to the open year and the audit flags' captions.
    void loadCaptionsAndYears(const QString& formTextsKey);
    // Lists the subjects (their columns headed by subjectColumns) and the economic indexes to
    // choose from. Throws DbError.
    void listSubjectsAndIndexes(const QStringList& subjectColumns);
    // One entry of a caption table: element of the caption block goes to the control named
    // controlName (a label's or button's text, a frame's title) or through set.
    struct CaptionEntry {
        CaptionEntry(int element, const char* controlName) : element(element), controlName(controlName) {}
        CaptionEntry(int element, std::function<void(const QString&)> set) : element(element), set(std::move(set)) {}
        int element;
        const char* controlName = nullptr;
        std::function<void(const QString&)> set;
    };
    // Captions from session().formTexts, elements beyond the block or empty skipped.
    void applyCaptionTable(const QList<CaptionEntry>& table);
    // Sets the caption of a grid's column header.
    static std::function<void(const QString&)> headerCaption(QTableView* grid, int column);

    // ---- handlers
    void Cmdcompute_Click();
    void Check6_Click();
    void SSDBCombo2_CloseUp();
    void Txtoriginal_Change();
    void Txtoriginal_Validate();
    void Chkshared_Click();
    void Txtshared_Validate();
    void Text2_Validate();
    void ChkDaysNotice_Click();
    void ChkMonthsNotice_Click();
    void Cbofirstmonth_Click();
    void Chksub_Click();
    void computeDuration();
    void Cmdhelp_Click();

    bool isTicked(const QCheckBox* box) const;

    // ---- controls
    QLineEdit* Txttitle;
    QLineEdit* Txtdesc;
    QLabel* Lblcenter;
    QLabel* Lblaccount;
    QLabel* Lblaccname;
    QLabel* Lblvendor;
    QLabel* Lblname;
    QLineEdit* TxtYstart;
    QLineEdit* TxtYexpire;
    QLineEdit* TxtYcancel;
    QLineEdit* txtYcorrection;
    QScrollBar* VScroll[4];
    QComboBox* CboMstart;
    QComboBox* CboMexpires;
    QComboBox* CboMcancel;
    QComboBox* CboMCorrection;
    QLabel* m_duration;
    QLineEdit* Txtoriginal;
    QLineEdit* txtamount;
    QComboBox* CboCycletype;
    QComboBox* Cbofirstmonth;
    QLabel* Lblyearfirstmo;
    QCheckBox* Check6;
    QComboBox* SSDBCombo2;
    QCheckBox* Chkcfy;
    QCheckBox* Chkrfy;
    QCheckBox* Chknfy;
    QCheckBox* Chkrenew;
    QCheckBox* Chkshared;
    QLineEdit* Txtshared;
    QCheckBox* Chksub;
    QComboBox* SSDBCombo1;
    QComboBox* SSDBCombo3;
    QLineEdit* Text2;
    QComboBox* CboCorrectionCycle;
    QPlainTextEdit* Txtcorrectionclause;
    QCheckBox* Chknoticeflag;
    QLineEdit* TxtNoticePeriod;
    QCheckBox* ChkDaysNotice;
    QCheckBox* ChkMonthsNotice;
    QPlainTextEdit* TxtNoticeClause;
    QCheckBox* Chkaud[12];
    QTableWidget* SSDBGrid3;
    QPushButton* Cmdcompute;
    QPushButton* Cmdhelp;

    // ---- window-level values
    QString accountCalcMode;
    QString lastCostCenter = QStringLiteral(" ");
    QString centerCurrency;
    // The amount box shows an amount already in the budget currency (a stored contract's), which
    // is never translated again; typing into the box clears it.
    bool originalInBudgetCurrency = false;

    // The last refusal of the contract shown, with the terms it refused and its cause: a store's
    // refusal by the database is recorded by storeContract() with its error.
    ui::Refusal m_refusal;
    // The terms shown as one value, as a refusal keeps them.
    QString shownTerms() const { return shownContract().join(QChar(0x1f)); }

private:
    void loadRateList();

    QPoint m_placement;
    bool m_placed = false;
    QStringList m_stored;   // shownContract() when the contract shown was stored or shown last
};

} // namespace orv

#pragma once
#include "contracts/ContractPreview.h"
#include "contracts/ContractRecord.h"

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
class QTableWidget;

namespace orv {

// What the contract entry window and the contract editor share: the boxes, lists and check boxes
// of a contract's terms with their entry rules, validations and dependent controls, the year
// scroll bars and the duration, the translation into the budget currency, the audit-flag
// captions and the budget preview ("Compute Budget").
class ContractTermsWindow : public QWidget {
    Q_OBJECT
public:
    ~ContractTermsWindow() override;

protected:
    // durationLabel: the name of the duration label ("Label20" or "Label25").
    ContractTermsWindow(const QString& durationLabel, QWidget* parent);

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
    QGroupBox* auditGroup(const QString& frameName);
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
    // Captions from session().formTexts: element -> setter, elements beyond the block skipped.
    void applyCaptionTable(const QList<QPair<int, std::function<void(const QString&)>>>& table);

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

private:
    void loadRateList();
};

} // namespace orv

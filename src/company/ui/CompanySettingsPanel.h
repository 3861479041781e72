#pragma once
#include "company/CompanySettings.h"
#include "company/MaskGrid.h"

#include <QObject>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orv {

// The company settings controls that the new-company window and the company editor share:
// the name, the currencies with the translation options, the sizes (lists in the wizard,
// labels in the editor), the two date-format builders, the logo and the account-mask area.
// Controls carry the windows' names; their rules live in the logic classes they mirror
// (DateFormatBuilder, TranslationOptions, MaskGrid).
class CompanySettingsPanel : public QObject {
    Q_OBJECT
public:
    CompanySettingsPanel(QWidget* parent, bool wizard);

    // Lays the window out around the panel as both windows show it: on the left the company
    // number row (idLabel, idField), the name, the currencies, the import formats and the logo;
    // on the right the accounting frame, belowAccounting (when given) and the buttons.
    void arrange(QWidget* window, QWidget* idLabel, QWidget* idField, QWidget* belowAccounting, QLayout* buttons);

    // ---- name
    QLabel* Label1;
    QLineEdit* Txtname;

    // ---- currency
    QGroupBox* Frame1;
    QLabel* Label6;
    QLabel* Label7;
    QComboBox* SSDBCombo1;
    QComboBox* SSDBCombo2;
    QCheckBox* Chktrans;
    QCheckBox* Chkavg;
    QCheckBox* Chkdaily;
    TranslationOptions translation;
    // Shows the translation state in the boxes.
    void syncTranslation();
    // Sets a currency list's text (the id is added to the list when the list lacks it).
    static void setCurrencyText(QComboBox* box, const QString& id);

    // ---- accounting: sizes and the mask area
    QGroupBox* Frame2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QComboBox* Combo1 = nullptr;     // wizard
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Lblcenter = nullptr;     // editor
    QLabel* LblAcc = nullptr;
    QLabel* LblVoucher = nullptr;
    QCheckBox* ChkMask;
    QTableWidget* SSDBGrid1;
    QLabel* SSDBGrid1Caption;        // the grid's caption bar
    QPushButton* Cmdsum;
    QLabel* Label10;
    MaskGrid mask;
    // The account size as shown (the wizard's list text or the editor's label).
    QString accountSizeText() const;
    // Shows the mask model in the grid.
    void syncMask();
    // The caption shown above the mask grid.
    void setGridCaption(const QString& text);
    // Puts the mask model's rows into the grid after a load.
    void ChkMask_Click();
    void Cmdsum_Click();

    // ---- import file: the two date-format builders
    QGroupBox* Frame6;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QLineEdit* TxtFormat;
    QLineEdit* txtformat1;
    QPushButton *CmdMonth, *CmdDay, *CmdYear2, *cmdYear4, *CmdSep, *Cmdclear;
    QPushButton *CmdMonth1, *Cmdday1, *Cmdyear21, *CmdYear41, *CmdSep1, *Cmdclear1;
    DateFormatBuilder voucher{DateFormatBuilder::Tracks::Day};
    DateFormatBuilder movement{DateFormatBuilder::Tracks::Month};
    void syncFormats();
    // The caption of a button of both builders alike (0 Month, 1 Day, 2 Year-2, 3 Year-4, 4 Sep,
    // 5 Clear): a caption block names each button once for the two dates.
    void setDateButtonText(int button, const QString& text);

    // ---- logo
    QGroupBox* Frame3;
    QLabel* Image1;
    QLabel* Image2;
    QPushButton* Cmdlogo;
    QPushButton* Cmdclearlogo;
    QString logoFilePath;    // full path of the picture chosen last
    QString logoFileTitle;   // its file name; in the editor " " = no logo
    bool hasPicture() const;
    // Shows a picture file in both previews; false when it is not a picture.
    bool showPicture(const QString& path);
    void clearPicture();
    void Cmdlogo_Click();
    void Cmdclearlogo_Click();

private:
    void fillCurrencies();
    void onGridItemChanged(int row, int column);

    bool m_wizard;
    bool m_syncing = false;
};

} // namespace orv

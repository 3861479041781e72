#pragma once
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace orv {

class VacationPlanGrid;

// The controls of the Organization Chart Manager and their layout: the center's fields with the
// vacation plan, the lists of the chart, the options, actions, import and messages. The window
// holds them and gives them their behaviour.
struct CenterEditorControls {
    // Makes the controls in the window, in their tab order, lays them out and sets the keys
    // their fields take.
    void buildControls(QWidget* window);
    // The texts of a caption block over the English captions: 0 the window's title, 1-10 the
    // buttons, 11-20 their tips, 21-48 the frames, labels, check boxes and the grid. An
    // empty or missing text leaves its caption as it is.
    void applyCaptions(QWidget* window, const QStringList& texts);

    QLineEdit *txtCenter, *Txtname, *txtType, *txtSum, *txtVirtual, *Txtcurrency, *txtemployees, *Txtsal;
    QLineEdit *Txtonvacation, *Txtdif, *TxtmainCenter;
    QListWidget *LstCcenterType, *Lstcurrency, *lstWorkCenters, *LstSumCenters, *LstVirtualCenters, *lstaddlinks;
    QListWidget *Lstdeleted, *Lstmergecenters, *LstWorkCopy, *Lstsep;
    VacationPlanGrid* SSDBGrid1;
    QCheckBox *Chktrans, *Chkavg, *Chkdaily;
    QGroupBox *FraCenters, *Fravac, *Frame11, *Frame1, *Actions, *Frame2, *Frame3, *Frame10, *Frame4, *Frame5, *Frame6;
    QGroupBox *Frame9, *Frame12, *Frame13;
    QLabel *Label9, *Label6, *Label2, *Label7, *Label4, *Label1, *Label3, *Label12, *Label8, *Label10, *Label11;
    QComboBox* Combo1;
    QPlainTextEdit *TxtErros, *Text7;
    QProgressBar* Pbar1;
    QPushButton *CmdaddCcenter, *CmdchgCCenter, *CmdDelCcenter, *CmdMerCcenter, *CmdfndCcenter, *CmdSubCCenter;
    QPushButton *CmdCnlCcenter, *Cmdexit, *Cmdcancel, *Cmdimport;
};

} // namespace orv

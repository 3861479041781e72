#pragma once
#include "company/FyOptions.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace orv {

// The option controls of a fiscal year, the same in the new-year window and the year-settings
// window: frames Frame4 (year, type, months), Frame1 (salary setup), Frmbonus (bonus accounts)
// and Frame2 (history setup), each control named as the windows name it. The controls mirror
// an FyOptionForm: a click hands the change to the form, whose rules may change other boxes,
// and the controls are then refreshed from it.
class FyOptionPanel : public QObject {
    Q_OBJECT
public:
    // Builds the frames as children of parent; withType adds the type list Cbotype (new year).
    FyOptionPanel(QWidget* parent, bool withType);

    FyOptionForm& form() { return m_form; }
    // Shows the form's state in the controls.
    void sync();
    // The account boxes take at most this many characters.
    void setAccountLength(int length);

    QGroupBox* Frame4;
    QGroupBox* Frame1;
    QGroupBox* Frmbonus;
    QGroupBox* Frame2;

    QLineEdit* Txtyear;
    QComboBox* Cbotype = nullptr;
    QLineEdit* txtstatus;
    QLabel* Label1;
    QComboBox* Cbofirstmo;
    QLabel* Label8;
    QLineEdit* Txtlastmo;
    QLabel* Label2;
    QListWidget* LstLastmonth;

    QLineEdit* Txtsal;
    QLabel* Label6;
    QComboBox* Cbobasemo;
    QLabel* Label7;
    QLineEdit* Txtbonus1;
    QLabel* Label4;
    QLineEdit* Txtbonus2;
    QLabel* Label5;
    QComboBox* Cbohstmes;
    QLabel* Label11;
    QComboBox* Cbohyears;
    QLabel* Label10;

    // The check boxes by FyBox.
    std::array<QCheckBox*, fyBoxCount> boxes{};
    QCheckBox* box(FyBox b) const { return boxes[int(b)]; }

Q_SIGNALS:
    // The user chose an entry of Cbotype.
    void typeChosen(int position);

private:
    QCheckBox* makeBox(FyBox b, const QString& name, const QString& caption, QWidget* parent);

    FyOptionForm m_form;
    bool m_syncing = false;
};

} // namespace orv

#pragma once
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

// The exchange rates: the daily rate of each currency against the US dollar, the monthly
// averages derived from them, and the direction in which rates are typed and shown. A rate typed
// and not added or updated is asked about as the window is left.
class FrmCurrRates : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmCurrRates(QWidget* parent = nullptr);

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The exchange rates are the program's, whatever year is open.
    StoresInto storesInto() const override { return StoresInto::Program; }

private:
    QString selectedCurrency() const;
    QString symbol() const;
    void currencyChanged();
    void dateChanged();
    // Another currency or day chosen: a rate typed and not stored is stored or asked about first.
    void currencyChosen(int row, int column, int previousRow);
    void dateChosen();
    // The list or the calendar is being set back to the rate typed, or to the one chosen.
    bool choiceHeld() const;
    void setSentence();
    void loadMonthRates();
    void loadYearAverages();
    void directionClicked(QCheckBox* box);
    int direction() const;
    // Why the chosen date takes no rate; empty when it is whole.
    QString dateRefusal() const;
    bool dateIsComplete();
    // Why the rate box holds no rate to store; empty when x holds it.
    QString rateRefusal(double& x) const;
    // Stores the rate of the box for the chosen day: added when the day has none, else updated.
    // Empty when stored; else why not, as the window says it (kept with the rate it refused).
    QString storeRate();
    // The store itself: a refusal of the database is kept with its cause in m_refusal.
    QString tryStoreRate();
    // The rate box holds a rate typed and not stored.
    bool rateHeld() const;
    void addRate();
    void updateRate();
    void deleteRate();
    QString selectedYear() const;
    QString selectedMonth() const;
    void warn(const QString& text);

    QTableWidget* SSDBGrid1;
    QCalendarWidget* Calendar1;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label9;
    QLabel* Label5;
    QLabel* Label7;
    QLabel* LblCA;
    QLineEdit* Txtrate;
    QLabel* LblCB;
    QCheckBox* ChkFtoUSD;
    QCheckBox* ChkUSDtoF;
    QPushButton* cmdadd;
    QPushButton* Cmdchange;
    QPushButton* Cmddel;
    QTableWidget* SSDBGrid2;
    QLabel* SSDBGrid2Caption;
    QTableWidget* SSDBGrid3;
    QLabel* SSDBGrid3Caption;
    QPlainTextEdit* Text1;

    QString m_rateShown;   // the rate box as the listing of the chosen day filled it
    ui::Refusal m_refusal; // why the rate held was last refused, with the rate it refused
    QDate m_dateShown;     // the day whose rates are listed
};

} // namespace orv

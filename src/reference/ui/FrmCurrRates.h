#pragma once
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
// averages derived from them, and the direction in which rates are typed and shown.
class FrmCurrRates : public QWidget {
    Q_OBJECT
public:
    explicit FrmCurrRates(QWidget* parent = nullptr);

private:
    QString selectedCurrency() const;
    QString symbol() const;
    void currencyChanged();
    void dateChanged();
    void setSentence();
    void loadMonthRates();
    void loadYearAverages();
    void directionClicked(QCheckBox* box);
    int direction() const;
    bool dateIsComplete();
    bool readRate(double& x);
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
};

} // namespace orv

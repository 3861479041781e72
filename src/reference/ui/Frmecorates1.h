#pragma once
#include "platform/ui/Leaving.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orv {

// The economic index rates: the monthly rate of each index. Closing the window rebuilds the
// compounded rates that the contract projections read; a rebuild the database refuses is asked
// about (tried again, left as it was, or the window kept).
class Frmecorates1 : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit Frmecorates1(QWidget* parent = nullptr);

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override {}

private:
    void indexChanged();
    void loadIndexRates();
    bool readRate(double& rate, const QString& title);
    void addRate();
    void updateRate();
    void deleteRate();
    void warn(const QString& text, const QString& title);

    QTableWidget* SSDBGrid1;
    QLabel* Label1;
    QLabel* Label3;
    QScrollBar* VSyear;
    QLineEdit* Txtyear;
    QComboBox* Cbomes;
    QLineEdit* Txtrate;
    QTableWidget* SSDBGrid2;
    QLabel* SSDBGrid2Caption;
    QPushButton* cmdadd;
    QPushButton* Cmdchange;
    QPushButton* Cmddel;
    QPlainTextEdit* Text1;

    QString m_index;
    QString m_year;
    QString m_month;
};

} // namespace orv

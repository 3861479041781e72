#pragma once
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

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
// about (tried again, left as it was, or the window kept), and so is a rate typed and not added or
// updated.
class Frmecorates1 : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit Frmecorates1(QWidget* parent = nullptr);

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The index rates are the program's, whatever year is open.
    StoresInto storesInto() const override { return StoresInto::Program; }

private:
    void indexChanged();
    // A rate typed and not stored is stored or asked about before another index, year or month
    // shows its rates; true when the other may show, false when its user stays.
    bool rateSettled();
    void loadIndexRates();
    // Why the rate box holds no rate; empty when rate holds it.
    QString rateRefusal(double& rate) const;
    // Stores the rate of the box for the chosen month: added when the month has none, else
    // updated. Empty when stored; else why not, with the title of its message in *title.
    QString storeRate(QString* title);
    // The store itself: a refusal of the database is kept with its cause in m_refusal.
    QString tryStoreRate(QString* title);
    // The rate box holds a rate typed and not stored.
    bool rateHeld() const;
    // Rebuilds the accumulated rates; empty when done, else why not.
    QString rebuild();
    // Add Rate and Update: stores the rate typed, or says why not.
    void storeTypedRate();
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
    QString m_rateShown;   // the rate box as the listing of the chosen month filled it
    ui::Refusal m_refusal; // why the rate held was last refused, with the rate it refused
    bool m_stayingOnRate = false;   // the year set back to the rate typed
};

} // namespace orv

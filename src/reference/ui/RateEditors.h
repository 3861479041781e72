#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace orv::refui {

// What the currency rates editor and the economic index rates editor share: the list to choose
// from at their left, the help text at their bottom and the listing of a period's rates with the
// rate box and the commands that follow it.

// The list to choose from, read-only grid SSDBGrid1 with its last column taking the rest: its
// caption SSDBGrid1Caption above it and its navigator bar SSDBData1 of push buttons (Left and
// Right move nothing) below it, added to column.
QTableWidget* choiceList(QWidget* window, QVBoxLayout* column, const QString& caption, const QStringList& headers,
    const QString& navigatorCaption);

// The read-only help text Text1 at the bottom of a window, holding the help text under helpKey.
QPlainTextEdit* helpBox(QWidget* window, const QString& helpKey);

// A rate of the period listed: its day or month, its rate as listed and as the rate box shows it.
struct ListedRate {
    QString key;
    QString listed;
    QString boxText;
};
// The controls that show the rates of a period.
struct RateControls {
    QTableWidget* grid;
    QLabel* caption;
    QLineEdit* rateBox;
    QPushButton* add;
    QPushButton* change;
    QPushButton* remove;
};
// Lists the rates of a period under caption, or none under "No rates available!"; the columns
// rightAligned stand right-aligned. The rate box shows the rate of the chosen day or month
// ("1" when it has none): Add is offered for a day or month without a rate, Update and Delete
// for one with a rate.
void listRates(const RateControls& c, const QList<ListedRate>& rates, const QString& chosenKey, const QString& caption,
    const QList<int>& rightAligned = {});

} // namespace orv::refui

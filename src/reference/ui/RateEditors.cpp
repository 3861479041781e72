/*
 * Creates a captioned choice grid with its navigator and a help box, and fills a second grid with
 * the rates of a period. The two builders return the widget their caller goes on working with.
 * listRates keeps no state: a call empties and refills the controls it is given, so it has to run
 * again when the rates or the chosen key change.
 */
#include "reference/ui/RateEditors.h"

#include "common/InterfaceTexts.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/TextBoxHeight.h"
#include "reference/ui/ReferenceWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv::refui {

QTableWidget* choiceList(QWidget* window, QVBoxLayout* column, const QString& caption, const QStringList& headers,
    const QString& navigatorCaption)
{
    QLabel* title = label(window, "SSDBGrid1Caption", caption);
    QTableWidget* grid = readOnlyGrid(window, "SSDBGrid1", headers);
    grid->horizontalHeader()->setStretchLastSection(true);
    ui::dropKeys(grid, ui::sideArrow);
    auto* navigator = new ui::GridNavigator(grid, navigatorCaption, window, ui::GridNavigator::Buttons::Push);
    navigator->setObjectName("SSDBData1");
    column->addWidget(title);
    column->addWidget(grid, 1);
    column->addWidget(navigator);
    return grid;
}

QPlainTextEdit* helpBox(QWidget* window, const QString& helpKey)
{
    auto* box = new QPlainTextEdit(window);
    box->setObjectName("Text1");
    box->setReadOnly(true);
    ui::fitHeightToText(box);
    box->setPlainText(helpText(helpKey));
    return box;
}

void listRates(const RateControls& c, const QList<ListedRate>& rates, const QString& chosenKey, const QString& caption,
    const QList<int>& rightAligned)
{
    // Set ahead of the loop as the outcome without a match: with an empty list, or no rate under
    // chosenKey, the box keeps "1" and Add is the one button enabled.
    c.grid->setRowCount(0);
    c.rateBox->setText("1");
    bool chosenHasRate = false;
    for (const ListedRate& r : rates) {
        ui::addGridRow(c.grid, {r.key, r.listed}, rightAligned);
        // With keys 3 and 5 listed and 5 chosen, both become rows, the box takes the boxText of 5,
        // and Update and Delete are enabled in place of Add.
        if (r.key == chosenKey) {
            chosenHasRate = true;
            c.rateBox->setText(r.boxText);
        }
    }
    c.caption->setText(rates.isEmpty() ? QStringLiteral("No rates available!") : caption);
    c.add->setEnabled(!chosenHasRate);
    c.change->setEnabled(chosenHasRate);
    c.remove->setEnabled(chosenHasRate);
}

} // namespace orv::refui

#pragma once
#include "platform/report/Document.h"

#include <QDateTime>
#include <QString>

class QTableView;
class QWidget;

namespace orv::ui {

// The page texts of a grid print-out. In the footer "<date>" becomes the date of printing and
// "<page number>" the number of the page.
struct GridPrintInfo {
    QString pageHeader;
    QString pageFooter;
    // The first columns shown, which name a row: they begin again every page of a grid too
    // wide for one page.
    int keyColumns = 1;
    // The print-out's name, which the print dialog suggests for a file printed to: the page
    // header when empty.
    QString title = {};
};

// Prints the rows of a grid: the page header on top of every page, then the column captions
// and the rows in the grid's column order and widths (each column at least as wide as its
// texts and pictures), the page footer at the bottom. Columns too wide for the paper take the
// width of their texts, then their captions break into two lines; a grid still wider than the
// paper upright prints on the paper turned, and one wider still shrinks, fonts and all, to the
// page width, but never below 8 points: the columns that do not fit then print on further
// pages after the same rows, each such page beginning with the key columns.
class GridPrinter {
public:
    // The program's page header: the topic, the open fiscal year, a blank and its status word.
    static QString header(const QString& topic);
    // The program's page footer: the lead ("Printed ", "Printed on ", "Orvanta Printed on "),
    // the date marker, the time of printing (from the clock), 27 blanks and "Page <page number>".
    static QString footer(const QString& lead);

    // The pages of the print-out (no printer needed).
    static report::Document layout(const QTableView& grid, const GridPrintInfo& info, const report::PageSetup& setup,
                                   const QDateTime& printedAt);
    // Lays the grid out with the printer service's page setup and the clock's time and prints it
    // through the printer service. False when the print was cancelled or failed.
    static bool print(const QTableView& grid, const GridPrintInfo& info, QWidget* parent = nullptr);
};

} // namespace orv::ui

#pragma once
#include <QString>

class QWidget;

namespace orv::ui {

// The company and fiscal year a window was made for: those the session named when the window
// first showed (its load read them then). A window stores only into them: once another year or
// company is open, what it holds is not stored (the close path says so, naming both, and the
// window goes), so that nothing typed for one year lands in another.
struct YearOfWindow {
    QString companyNumber;
    QString companyName;
    QString fyDatabaseFile;
    QString openFiscalYear;
    QString fyStatus;
    QString fyStatusText;

    static YearOfWindow ofSession();
    // No company and year were open: the window holds nothing of one.
    bool none() const;
    // The session names this company and year still (the same status and file).
    bool isOpen() const;
    // "fiscal year 1992 Current of company 001 Tutorial Company".
    QString named() const;
};

// Remembers the session's company and year as the window's, unless it has them already: the close
// path does it when a window first shows; a window may do it in its load.
void stampYearOfWindow(QWidget* window);
// The company and year the window was made for; the session's when it was never stamped.
YearOfWindow yearOfWindow(const QWidget* window);
// Why what the window holds may not be stored now: empty while its company and year are open (or
// it was made with none open); otherwise the sentence that says which year it belongs to and which
// is open instead. With companyOnly, for what goes into the company's own databases: empty while
// its company is open, whatever year of it.
QString yearGoneFrom(const QWidget* window, bool companyOnly = false);

} // namespace orv::ui

/*
 * Ties a window to a company and fiscal year of the session, kept as a string list in a dynamic
 * property of the widget. Stamping writes the list, yearOfWindow turns it back into a struct, and
 * yearGoneFrom compares that struct with the session as it is now, giving an empty string or a
 * sentence for the user.
 */
#include "platform/ui/YearOfWindow.h"

#include "data/Session.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace orv::ui {

namespace {

const char* const Stamp = "orvYearOfWindow";

// The order is the storage format: yearOfWindow reads the list back by position, so a field added
// or moved here must change there too.
QStringList fieldsOf(const YearOfWindow& y)
{
    return {y.companyNumber, y.companyName, y.fyDatabaseFile, y.openFiscalYear, y.fyStatus, y.fyStatusText};
}

} // namespace

YearOfWindow YearOfWindow::ofSession()
{
    const Session& s = session();
    return {s.companyNumber, s.companyName, s.fyDatabaseFile, s.openFiscalYear, s.fyStatus, s.fyStatusText};
}

bool YearOfWindow::none() const { return companyNumber.trimmed().isEmpty() || fyDatabaseFile.trimmed().isEmpty(); }

bool YearOfWindow::isOpen() const
{
    const Session& s = session();
    // A changed company name (the company editor's update) is the same company.
    return s.companyNumber == companyNumber && s.fyDatabaseFile.compare(fyDatabaseFile, Qt::CaseInsensitive) == 0 &&
           s.openFiscalYear == openFiscalYear && s.fyStatus == fyStatus;
}

QString YearOfWindow::named() const
{
    if (none() || fyStatus == QLatin1String("X")) return "no fiscal year (company " + companyNumber.trimmed() + " was deleted)";
    QString company = "company " + companyNumber.trimmed();
    if (!companyName.trimmed().isEmpty()) company += " " + companyName.trimmed();
    return "fiscal year " + openFiscalYear.trimmed() + " " + fyStatusText.trimmed() + " of " + company;
}

void stampYearOfWindow(QWidget* window)
{
    // A property that was never set is invalid, so a later call keeps the first stamp even when
    // the session has moved on.
    if (!window || window->property(Stamp).isValid()) return;
    window->setProperty(Stamp, fieldsOf(YearOfWindow::ofSession()));
}

YearOfWindow yearOfWindow(const QWidget* window)
{
    const QVariant stamp = window ? window->property(Stamp) : QVariant();
    if (!stamp.isValid()) return YearOfWindow::ofSession();
    const QStringList f = stamp.toStringList();
    return {f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5)};
}

QString yearGoneFrom(const QWidget* window, bool companyOnly)
{
    const YearOfWindow year = yearOfWindow(window);
    // A window never stamped gets the session's own year from yearOfWindow, so it ends here with
    // an empty answer.
    if (year.none() || year.isOpen()) return {};
    const YearOfWindow open = YearOfWindow::ofSession();
    // A window of 1992 passes while 1993 of the same company is open, unless the open status is
    // "X".
    if (companyOnly && open.companyNumber == year.companyNumber && open.fyStatus != QLatin1String("X")) return {};
    return "It belongs to " + year.named() + ", which is no longer open: " +
           (open.none() || open.fyStatus == QLatin1String("X") ? QStringLiteral("no fiscal year is open now.")
                                                                : open.named() + " is open now.");
}

} // namespace orv::ui

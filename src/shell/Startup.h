#pragma once
#include <QString>
#include <exception>

class QLocale;

namespace orv {

// The start-up of the program: fixes the environment of the run, checks the screen and the
// three base databases, frees the companies that no running copy of the program holds and
// reads the system settings. The start-up window drives it; what needs a person goes through
// the desktop seams.
//
// startupState: "A" after load(), "S" once the screen warning was accepted, "R" when it was
// refused, "E" when a base database is missing or can not be used.
class Startup {
public:
    enum class Outcome {
        Skipped,    // the state allows no run, or a run is already under way
        HandOver,   // show the main window
        End         // end the program
    };

    // The load step: appPath (the folder given, normally the current one, plus "/"), the help
    // file, the number separators of the system's locale; startupState = "A".
    void load(const QString& currentFolder);

    // The start-up run: the checks, then the system settings unless a base database is
    // missing. Runs only in states "A" and "S" and never inside another run.
    Outcome run();

    // The checks of the screen and of the base databases (see startupState).
    void checkerror();

    const QString& startupState() const { return m_state; }
    bool running() const { return m_running; }

    // The decimal and thousands separators of a locale, read from 1234 in its standard number
    // format ("1,234.00": the 6th and the 2nd character). A locale that does not write 1234
    // in that shape gives its own decimal point and group separator.
    static void numberSeparators(const QLocale& locale, QString* decimalSep, QString* thousandsSep);

private:
    void releaseUnheldCompanies();
    void readSystem();
    // reason: why, in the user's words (may be empty); engine: the engine's number and text, last.
    // The message of a base database that can not be used: why, and that the program stops.
    QString baseFileFailure(const QString& fileName, const std::exception& e);
    void failBaseFile(const QString& text);

    QString m_state;
    bool m_running = false;
};

} // namespace orv

#pragma once
#include <QProcess>
#include <QString>
#include <optional>

namespace orv::test {

// Another copy of the program for the tests of companies in use: the test program started
// again, opening a company's current year in an application folder the way the open dialog
// does. It keeps the company open until it is killed, as a copy that crashes or loses its
// power, or ends when the company is refused.
class OtherRun {
public:
    // Starts it and waits until it has opened the company or was refused.
    OtherRun(const QString& appFolder, const QString& companyNumber);
    ~OtherRun();
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    // Whether it opened the company (and still runs).
    bool holdsCompany() const { return m_holds && m_process.state() == QProcess::Running; }
    // Ends it at once (SIGKILL): nothing of its own shut-down runs.
    void kill();

private:
    QProcess m_process;
    bool m_holds = false;
};

// Called first by the test programs' main: when started as another run, it does that run's
// work and gives the exit code (it never returns while it holds the company).
std::optional<int> runAsOtherRun(int argc, char** argv);

} // namespace orv::test

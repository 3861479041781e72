/*
 * Starts a second copy of the test program that holds a company open. The constructor launches the
 * same executable with a switch; runAsOtherRun, in the new process, recognises it, opens the first
 * listed year and answers with one line on standard output, which the constructor reads. A holder
 * then sleeps until kill().
 */
#include "support/OtherRun.h"

#include "data/Session.h"
#include "shell/OpenFiscalYear.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace orv::test {

namespace {

const char* const kSwitch = "--other-run-holding";

} // namespace

OtherRun::OtherRun(const QString& appFolder, const QString& companyNumber)
{
    m_process.start(QCoreApplication::applicationFilePath(), {kSwitch, appFolder, companyNumber});
    if (!m_process.waitForStarted(10000)) throw std::runtime_error("the other run did not start");
    const QDeadlineTimer deadline(20000);
    // Short waits let the loop notice a child that ended without a line, well before the 20
    // seconds are up.
    while (!m_process.canReadLine() && m_process.state() == QProcess::Running && !deadline.hasExpired())
        m_process.waitForReadyRead(200);
    m_holds = m_process.readLine().trimmed() == "held";
    if (!m_holds) m_process.waitForFinished(10000);
}

OtherRun::~OtherRun() { kill(); }

void OtherRun::kill()
{
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(10000);
}

std::optional<int> runAsOtherRun(int argc, char** argv)
{
    if (argc != 4 || qstrcmp(argv[1], kSwitch) != 0) return std::nullopt;
    Session& s = session();
    s.appPath = QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + "/";
    const QString number = QString::fromLocal8Bit(argv[3]);
    OpenResult result = OpenResult::NoFile;
    for (const CompanyRow& company : listCompanies())
        if (company.number == number) {
            const QList<YearRow> years = listYears(number);
            result = openFiscalYear(company, years.isEmpty() ? nullptr : &years.first(), {});
        }
    std::puts(result == OpenResult::Opened ? "held" : "refused");
    // Output to a pipe is buffered and a holder never exits to flush it, so the parent would
    // otherwise see no line.
    std::fflush(stdout);
    if (result != OpenResult::Opened) return 1;
    for (;;) ::pause();
}

} // namespace orv::test

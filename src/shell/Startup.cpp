#include "shell/Startup.h"

#include "company/FileStage.h"
#include "data/CompanyLock.h"
#include "data/Database.h"
#include "data/FailureMessage.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "platform/Desktop.h"

#include <QLocale>

namespace orv {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The whole number at the start of a stored value ("2", " 1 ", "2x"); 0 when there is none.
int wholeNumber(const QVariant& v)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok) return n;
    const QString t = v.toString().trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    return t.left(end).toInt();
}

// Clears the running flag when a run ends, however it ends.
struct RunGuard {
    bool& flag;
    explicit RunGuard(bool& f) : flag(f) { flag = true; }
    ~RunGuard() { flag = false; }
};

} // namespace

void Startup::numberSeparators(const QLocale& locale, QString* decimalSep, QString* thousandsSep)
{
    QLocale l(locale);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString standard = l.toString(1234.0, 'f', 2);
    const bool usual = standard.size() == 8 && !standard[1].isDigit() && !standard[5].isDigit();
    *decimalSep = usual ? QString(standard[5]) : l.decimalPoint();
    *thousandsSep = usual ? QString(standard[1]) : l.groupSeparator();
}

void Startup::load(const QString& currentFolder)
{
    Session& s = session();
    s.appPath = currentFolder.endsWith('/') ? currentFolder : currentFolder + "/";
    s.helpFile = s.appPath + Settings::helpFileName();
    numberSeparators(QLocale::system(), &s.decimalSep, &s.thousandsSep);
    m_state = QStringLiteral("A");
}

Startup::Outcome Startup::run()
{
    if (m_running || (m_state != "A" && m_state != "S")) return Outcome::Skipped;
    RunGuard guard(m_running);
    checkerror();
    if (m_state != "E" && m_state != "R") readSystem();
    return (m_state == "A" || m_state == "S") ? Outcome::HandOver : Outcome::End;
}

void Startup::checkerror()
{
    const QSize screen = desktop().screenSize();
    if (m_state != "S" && screen.width() < 1024) {
        const QString text = "Your screen resolution is " + QString::number(screen.width()) + " by " +
                             QString::number(screen.height()) + crlf +
                             "Orvanta works better with screen resolution 1024 by 768, High Color (16 bit)." + crlf +
                             "To change the screen resolution in Windows click on My Computer, Display, Settings " +
                             crlf + "and adjust the screen area to 1024 by 768, colors to High Color (16 bit).";
        if (msgBox(text, MsgButtons::OkCancel, MsgIcon::None, "Orvanta - Screen resolution") == MsgResult::Cancel) {
            m_state = QStringLiteral("R");
            return;
        }
        m_state = QStringLiteral("S");
    }

    const QString appPath = session().appPath;
    QString text = QStringLiteral(" ");
    QString companyListFailure;
    if (fileExists(appPath + companyListFileName())) {
        try {
            releaseUnheldCompanies();
        } catch (const std::exception& e) {
            companyListFailure = baseFileFailure(companyListFileName(), e);
        }
    } else {
        text += "File company.mdb not found! " + crlf;
        m_state = QStringLiteral("E");
    }
    if (!fileExists(appPath + currencyFileName())) {
        text += "File currency.mdb not found! " + crlf;
        m_state = QStringLiteral("E");
    }
    if (!fileExists(appPath + languageFileName())) {
        text += "File language.mdb not found! " + crlf;
        m_state = QStringLiteral("E");
    }
    if (m_state == "E") {
        text += "Error - Databases missing. " + crlf + "All files must reside in the application path." + crlf +
                "application path: " + appPath + crlf + "Application can not be loaded.";
        msgBox(text, MsgButtons::Ok, MsgIcon::Critical, "Orvanta - Basic Files");
    } else if (!companyListFailure.isEmpty()) {
        failBaseFile(companyListFailure);
    }
}

// A company whose lock no running copy of the program holds, on this computer or another one
// sharing the folder, is not in use: a mark "U" left by a copy that died becomes "A", and what
// that copy left of the company's files goes. The marks of companies that other copies hold
// stay as they are. Each company's lock is held while its mark and files are changed.
void Startup::releaseUnheldCompanies()
{
    const QString appPath = session().appPath;
    QStringList numbers;
    QStringList marked;
    {
        Database db = Database::openApp(companyListFileName());
        for (Recordset rs = db.query(QStringLiteral("SELECT CoNumber, CoUse FROM company")); !rs.eof(); rs.moveNext()) {
            numbers << rs.text("CoNumber");
            if (rs.text("CoUse") != QLatin1String("A")) marked << numbers.last();
        }
    }
    // A new company whose creation died has leftovers but no row yet.
    for (const QString& n : companiesWithStageLeftovers(appPath))
        if (!numbers.contains(n)) numbers << n;

    for (const QString& number : std::as_const(numbers)) {
        const CompanyLock lock = CompanyLock::take(number);
        if (!lock.held()) continue;
        if (marked.contains(number)) {
            Database db = Database::openApp(companyListFileName());
            db.exec(QStringLiteral("UPDATE company SET CoUse = ? WHERE CoNumber = ?"), {QStringLiteral("A"), number});
        }
        removeStageLeftovers(appPath, number);
    }
}

void Startup::readSystem()
{
    try {
        Database db = Database::openApp(languageFileName());
        Recordset rs = db.table(QStringLiteral("System"));
        if (!rs.eof()) {
            session().language = wholeNumber(rs.value(QStringLiteral("syslang")));
            session().rateDirection = wholeNumber(rs.value(QStringLiteral("Sys1")));
        }
    } catch (const DbError& e) {
        failBaseFile(baseFileFailure(languageFileName(), e));
    }
}

// A base database that exists but can not be used ends the start-up like a missing one: why in
// the user's words (the settings file or the password that does not open it, the file in use),
// and the engine's number and text last.
QString Startup::baseFileFailure(const QString& fileName, const std::exception& e)
{
    return failureMessage(e, "File " + fileName + " can not be used: ",
                          "application path: " + session().appPath + crlf + "Application can not be loaded.");
}

void Startup::failBaseFile(const QString& text)
{
    msgBox(text, MsgButtons::Ok, MsgIcon::Critical, "Orvanta - Basic Files");
    m_state = QStringLiteral("E");
}

} // namespace orv

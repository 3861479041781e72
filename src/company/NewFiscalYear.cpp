/*
 * Checks, builds and registers a fiscal year, either for the open company or together with a new
 * one. checkFiscalYear only looks at which files exist. runNewFiscalYear then copies the source
 * files under temporary names, edits the copies, puts them in place and writes the rows of the
 * company list. openCreatedYear last moves the session to the result, and createFiscalYear runs
 * the three in that order. The run takes the open year as a parameter while the check and the
 * opening use the session, so all three have to derive the same file names from the request.
 */
#include "company/NewFiscalYear.h"

#include "company/FileStage.h"
#include "company/NewCompany.h"
#include "company/OperationFailure.h"
#include "company/CompanyTables.h"
#include "data/CompanyLock.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/OpenYear.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Values.h"
#include "platform/Clock.h"
#include "common/YearSettings.h"

#include <QFileInfo>

namespace orv {

namespace {

const QString kTitle = QStringLiteral("New Fiscal Year");

// "set <prefix>ActYtd = 0, <prefix>budYtd = 0, <prefix>Ajan = 0, <prefix>Bjan = 0, ..." for the
// group tables (prefix "grCorp" or "grPers").
QString zeroGroupTotals(const QString& table, const QString& prefix)
{
    QStringList parts{prefix + "ActYtd = 0", prefix + "budYtd = 0"};
    for (int m = 1; m <= 12; ++m) {
        parts << prefix + "A" + monthAbbrev(m) + " = 0";
        parts << prefix + "B" + monthAbbrev(m) + " = 0";
    }
    // Without a WHERE clause this reaches every row still in the table, so the caller deletes the
    // unwanted groups first and zeroes what is left.
    return "UPDATE " + table + " SET " + parts.join(", ");
}

// Empties and carries over the tables of the new year's file as the request says.
void prepareYearFile(const QString& path, const NewYearRequest& r)
{
    // Works on the staged copy, not on the file in use. The flag matches the one copyDatabase got
    // for the same file: false for a year file, true for the company database.
    Database db(path, false);
    // These five are emptied whatever the Keep boxes say. Table names cannot be bound as
    // parameters, so they are joined into the text from fixed literals.
    for (const char* t : {"corporate", "summary", "virtual", "costcentertots", "FLBDTIN"})
        db.exec(QString("DELETE FROM ") + t);
    const KeepTables& k = r.keep;
    if (!k.budgetRules) db.exec("DELETE FROM budgetrules");
    if (!k.wedRules) db.exec("DELETE FROM WEDRules");
    if (!k.corpGroups) {
        // The comparison is between texts: "003" and lower stay, "004" goes. The rows that stay
        // lose their totals in the next statement.
        db.exec("DELETE FROM CorpGroup WHERE GRcorpGroup > ?", {"003"});
        db.exec(zeroGroupTotals("CorpGroup", "grCorp"));
    }
    if (!k.persGroups) {
        db.exec("DELETE FROM PersonalGroup WHERE GRpersGroup > ?", {"003"});
        db.exec(zeroGroupTotals("PersonalGroup", "grPers"));
    }
    if (!k.subjects) {
        db.exec("DELETE FROM subject WHERE subjectid > ?", {"0000000"});
        // The detail lines of the subjects just removed go with them.
        db.exec("DELETE FROM valuedetail WHERE substr(subjectid, 1, 7) > ?", {"0000000"});
        // Only the first seven characters count, so a longer id that begins with 0000000 stays,
        // while one beginning with 0000001 goes.
        db.exec("DELETE FROM instancesdetail WHERE substr(subjectid, 1, 7) > ?", {"0000000"});
    }
    if (!k.costCenters) db.exec("DELETE FROM costcenter");
    if (!k.formulas) db.exec("DELETE FROM formula");
    if (!k.accounts) db.exec("DELETE FROM accounts");
    if (!k.payroll) db.exec("DELETE FROM payroll");

    if (r.company) {
        // A new company keeps nothing of the tutorial company's year: its vouchers, notes, mask
        // totals, what-if amounts, salary review and bonus percentages go, the rows that the
        // program expects to find (the two merit and the two bonus rows, the fifteen what-if
        // keys, the indicators) stay with their values cleared.
        for (const char* t : {"voucher", "Accnotes", "mask"}) db.exec(QString("DELETE FROM ") + t);
        QStringList whatif;
        // The column list is read from the file, so every what-if column except the key is zeroed.
        // The name is compared without regard to case, and compare gives 0 for a match.
        for (const QString& c : db.columns("whatif"))
            if (c.compare("whatifkey", Qt::CaseInsensitive) != 0) whatif << c + " = 0";
        db.exec("UPDATE whatif SET " + whatif.join(", "));
        QStringList merit, bonus{"Bacc = ' '"};
        for (int m = 1; m <= 12; ++m) {
            QString name = monthAbbrev(m);
            // The merit columns spell the month with a capital, the bonus columns do not: "jan"
            // gives MeritJan here and Bjan below.
            name[0] = name[0].toUpper();
            merit << "Merit" + name + " = 0";
            bonus << "B" + monthAbbrev(m) + " = 0";
        }
        db.exec("UPDATE merit SET " + merit.join(", ") + " WHERE rowid = (SELECT min(rowid) FROM merit)");
        db.exec("UPDATE Bonus SET " + bonus.join(", "));
    }
    // Has to follow the clearing of the Bonus rows above, which sets Bacc to a blank and would
    // wipe accounts written earlier.
    if (r.bonusChecked) setBonusAccounts(db, r.options.bonus1, r.options.bonus2);
    if (r.company) resetScoreboard(db);
}

// The new company database: the template without the tutorial company's rows, with the mask
// definition and the twelve audit flags of the new company.
void prepareCompanyDatabase(const QString& path, const NewCompanySetup& c)
{
    Database db(path, true);
    db.exec("DELETE FROM Contracts");
    db.exec("DELETE FROM CTnotes");
    db.exec("DELETE FROM vendors WHERE VdID <> ?", {"000001"});
    db.exec("DELETE FROM auditflags");
    db.exec("DELETE FROM history");
    // Every mask row is reset before the new definition is written, so a row the next call does
    // not touch keeps nothing of the template.
    db.exec("UPDATE maskdef SET maskuse = 0, maskstart = 0, masksize = 0, maskfiller = 0");
    writeMaskDefinition(db, c.maskSupport, c.segments);
    // The sequence is stored as two-digit text, "01" to "12". The table was emptied above, so no
    // template row is left beside these twelve.
    for (int i = 1; i <= 12; ++i)
        db.exec("INSERT INTO auditflags (AudCo, Audseq, Auddesc) VALUES (?, ?, ?)",
                {c.number, zeroPad(i, 2), "available"});
}

// Writes through the caller's connection, inside the transaction of runNewFiscalYear, so the row
// is stored only if the year's row is stored too.
void insertCompanyRow(Database& db, const NewCompanySetup& c)
{
    Recordset rs = db.table("company");
    rs.addNew();
    rs.setValue("CoNumber", c.number);
    rs.setValue("CoName", c.name);
    rs.setValue("CoCentersize", c.centerSize);
    rs.setValue("CoAccountsize", c.accountSize);
    rs.setValue("CoVouchersize", c.voucherSize);
    rs.setValue("CoBudgetCurr", c.budgetCurrency);
    rs.setValue("CoCountryCurr", c.countryCurrency);
    rs.setValue("CoTransFlag", c.transFlag);
    rs.setValue("CoDayLoc", c.dayLoc);
    rs.setValue("CoMonthLoc", c.monthLoc);
    rs.setValue("CoDateFormat", c.dateFormat);
    rs.setValue("CoMonthFormat", c.monthFormat);
    // Marks the company as in use, the counterpart of the "A" that runNewFiscalYear gives the
    // previously open company.
    rs.setValue("CoUse", "U");
    rs.setValue("CoLogoFile", c.logoFileName());
    rs.setValue("Codailyrate", c.storedDailyRate);
    rs.setValue("Coavgrate", c.storedAvgRate);
    rs.setValue("CoCurrentFY", c.currentFy);
    rs.update();
}

void insertYearRow(Database& db, const OpenYear& s, const NewYearRequest& r, const QString& status,
                   const QString& fileStem)
{
    Recordset rs = db.table("fiscalyear", "primarykey");
    // The key is company, year and status together. Replacing a revised year "R" therefore removes
    // only the old "R" row and leaves the "A" row of the same year alone.
    if (rs.seek("=", {r.companyNumber, r.year, status})) rs.deleteRow();
    rs.addNew();
    rs.setValue("fyconumber", r.companyNumber);
    rs.setValue("fyFiscalyear", r.year);
    rs.setValue("fystatus", status);
    rs.setValue("fyfilename", fileStem);
    writeOptionFields(rs, r.options);
    if (r.company) {
        rs.setValue("fymonthsprocessed", 0);
    } else {
        rs.setValue("fymonthsprocessed", s.monthsProcessed);
        // The month flags are addressed by position: January is field 17 and December field 28,
        // read from array entries 0 to 11. Moving a column of fiscalyear would break this, and the
        // year close in YearExchange.cpp uses the same positions.
        for (int m = 1; m <= 12; ++m) rs.setValue(16 + m, s.monthProcessed[m - 1]);
    }
    rs.setValue("fylastupdated", dateTimeText(clockNow()));
    rs.update();
}

// The session takes the new company (the take-over) and the new year.
void openInSession(const NewYearRequest& r, const QString& status, const QString& fileStem)
{
    Session& s = session();
    // Without a company setup this whole block is skipped, and the session keeps its company, mask
    // and months-processed values.
    if (const NewCompanySetup* c = r.company) {
        s.companyInUse = c->number;   // the company in use from now on; the previous one was released
        s.companyNumber = c->number;
        s.companyName = r.companyName;
        s.centerSize = c->centerSize;
        s.accountSize = c->accountSize;
        s.voucherSize = c->voucherSize;
        s.budgetCurrency = c->budgetCurrency;
        s.countryCurrency = c->countryCurrency;
        s.transFlag = c->transFlag;
        s.avgRateFlag = c->avgRateBox;
        s.dailyRateFlag = c->dailyRateBox;
        s.currentFy = c->currentFy;
        s.logoFile = c->logoFileName();
        s.dateFormat = c->dateFormat;
        s.monthFormat = c->monthFormat;
        s.dayLoc = c->dayLoc;
        s.monthLoc = c->monthLoc;
        s.maskSupport = c->maskSupport;
        s.maskDefinition[0][0] = c->maskSupport;
        // Entry 0 holds the support flag, so the eight segments move up by one: segment 0 goes to
        // entry 1, segment 7 to entry 8.
        for (int k = 1; k <= 8; ++k) {
            const MaskSegment& g = c->segments[k - 1];
            s.maskDefinition[k] = {g.use, g.start, g.length, g.size};
        }
        s.monthsProcessed = 0;
        s.monthProcessed = {};
    }
    s.fyStatus = status;
    const QString word = fyStatusWord(status);
    // A status without a word, or "B", leaves the former status text standing.
    if (!word.isEmpty() && status != "B") s.fyStatusText = word;
    s.openFiscalYear = r.year;
    s.fyDatabaseFile = Session::fyDatabaseFileFor(fileStem);
    // Characters 2 to 4 of the year's file name are the company number: "F0011992A.mdb" gives
    // "001". The line above must have set the name first.
    s.companyDatabaseFile = newCompanyDatabaseFileName(s.fyDatabaseFile.mid(1, 3));
    s.salaryAccount = r.options.salaryAccount;
    s.fyMeritFlag = r.options.merit;
    s.fyManualFlag = r.options.manual;
    s.budgetNumber = 0;
}

// The file a new company's first year is copied from: the tutorial company's year while it is
// there, else the empty year.
QString firstYearSource(const OpenYear& s)
{
    const QString tutorial = s.file(firstYearTemplateFileName());
    return fileExists(tutorial) ? tutorial : s.file(emptyYearFileName());
}

// The files a new year is made from and into.
struct NewYearFiles {
    QString status, source, targetName, target, fileStem, companyTemplate, companyTarget;

    NewYearFiles(const NewYearRequest& r, const OpenYear& s)
    {
        // A new company's first year is always "A", whatever status the request carries.
        status = r.company ? QStringLiteral("A") : r.status.left(1);
        // For an existing company the source is the "A" file of its current year, also when the
        // request makes a revised or a next year.
        source = r.company ? firstYearSource(s) : s.file(fiscalYearFileName(r.companyNumber, s.currentFy, "A"));
        targetName = fiscalYearFileName(r.companyNumber, r.year, status);
        target = s.appPath + targetName;
        // Nine characters are the name without its extension: "F0011992A.mdb" gives "F0011992A".
        // This holds while the number has three characters and the year four.
        fileStem = targetName.left(9);
        // Both company paths are worked out for every request but used only when it carries a
        // company setup.
        companyTemplate = s.file(companyTemplateFileName());
        companyTarget = s.appPath + newCompanyDatabaseFileName(r.companyNumber);
    }
};

} // namespace

QString companyTemplateFileName() { return QStringLiteral("DBCT001.mdb"); }
QString firstYearTemplateFileName() { return QStringLiteral("F0011992A.mdb"); }
QString emptyYearFileName() { return QStringLiteral("EmptyYear.mdb"); }

NewYearOutcome createFiscalYear(const NewYearRequest& r, RunMessages* said)
{
    RunMessages messages;
    const NewYearCheck check = checkFiscalYear(r);
    messages.append(check.messages);
    NewYearOutcome outcome = NewYearOutcome::Refused;
    // A pending question counts as a refusal here, since nobody can answer it: the outcome stays
    // Refused and the question is not added to the messages.
    if (!check.refused && !check.question) {
        const NewYearResult run = runNewFiscalYear(r, OpenYear::ofSession());
        messages.append(run.messages);
        outcome = run.outcome;
        if (outcome == NewYearOutcome::Created) messages.append(openCreatedYear(r));
    }
    if (said) said->append(messages);
    return outcome;
}

NewYearCheck checkFiscalYear(const NewYearRequest& r)
{
    const NewYearFiles f(r, OpenYear::ofSession());
    NewYearCheck check;
    const auto refuse = [&check] {
        check.refused = true;
        check.messages.add("Database for the this year does not exist.", MsgIcon::Critical, kTitle);
        return check;
    };
    // A file already there needs an Ok of its own, counted in the order the questions come.
    int allowed = r.overwritesAllowed;
    // An Ok is used up only when the file exists, because the first test ends the expression
    // otherwise. With one Ok and both files present, the year's file takes it and the company
    // database asks. With no year's file there, the same Ok serves the company database.
    const auto mayOverwrite = [&allowed](const QString& file) { return !fileExists(file) || allowed-- > 0; };
    const auto ask = [&check] {
        check.question = RunMessage{MsgIcon::None, kTitle,
                                    QStringLiteral("Database for this Fiscal year already exist.Overwrite?"),
                                    MsgButtons::OkCancel};
        return check;
    };

    // The source is tested before the target, so the user is not asked about overwriting when
    // there is nothing to copy from.
    if (!fileExists(f.source)) return refuse();
    if (!mayOverwrite(f.target)) return ask();
    if (r.company) {
        if (!fileExists(f.companyTemplate)) return refuse();
        if (!mayOverwrite(f.companyTarget)) return ask();
    }
    return check;
}

// Does not look at overwritesAllowed and replaces existing targets without asking, so
// checkFiscalYear must have passed first.
NewYearResult runNewFiscalYear(const NewYearRequest& r, const OpenYear& s)
{
    NewYearResult result;
    const DatabaseKeyScope key(s.databaseKey, s.settingsFile);
    const NewCompanySetup* company = r.company;
    const NewYearFiles f(r, s);
    const QString& status = f.status;
    const QString& source = f.source;
    const QString& targetName = f.targetName;
    const QString& target = f.target;
    const QString& fileStem = f.fileStem;
    const QString& companyTemplate = f.companyTemplate;
    const QString& companyTarget = f.companyTarget;

    const QString previousCompany = s.companyNumber;
    // Set before each stage of the work, so that the handler at the end can name the one that
    // failed.
    QString step;
    try {
        // A new company is this run's from the start: no other copy may open or create it, nor
        // take the files staged for it for leftovers of a run that died.
        CompanyLock newCompanyLock;
        if (company) {
            step = "Locking the company " + company->number;
            newCompanyLock = CompanyLock::take(s.appPath, company->number);
            if (!newCompanyLock.held()) {
                result.messages.add("Can not open this company while it is being used by another user.",
                                    MsgIcon::Information, kTitle);
                result.outcome = NewYearOutcome::Refused;
                return result;
            }
        }
        // Declared after the lock, so it is destroyed first: on a failure the staged files are
        // dealt with while the new company is still locked.
        FileStage stage;
        step = "Copying " + QFileInfo(source).fileName() + " to " + targetName;
        const QString yearTemp = stage.stage(target);
        copyDatabase(source, yearTemp, false);
        step = "Preparing " + targetName;
        prepareYearFile(yearTemp, r);
        if (company) {
            step = "Creating " + QFileInfo(companyTarget).fileName();
            const QString companyTemp = stage.stage(companyTarget);
            copyDatabase(companyTemplate, companyTemp, true);
            prepareCompanyDatabase(companyTemp, *company);
            if (!company->logoSource.isEmpty()) {
                step = "Copying the logo " + QFileInfo(company->logoSource).fileName();
                const QString logoTarget = s.appPath + company->logoFileName();
                // A logo that already lies at its target is not copied onto itself.
                if (!sameFile(company->logoSource, logoTarget))
                    copyPlainFile(company->logoSource, stage.stage(logoTarget));
            }
        }
        step = "Placing the new files";
        // The files go in before the rows, so that no stored row names a file that is not there
        // yet. Until stage.commit() below, a failure in writing the rows is still meant to undo
        // the placing.
        stage.place();
        step = "Writing the rows of " + companyListFileName();
        {
            Database db = s.open(companyListFileName());
            Transaction t(db);
            if (company) {
                insertCompanyRow(db, *company);
                // Skipped when no company was open, and when the number is the same, as the update
                // would then turn the "U" just inserted into "A".
                if (!previousCompany.isEmpty() && previousCompany != company->number)
                    db.exec("UPDATE company SET CoUse = ? WHERE CoNumber = ?", {"A", previousCompany});
            }
            insertYearRow(db, s, r, status, fileStem);
            t.commit();
        }
        stage.commit();
        // The new company's lock is kept in place of the previous company's, marked available above.
        if (company) newCompanyLock.keep();
    } catch (const std::exception& e) {
        reportFailure(result.messages, kTitle, "The new fiscal year was not created: nothing was changed.\r\nStep: " + step,
                      e);
        result.outcome = NewYearOutcome::Failed;
        return result;
    }
    result.outcome = NewYearOutcome::Created;
    return result;
}

// Works out status and file stem again by the same rules as NewYearFiles. A change to one has to
// be made in the other, or the session opens a different file from the one created.
RunMessages openCreatedYear(const NewYearRequest& r)
{
    RunMessages messages;
    const QString status = r.company ? QStringLiteral("A") : r.status.left(1);
    openInSession(r, status, fiscalYearFileName(r.companyNumber, r.year, status).left(9));
    try {
        // Comes after openInSession because it takes no argument and depends on the session's
        // year. If it fails, the year stays created and open, and only a message is returned.
        loadYearSettings();
    } catch (const std::exception& e) {
        reportFailure(messages, kTitle, "The settings of the new fiscal year could not be read.", e);
    }
    return messages;
}

} // namespace orv

#pragma once
#include "data/Session.h"
#include "platform/report/Report.h"
#include "reports/ReportFormat.h"

#include <QHash>

namespace orv {

// The frame that the budget reports of the open fiscal year share: the preview's Export tool,
// the year and status line, the generation stamp, the title by account class, the Portuguese
// caption step, the data source on the year's database, month columns in fiscal order, the
// page header with the company's logo and name, the page footer with the page number and the
// product line, the shading of alternate detail lines, the amount options (no cents, amounts
// divided by 1000) and the paging of the group header. Each layout builds its own design and
// calls these steps from its events.
class BudgetReport : public report::Report {
public:
    // Export: a new export dialog for the pages of this run (none when there is no page).
    void toolbarClick(const QString& toolCaption) override;

    // Detail lines shaded since the last reset (the layouts without a group header never reset
    // it, so it runs on from one run to the next).
    int lineCounter() const { return m_lineCounter; }

    static constexpr int MonthLine1CaptionTop = 1000;
    static constexpr int MonthLine2CaptionTop = 1200;

    // Where the page header puts the company name, and the left of "Company" with and without
    // a logo.
    struct FrameStyle {
        QString companyLabel = QStringLiteral("Label16");
        int companyCaptionWithLogo = 6730;
        int companyCaptionWithoutLogo = 7540;
    };

protected:
    BudgetReport(const QString& layoutName, const QString& storedCaption, const FrameStyle& style);

    // The budget layouts read the year's database and the session as the run took it
    // (runSession), and touch no widget.
    bool layoutOffGuiThread() const override { return true; }
    // Takes a copy of the session (and the engine's values) when a run starts.
    void takeRunValues() override;
    // The session as it stood when this run started, taken on the application's thread: the
    // layout reads it, as it runs on a thread of its own; what the run changes (the caption
    // block loaded last, a logo found missing) stays in it.
    Session& runSession() { return m_run; }
    const Session& runSession() const { return m_run; }

    // ---- stored design
    // Letter paper, landscape, margins of one inch, bands printWidth twips wide.
    void useLandscapeLetter(int bandWidth);
    // The frame controls of the page header (title, rule, logo, company frame and name,
    // "Company", the note label, the fiscal-year caption and the year) at the places of the
    // cost-center budget report; a layout moves what differs.
    void addHeaderFrame(report::Section& pageHeader, const QString& storedTitle);
    // The frame controls of the page footer: page number, generation stamp, product line.
    void addFooterFrame(report::Section& pageFooter);
    // The page header and footer events of the frame.
    void connectFrameEvents();
    // The grey page header, height high, with the header frame titled storedTitle.
    report::Section& addGreyPageHeader(int height, const QString& storedTitle);
    // The light grey page footer, 360 high (the layout adds its labels and the footer frame).
    report::Section& addGreyPageFooter();
    // The level line of the page footer: the words "Report level: " in Label20, levelWidth wide,
    // and the level itself in the label levelLabel (3rd argument; none when empty), then the
    // footer frame and the frame events.
    void finishLevelFooter(report::Section& pageFooter, const QString& words, int wordsWidth,
                           const QString& levelLabel = {}, int levelWidth = 0);
    // An amount field: right-aligned, bound to an amount column (or unbound).
    static report::Field& addAmountField(report::Section& s, const QString& name, int left, int top, int width,
                                         int height, const QString& dataField = {});
    // The twelve month captions, or twelve amount fields, stored at the places of a year that
    // begins in January on two lines of six (captions at tops 1000 and 1200, fields at 270 and
    // 540), start + step x ((month - 1) mod 6).
    static void addMonthCaptions(report::Section& s, int start, int step, int width);
    static void addMonthFields(report::Section& s, const QStringList& names, const QStringList& dataFields, int start,
                               int step, int width);

    // ---- report start
    // The Export tool and the open year followed by its status letter.
    void startFrame();
    // "Generated at: " and the date and time of this run.
    void stampGeneration();
    // The title by rptAccType ("E", "R", "C"); any other value keeps the stored title.
    void setTitle(const QString& expense, const QString& revenue, const QString& capital);
    // The title followed by the actual word when rptAmounts is "A", else by the budget word.
    void appendAmountsWord(const QString& actualWord, const QString& budgetWord);
    // True when the interface is Portuguese and the caption block under key was loaded.
    bool portugueseCaptions(const QString& key);
    // Text i of the loaded caption block, or nothing when the block has none there.
    bool formText(int i, QString* text) const;
    // The open fiscal-year database: appPath + fyDatabaseFile.
    QString yearDatabase() const;
    // The words of a report level ("W", "S", "V") in the page footer; empty for any other value.
    static QString levelWords(const QString& level);
    // The table that holds the amounts of a level: "summary", "virtual", else "Accounts".
    static QString levelTable(const QString& level);
    // The budget and actual columns of every calendar month of a table, each followed by a comma:
    // "[t].[janbud],[t].[janactual],[t].[febbud],…".
    static QString budgetAndActualColumns(const QString& table);
    // The start of a select of the accounts of a level's table: account, cost center, then the
    // budget and actual columns of every calendar month, each followed by a comma; distinct rows
    // but in the working accounts.
    static QString levelAccountsSelect(const QString& table);
    // Text i of the loaded caption block for the title of rptAccType: 1 for expense, revenue or
    // capital for the other classes, -1 (none) for any other value.
    int classTitleText(int revenue, int capital) const;
    // Month columns in fiscal order on two lines of six: for fiscal position i the caption of
    // its calendar month moves to the caption line of i, every field list's field of that
    // month to the field line (270 / 540), at start + step x ((i - 1) mod 6).
    void placeMonthLines(int start, int step, const QStringList& captions, const QList<QStringList>& fieldLists);

    // ---- bands
    // Alternate shading of the detail line, then the counter grows.
    void shadeLine();
    // A group header: kept with its first line on the page; the next line is white again.
    void restartLines();
    // A cost center's group header: the name of the center of the current row, read from the
    // year's database, into the field nameField, then the lines restart. A failure ends the step
    // quietly: the name keeps what it showed, and the shading runs on.
    void centerGroupFormat(const QString& nameField);
    // The amount options on fields: each shows its amount (divided by 1000 under
    // rptThousands) in the whole or two-decimal pattern; an empty field stays blank. withNote: the detail band also writes
    // "All amounts / 1000" into Label39.
    void applyAmountOptions(const QStringList& fieldNames, const AmountFormats& formats, bool withNote);
    // The same amount options, set at the report start for the fields' values as they are
    // bound: each amount is formatted once, when its band is bound (an empty field stays blank).
    void formatAmountsWhenBound(const QStringList& fieldNames, const AmountFormats& formats);
    // "All amounts / 1000" into Label39 under rptThousands, as a detail band applying the
    // amount options writes it.
    void writeThousandsNote();
    // A field's amount (an empty or unreadable value is 0).
    static Currency amountOf(const report::Field& f);
    static Currency amountOf(const QVariant& v);
    // An amount column of the current row (0 when empty).
    Currency rowAmount(const QString& column) const;

    QString storedCaption;

private:
    void pageHeaderFormat();
    void pageFooterBeforePrint();

    FrameStyle m_style;
    Session m_run;
    int m_lineCounter = 0;
    // The names of the year's cost centers, read once per run when the first group needs one
    // (a report of thousands of centers would otherwise open the year's database per group).
    QHash<QString, QString> m_centerNames;
    enum class NamesState { Unread, Read, Failed } m_centerNamesState = NamesState::Unread;
    bool m_logoRead = false;   // the logo was looked for in this run
};

// The fixed product line of every budget report's page footer.
QString productLine();

// Names shared by the layouts, January to December.
namespace monthNames {
const QStringList& captionLabels();    // "Lbl1" .. "Lbl12" ("lbl4" for April)
const QStringList& captionTexts();     // "January" .. "December"
const QStringList& budgetBoxes();      // "txtjanbud", "txtfebbud", "txtMarBud" .. "txtdecBud"
const QStringList& budgetColumns();    // "janbud", "febbud", "MarBud" .. "decBud"
const QStringList& actualBoxes();      // "txtjanactual" .. "txtdecactual"
} // namespace monthNames

} // namespace orv

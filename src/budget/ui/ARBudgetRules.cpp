/*
 * Prints the rows of the BudgetRules table as a list grouped by cost center. buildLayout places
 * the controls and hooks the format handlers, and reportStart then binds the query and loads the
 * translated captions. While the pages are formed, the group header handler looks up the center's
 * name and restarts the row counter. The detail handler reads both, the name for the table of
 * contents and the counter for the shading, so a center's header has to be formatted before its
 * rows.
 */
#include "budget/ui/ARBudgetRules.h"

#include "budget/BudgetRulesModel.h"
#include "data/Session.h"
#include "organisation/ui/ReportFrame.h"
#include "platform/report/frmExport.h"

namespace orv {

namespace {

// A heading's left edge and width follow the Columns table by hand, so a column that moves needs
// its heading moved too. lblGroups spans two columns: 4020 + 1260 = 5280, which is where
// txtPersonalGroup ends (4680 + 600).
struct Heading {
    const char* name;
    int left;
    int width;
    const char* caption;
};
const Heading Headings[] = {
    {"lblAccount", 0, 900, "Account"},
    {"lblDescription", 960, 3000, "Description"},
    {"lblGroups", 4020, 1260, "C - Groups - P"},
    {"lblFlags", 5340, 1080, "C- Flags - V"},
    {"lblType", 6480, 540, "Type"},
    {"lblConstant", 7080, 1020, "Constant"},
    {"lblBaseAccount", 8340, 1320, "Base account"},
    {"lblSubject", 9720, 1080, "Subject"},
};

// dataField names a column of the query's result, while name is the control's own name, by which
// field() finds it.
struct Column {
    const char* name;
    const char* dataField;
    int left;
    int width;
};
// The constant reads right-aligned and the base account left-aligned: a gap of 240 twips keeps
// the two apart.
const Column Columns[] = {
    {"txtAccNumber", "AccNumber", 0, 900},
    {"txtAccName", "AccName", 960, 3000},
    {"txtCorporateGroup", "CorporateGroup", 4020, 600},
    {"txtPersonalGroup", "PersonalGroup", 4680, 600},
    {"txtCalcFlag", "CalcFlag", 5340, 480},
    {"txtVacationLink", "VacationLink", 5880, 540},
    {"txtCalcMode", "CalcMode", 6480, 540},
    {"txtCalcConstant", "CalcConstant", 7080, 1020},
    {"txtBaseAccount", "BaseAccount", 8340, 1320},
    {"txtSubjectId", "SubjectId", 9720, 1080},
};

} // namespace

ARBudgetRules::ARBudgetRules()
{
    name = QStringLiteral("ARBudgetRules");
    caption = QStringLiteral("Budget Rules");
}

ARBudgetRules& ARBudgetRules::instance()
{
    // Made on the first call and kept until the program ends, so state such as the row counter
    // lives on from one run to the next.
    static ARBudgetRules* r = new ARBudgetRules;
    return *r;
}

void ARBudgetRules::buildLayout()
{
    caption = QStringLiteral("Budget Rules");
    reportframe::useLetter(*this, QPageLayout::Portrait);

    report::Section& ph = pageHeader();
    ph.height = 1500;
    auto& title = ph.addLabel("Label1", 0, 90, 4320, 360, "Accounts - Budget Rules ");
    title.setFontSize(14);
    title.setBold();
    auto& fyCaption = ph.addLabel("Label27", 0, 540, 1260, 270, "Fiscal year: ");
    fyCaption.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ph.addLabel("Label23", 1320, 540, 900, 270).setBold();
    ph.addLabel("LblCo", 6720, 540, 810, 270, "Company");
    ph.addImage("Image2", 7540, 90, 810, 810);
    ph.addShape("Shape1", 8400, 90, 2400, 810).lineWeight = 20;
    auto& company = ph.addLabel("Label26", 8460, 300, 2280, 420);
    company.setBold();
    company.alignment = Qt::AlignCenter;
    for (const Heading& h : Headings) {
        auto& l = ph.addLabel(QString::fromLatin1(h.name), h.left, 1080, h.width, 270, QString::fromLatin1(h.caption));
        l.setFontSize(8.5);
        l.setBold();
    }
    label("lblConstant").alignment = Qt::AlignRight | Qt::AlignVCenter;
    ph.addLine("Line1", 0, 1400, 10800, 1400);
    // The handler asks for runSession() each time it is called, not once when the layout is built.
    ph.onFormat = [this] {
        reportframe::formatLetterhead(*this, {"Image2", "LblCo", "Label26", 6720, 7534}, runSession());
    };

    // Groups break on a change of CcenterNo, so the query has to sort by that column first;
    // otherwise one center would come out as several groups.
    report::Section& gh = addGroup("GroupHeader1", "GroupFooter1", "CcenterNo");
    gh.height = 330;
    gh.addLabel("Label28", 0, 30, 1260, 270, "Cost center:").setBold();
    gh.addField("txtCcenterNo", 1320, 30, 900, 270, "CcenterNo").setBold();
    // Field1 is bound to no data column; groupHeader1Format writes the center's name into it.
    gh.addField("Field1", 2280, 30, 4320, 270).setBold();
    gh.onFormat = [this] { groupHeader1Format(); };
    groupFooter(0).height = 120;

    report::Section& d = detail();
    d.height = 270;
    // The fields are as high as the section (270), so the rows follow each other without a gap.
    for (const Column& c : Columns)
        d.addField(QString::fromLatin1(c.name), c.left, 0, c.width, 270, QString::fromLatin1(c.dataField));
    field("txtCalcConstant").alignment = Qt::AlignRight | Qt::AlignVCenter;
    d.onFormat = [this] { detailFormat(); };

    report::Section& pf = pageFooter();
    pf.height = 900;
    pf.addLine("Line2", 0, 15, 10800, 15);
    pf.addLabel("Label29", 0, 60, 3600, 200, "Groups: C=Corporate  P=Personal").setFontSize(7.5);
    pf.addLabel("Label30", 0, 260, 3600, 200, "Type: E=Expense, R=Revenue, C=Capital").setFontSize(7.5);
    pf.addLabel("Label31", 0, 460, 8000, 200,
          "Flags: C=Calculation (S=Salary, H=History, C=Contract, K=Fixed value), V=Vacation Link (0=no,1=yes) ")
        .setFontSize(7.5);
    pf.addLabel("Label21", 8100, 60, 1350, 200, "Page").setFontSize(7.5);
    pf.addLabel("Label24", 7000, 660, 3420, 200).setFontSize(7.5);
    pf.onBeforePrint = [this] { reportframe::formatPageFooter(*this); };
}

void ARBudgetRules::reportStart()
{
    reportframe::startReport(*this, runSession());
    // The center comes first in the sort for the grouping, the account second for the order within
    // a center.
    setDataSource(yearDatabase(),
        "SELECT *  from [BudgetRules] order by [budgetrules].[Ccenterno], [Budgetrules].[accnumber]");
    // The headings but "C- Flags - V", which keeps its English text.
    reportframe::loadCaptions(*this, "HF064001",
        {"Label1", "Label27", "LblCo", "lblAccount", "lblDescription", "lblGroups", "lblType", "lblConstant",
            "lblBaseAccount", "lblSubject", "Label29", "Label30", "Label31", "Label28"},
        runSession());
}

void ARBudgetRules::groupHeader1Format()
{
    // A center without a name gets a single space, so the report goes on with a blank name.
    field("Field1").text = BudgetRulesModel::centerNameIn(yearDatabase(), text("CcenterNo")).value_or(QStringLiteral(" "));
    groupHeader(0).keepWithFirstDetail = true;
    // The shading starts afresh with each center, whatever the number of rows in the one before.
    m_rowCounter = 0;
}

void ARBudgetRules::detailFormat()
{
    // The counter is passed on before it is raised: the first row of a center is shaded as row 0,
    // the second as row 1.
    reportframe::shade(detail(), m_rowCounter, runSession().rptGreenBar);
    ++m_rowCounter;
    // Replaces the bound text; the raw id is taken from the data column, not from the field being
    // overwritten.
    field("txtSubjectId").text = BudgetRulesModel::subjectText(text("SubjectId"));
    // A backslash parts the center from the account: center 100 "Sales" with account 4000 "Travel"
    // gives "100 Sales\4000 Travel".
    addTocEntry(
        field("txtCcenterNo").text + ' ' + field("Field1").text + '\\' + text("AccNumber") + ' ' + text("AccName"));
}

void ARBudgetRules::toolbarClick(const QString& toolCaption)
{
    // Without finished pages there is nothing to export, and the click is ignored.
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv

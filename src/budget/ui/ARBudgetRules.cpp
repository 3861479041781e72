#include "budget/ui/ARBudgetRules.h"

#include "budget/BudgetRulesModel.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/report/DateText.h"
#include "common/InterfaceTexts.h"
#include "platform/report/frmExport.h"

namespace orv {

using report::BackStyle;

namespace {

// The colour of a colour number in decimal digits (red in the low byte); light green when the
// text is no colour number.
QColor colourOf(const QString& number)
{
    bool ok = false;
    qint64 n = number.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF) n = 0x80FF80;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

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
    static ARBudgetRules* r = new ARBudgetRules;
    return *r;
}

void ARBudgetRules::buildLayout()
{
    caption = QStringLiteral("Budget Rules");
    pageSetup.paper = QPageSize::Letter;
    pageSetup.orientation = QPageLayout::Portrait;
    pageSetup.leftMargin = pageSetup.rightMargin = 720;
    pageSetup.topMargin = pageSetup.bottomMargin = 720;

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
    ph.onFormat = [this] { pageHeaderFormat(); };

    report::Section& gh = addGroup("GroupHeader1", "GroupFooter1", "CcenterNo");
    gh.height = 330;
    gh.addLabel("Label28", 0, 30, 1260, 270, "Cost center:").setBold();
    gh.addField("txtCcenterNo", 1320, 30, 900, 270, "CcenterNo").setBold();
    gh.addField("Field1", 2280, 30, 4320, 270).setBold();
    gh.onFormat = [this] { groupHeader1Format(); };
    groupFooter(0).height = 120;

    report::Section& d = detail();
    d.height = 270;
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
    pf.onBeforePrint = [this] { label("Label21").caption = "Page " + QString(' ') + QString::number(pageNumber()); };
}

void ARBudgetRules::reportStart()
{
    const Session& s = session();
    addTool("Export");
    label("Label24").caption = "Generated at: " + report::generalDateText(desktop().now());
    label("Label23").caption = s.openFiscalYear + s.fyStatus;
    setDataSource(s.appPath + s.fyDatabaseFile,
        "SELECT *  from [BudgetRules] order by [budgetrules].[Ccenterno], [Budgetrules].[accnumber]");
    if (s.language == 1 && loadFormTexts("HF064001") == 0) setReportCaptions();
}

void ARBudgetRules::setReportCaptions()
{
    const QStringList& t = session().formTexts;
    auto text = [&](int i, auto apply) {
        if (i < t.size() && !t[i].isEmpty()) apply(t[i]);
    };
    text(0, [&](const QString& v) { caption = v; });
    text(1, [&](const QString& v) { label("Label1").caption = v; });
    text(2, [&](const QString& v) { label("Label27").caption = v; });
    text(3, [&](const QString& v) { label("LblCo").caption = v; });
    // The headings but "C- Flags - V", which keeps its English text.
    static const char* const headings[]
        = {"lblAccount", "lblDescription", "lblGroups", "lblType", "lblConstant", "lblBaseAccount", "lblSubject"};
    for (int i = 0; i < 7; ++i) text(4 + i, [&](const QString& v) { label(headings[i]).caption = v; });
    text(11, [&](const QString& v) { label("Label29").caption = v; });
    text(12, [&](const QString& v) { label("Label30").caption = v; });
    text(13, [&](const QString& v) { label("Label31").caption = v; });
    text(14, [&](const QString& v) { label("Label28").caption = v; });
}

void ARBudgetRules::pageHeaderFormat()
{
    Session& s = session();
    if (!fileExists(s.appPath + s.logoFile)) s.logoFile = QStringLiteral(" ");
    report::Image& logo = image("Image2");
    report::Label& co = label("LblCo");
    if (s.logoFile == QStringLiteral(" ")) {
        logo.visible = false;
        logo.picture = QImage();
        co.left = 7534;
    } else {
        co.left = 6720;
        logo.visible = logo.load(s.appPath + s.logoFile);
    }
    label("Label26").caption = s.companyName;
}

void ARBudgetRules::groupHeader1Format()
{
    field("Field1").text = BudgetRulesModel::centerName(text("CcenterNo")).value_or(QStringLiteral(" "));
    groupHeader(0).keepWithFirstDetail = true;
    m_rowCounter = 0;
}

void ARBudgetRules::detailFormat()
{
    report::Section& d = detail();
    d.backStyle = BackStyle::Opaque;
    d.backColor = m_rowCounter % 2 != 0 ? colourOf(session().rptGreenBar) : QColor(Qt::white);
    ++m_rowCounter;
    field("txtSubjectId").text = BudgetRulesModel::subjectText(text("SubjectId"));
    addTocEntry(
        field("txtCcenterNo").text + ' ' + field("Field1").text + '\\' + text("AccNumber") + ' ' + text("AccName"));
}

void ARBudgetRules::toolbarClick(const QString& toolCaption)
{
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv

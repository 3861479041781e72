/*
 * Lays out and fills a landscape list of one company's contracts under three nested group headers.
 * buildLayout makes the sections and hangs the format steps on them, and reportStart then gives
 * the query, whose sort leads with the key of the outer group. While the report runs,
 * groupHeaderFormat keeps the code and name of its level in m_code and m_name, and detailFormat
 * reads them back for the table of contents, so a header has to be formatted before the contracts
 * under it. Which level stands at which depth is decided in levelAt alone.
 */
#include "contracts/ui/ContractListReport.h"

#include "contracts/ContractRecord.h"
#include "contracts/ContractLists.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/ReportFrame.h"
#include "platform/Desktop.h"
#include "platform/report/DateText.h"
#include "platform/report/frmExport.h"

namespace orv {

using report::BackStyle;

namespace {

const char* const Title = "Contracts by Cost Center, Account and Supplier  ";
const char* const NoticeLine = "Orvanta - contract list for internal use";

// One field of a contract with its caption. The caption goes to the page header and the field to
// the detail section, so their left edges are given apart and need not agree.
struct Column {
    const char* caption;
    const char* captionName;
    int captionLeft;
    const char* field;
    const char* fieldName;
    int left;
    int width;
    int align; // 0 left, 1 centre, 2 right
    const char* format;
    bool captionCentred = false; // the caption is centred in its own box, which starts at captionLeft
};
// Line 1, then line 2 of a contract; captions above their fields.
const Column Line1[5] = {
    {"Contract #", "lblContract", 0, "Ctcontractno", "txtContract", 0, 1600, 0, ""},
    {"Start", "lblStart", 1620, "ctdatestarts", "txtStart", 1620, 880, 0, ""},
    {"End", "lblEnd", 2520, "ctdateexpires", "txtEnd", 2520, 880, 0, ""},
    {"Cancel", "lblCancel", 3420, "ctdatecancelled", "txtCancel", 3420, 980, 0, ""},
    {"Adjust", "lblAdjust", 4410, "ctdatecorrection", "txtAdjust", 4410, 980, 0, ""},
};
const Column Line2[12] = {
    {"Amount B$", "lblAmount", 1620, "ctamountrevised", "txtAmount", 1350, 1440, 2, "#,##0.00"},
    {"Index", "lblIndex", 3150, "ctecoindex", "txtIndex", 3150, 900, 1, ""},
    {"Cycle", "lblCorrectionCycle", 4140, "ctcorrectioncycle", "txtCorrectionCycle", 4140, 540, 1, ""},
    {"Perc %", "lblPerc", 5130, "ctcorrectionPerc", "txtPerc", 4770, 900, 2, "", true},
    {"Subject", "lblSubject", 5940, "ctsubject", "txtSubject", 5940, 900, 1, ""},
    {"Cycle", "lblPaymentCycle", 6840, "ctpaymentmode", "txtPaymentCycle", 6930, 450, 2, ""},
    {"Mo", "lblMo", 7560, "ctFirstMoPay", "txtMo", 7560, 450, 2, ""},
    {"Renew", "lblRenew", 8100, "ctrenewflag", "txtRenew", 8190, 720, 0, ""},
    {"share %", "lblShare", 9000, "ctCostcentershare", "txtShare", 9000, 990, 2, "#,##0.00"},
    {"CFY", "lblCFY", 10080, "ctincurrentfy", "txtCFY", 10080, 810, 0, ""},
    {"RFY", "lblRFY", 10980, "ctinrevisedfy", "txtRFY", 10980, 810, 0, ""},
    {"NFY", "lblNFY", 11880, "ctinnextfy", "txtNFY", 11880, 810, 0, ""},
};

int alignmentOf(int align)
{
    switch (align) {
    case 1: return Qt::AlignHCenter | Qt::AlignVCenter;
    case 2: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A subject id printed as "0000-000".
QString subjectText(const QString& stored)
{
    const QString t = stored.trimmed();
    // The text is reformatted when it holds one to seven digits and nothing else; otherwise it is
    // printed as stored, blanks included. For example "12345" is padded to "0012345" and printed
    // as "0012-345".
    bool digits = !t.isEmpty() && t.size() <= 7;
    for (QChar c : t) digits = digits && c.isDigit();
    if (!digits) return stored;
    const QString padded = t.rightJustified(7, '0');
    return padded.left(4) + '-' + padded.mid(4);
}

// A stored value that isYes does not accept, an empty one included, prints as False.
QString flagText(const QString& stored) { return isYes(stored) ? QStringLiteral("true") : QStringLiteral("False"); }

} // namespace

ContractListReport::ContractListReport(Grouping grouping) : m_grouping(grouping) { caption = QStringLiteral("Contracts"); }

// Turns the depth of a group (0 outermost, 2 innermost) into what it groups by. The depth indexes
// the tables unchecked, so it must be 0..2. With BySupplier, depth 1 is the cost center.
ContractListReport::Level ContractListReport::levelAt(int group) const
{
    static const Level byAccount[3] = {Level::Center, Level::Account, Level::Supplier};
    static const Level bySupplier[3] = {Level::Supplier, Level::Center, Level::Account};
    return m_grouping == Grouping::ByAccount ? byAccount[group] : bySupplier[group];
}

void ContractListReport::buildLayout()
{
    caption = QStringLiteral("Contracts");
    pageSetup.paper = QPageSize::Letter;
    pageSetup.orientation = QPageLayout::Landscape;
    pageSetup.leftMargin = pageSetup.rightMargin = pageSetup.topMargin = pageSetup.bottomMargin = 1440;
    printWidth = 0;

    // page header
    report::Section& ph = pageHeader();
    ph.height = 1620;
    ph.backStyle = BackStyle::Opaque;
    ph.backColor = QColor(192, 192, 192);
    auto& title = ph.addLabel("lblTitle", 0, 0, 8600, 420, QString::fromLatin1(Title));
    title.setFontSize(14.5);
    title.setBold();
    ph.addLine("Line1", 0, 450, 8640, 450);
    auto& box = ph.addShape("Shape1", 8640, 90, 3960, 810);
    box.backStyle = BackStyle::Opaque;
    box.backColor = QColor(255, 255, 128);
    auto& company = ph.addLabel("lblCompanyName", 8640, 360, 3960, 420);
    company.setFontSize(14.5);
    company.setBold();
    company.alignment = Qt::AlignCenter;
    ph.addImage("Image1", 7830, 90, 810, 810);
    ph.addLabel("lblCompany", 6750, 540, 1000, 270, "Company");
    ph.addLabel("lblFiscalYear", 4320, 540, 1400, 270, "Fiscal year:");
    auto& year = ph.addLabel("lblYear", 5760, 540, 900, 270);
    year.setBold();
    // Places the caption of one column. A centred column gives its caption the box of the field
    // itself; another caption starts at captionLeft and runs to the right edge of the field, but
    // is at least 700 wide. "Amount B$" gets 1350 + 1440 - 1620 = 1170, while "Perc %" would get
    // 4770 + 900 - 5130 = 540 and is widened to 700.
    auto headerCaption = [&](const Column& c, int top) {
        const bool centred = c.align == 1;
        auto& l = ph.addLabel(QString::fromLatin1(c.captionName), centred ? c.left : c.captionLeft, top,
            centred ? c.width : qMax(700, c.left + c.width - c.captionLeft), 270, QString::fromLatin1(c.caption));
        l.setBold();
        if (centred || c.captionCentred) l.alignment = alignmentOf(1);
    };
    for (const Column& c : Line1) headerCaption(c, 1000);
    for (const Column& c : Line2) headerCaption(c, 1300);
    ph.onFormat = [this] {
        reportframe::formatLetterhead(*this, {"Image1", "lblCompany", "lblCompanyName", 6750, 7560}, runSession());
    };

    // group headers: outer to inner
    static const char* const keyField[3] = {"ctcostcenter", "ctaccount", "ctvendor"};
    // Indexed by the number of a Level, as keyField, m_code and m_name are: Center 0, Account 1,
    // Supplier 2. A new order of the enum needs the same order here.
    static const char* const levelCaption[3] = {"Cost Center:", "Account: ", "Supplier:"};
    const int heights[3] = {300, 270, m_grouping == Grouping::ByAccount ? 270 : 285};
    // The groups are added from the outside in, and their controls are numbered by depth from 1,
    // not by level; groupHeaderFormat finds lblName1 to lblName3 by the same numbering.
    for (int g = 0; g < 3; ++g) {
        const int level = int(levelAt(g));
        report::Section& gh = addGroup(QString("GroupHeader%1").arg(g + 1), QString("GroupFooter%1").arg(g + 1),
            QString::fromLatin1(keyField[level]));
        gh.height = heights[g];
        gh.backStyle = BackStyle::Opaque;
        gh.backColor = QColor(255, 255, 192);
        gh.addLabel(QString("lblLevel%1").arg(g + 1), 1440, 0, 1400, heights[g], QString::fromLatin1(levelCaption[level]))
            .setBold();
        gh.addField(QString("txtCode%1").arg(g + 1), 2880, 0, 1800, heights[g], QString::fromLatin1(keyField[level]))
            .setBold();
        gh.addLabel(QString("lblName%1").arg(g + 1), 4770, 0, 5310, heights[g]).setBold();
        // A page never ends with a header: each stays with the first contract it heads.
        gh.keepWithFirstDetail = true;
        gh.onFormat = [this, g] { groupHeaderFormat(g); };
        // Only the innermost footer has a height, which leaves a thin gap after its last contract;
        // the two outer footers take no room.
        groupFooter(g).height = g == 2 ? 15 : 0;
    }

    // detail: two lines per contract
    report::Section& d = detail();
    d.height = 570;
    // Binds one field of the detail to its database column. Formats and number flags are set here,
    // while the subject and the yes/no flags get their printed words later, in detailFormat and
    // detailBeforePrint.
    auto detailField = [&](const Column& c, int top) {
        auto& f = d.addField(QString::fromLatin1(c.fieldName), c.left, top, c.width, 270, QString::fromLatin1(c.field));
        f.alignment = alignmentOf(c.align);
        f.outputFormat = QString::fromLatin1(c.format);
        f.currency = QLatin1String(c.field) == QLatin1String("ctamountrevised");
        // the correction and payment cycles are counts of months, stored as text
        f.numeric = QLatin1String(c.field) == QLatin1String("ctcorrectioncycle") ||
                    QLatin1String(c.field) == QLatin1String("ctpaymentmode");
    };
    for (const Column& c : Line1) detailField(c, 0);
    for (const Column& c : Line2) detailField(c, 300);
    d.onFormat = [this] { detailFormat(); };
    d.onBeforePrint = [this] { detailBeforePrint(); };

    // page footer
    report::Section& pf = pageFooter();
    pf.height = 345;
    pf.backStyle = BackStyle::Opaque;
    pf.backColor = QColor(224, 224, 224);
    pf.addLabel("lblPage", 5850, 0, 1500, 180, "Page").setFontSize(8.5);
    pf.addLabel("lblGenerated", 8540, 0, 4000, 180).setFontSize(8.5);
    pf.addLabel("lblNotice", 8540, 180, 4000, 165, QString::fromLatin1(NoticeLine)).setFontSize(8.5);
    pf.onBeforePrint = [this] { pageFooterBeforePrint(); };
}

void ContractListReport::reportStart()
{
    const Session& s = runSession();
    addTool(QStringLiteral("Export"));
    label("lblGenerated").caption = QStringLiteral("Generated at: ") + report::generalDateText(desktop().now());
    label("lblYear").caption = s.openFiscalYear + s.fyStatus;
    // The rows of a group have to come one after the other, since a header belongs to a run of
    // equal keys. By account, the sort therefore names the three group keys from the outside in
    // and orders the contracts of one supplier by number.
    const QString order = m_grouping == Grouping::ByAccount
        ? QStringLiteral("order by ctcostcenter,ctaccount,ctvendor,ctcontractno")
        : QStringLiteral("order by ctvendor,ctcontractno,ctcostcenter,ctaccount");
    // The fields and group keys are bound by column name, so the query takes the whole row. The
    // company number goes in as a parameter.
    setDataSource(s.appPath + s.companyDatabaseFile, "SELECT * From contracts WHERE ctcompany=? " + order,
        {s.companyNumber});
    // The report object is kept for the whole run of the program, so the count of an earlier
    // printing is dropped here.
    m_lineCounter = 0;
}

// Reads the code of the group from the current contract and looks its name up: suppliers in the
// company database, cost centers and accounts in the fiscal year database. Both are kept by level,
// not by depth, which lets detailFormat use them under either grouping.
void ContractListReport::groupHeaderFormat(int group)
{
    const Level level = levelAt(group);
    const int l = int(level);
    std::optional<QString> name;
    // The files of the session the run took, each opened for its one read.
    const Session& s = runSession();
    try {
        if (level == Level::Supplier) {
            m_code[l] = text("ctvendor");
            name = vendorNameIn(s.appPath + s.companyDatabaseFile, m_code[l]);
        } else if (level == Level::Center) {
            m_code[l] = text("ctcostcenter");
            name = costCenterNameIn(s.appPath + s.fyDatabaseFile, m_code[l]);
        } else {
            m_code[l] = text("ctaccount");
            // An account is named within its cost center, so the center of the same contract goes
            // into the lookup.
            name = accountNameIn(s.appPath + s.fyDatabaseFile, text("ctcostcenter"), m_code[l]);
        }
    } catch (const DbError&) {
        // A failed lookup does not stop the report: the code was stored before the lookup began,
        // and the header prints it with a blank name, as it does for a code that has no name.
        name.reset();
    }
    m_name[l] = name.value_or(QStringLiteral(" "));
    label(QString("lblName%1").arg(group + 1)).caption = m_name[l];
    if (group == 0) m_lineCounter = 0;
}

void ContractListReport::detailFormat()
{
    reportframe::shade(detail(), m_lineCounter, runSession().rptGreenBar);
    ++m_lineCounter;
    field("txtSubject").text = subjectText(text("ctsubject"));
    QStringList levels;
    // Builds the path of the contract in the table of contents from the outside in, as "code name"
    // three times with backslashes between. The parts come from the headers formatted last, which
    // are the ones this contract stands under.
    for (int g = 0; g < 3; ++g) {
        const int l = int(levelAt(g));
        levels << m_code[l] + ' ' + m_name[l];
    }
    addTocEntry(levels.join('\\'));
}

void ContractListReport::detailBeforePrint()
{
    field("txtRenew").text = flagText(text("ctrenewflag"));
    field("txtCFY").text = flagText(text("ctincurrentfy"));
    field("txtRFY").text = flagText(text("ctinrevisedfy"));
    field("txtNFY").text = flagText(text("ctinnextfy"));
}

void ContractListReport::pageFooterBeforePrint()
{
    label("lblPage").caption = QStringLiteral("Page ") + ' ' + QString::number(pageNumber());
}

void ContractListReport::toolbarClick(const QString& toolCaption)
{
    // Before a page exists there is nothing to export and the click does nothing, as with a tool
    // of another caption.
    if (toolCaption == QStringLiteral("Export") && pageCount() > 0) frmExport::openFor(pages());
}

} // namespace orv

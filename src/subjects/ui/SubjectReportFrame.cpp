/*
 * Lays out the parts of the page that the subject reports have in common, in twips, and fills the
 * letterhead when a page header is formatted. The controls get their names in buildFrame, and
 * formatPageHeader hands some of those names on, so a renamed control has to be renamed in both
 * places.
 */
#include "subjects/ui/SubjectReportFrame.h"

#include "organisation/ui/ReportFrame.h"

namespace orv::subjectreport {

using report::BackStyle;

void buildFrame(report::Report& r, int headerHeight)
{
    r.pageSetup.paper = QPageSize::Letter;
    r.pageSetup.orientation = QPageLayout::Landscape;
    // 1440 twips are one inch, so the 11-inch side leaves 12960 between the margins; the company
    // box ends at 8640 + 3960 = 12600 and so fits.
    r.pageSetup.leftMargin = r.pageSetup.rightMargin = r.pageSetup.topMargin = r.pageSetup.bottomMargin = 1440;

    report::Section& ph = r.pageHeader();
    ph.height = headerHeight;
    ph.backStyle = BackStyle::Opaque;
    ph.backColor = QColor(192, 192, 192);
    auto& title = ph.addLabel(QStringLiteral("Label25"), 0, 0, 4000, 400, QStringLiteral("Subjects"));
    title.setFontSize(14.5);
    title.setBold();
    auto& box = ph.addShape(QStringLiteral("Shape1"), 8640, 90, 3960, 810);
    box.backStyle = BackStyle::Opaque;
    box.backColor = QColor(255, 255, 128);
    auto& company = ph.addLabel(QStringLiteral("Label26"), 8700, 360, 3840, 400);
    company.setFontSize(14.5);
    company.setBold();
    company.alignment = Qt::AlignCenter;
    ph.addImage(QStringLiteral("Image2"), 7830, 90, 810, 810);
    auto& co = ph.addLabel(QStringLiteral("LblCo"), 7540, 540, 1000, 270, QStringLiteral("Company"));
    co.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    ph.addLabel(QStringLiteral("Label27"), 4320, 540, 1400, 270, QStringLiteral("Fiscal year:"));
    ph.addLabel(QStringLiteral("Label23"), 5760, 540, 1000, 270).setBold();

    report::Section& pf = r.pageFooter();
    pf.height = 390;
    pf.backStyle = BackStyle::Opaque;
    pf.backColor = QColor(224, 224, 224);
    pf.addLabel(QStringLiteral("Label21"), 5850, 0, 1350, 180, QStringLiteral("Page")).setFontSize(8.5);
    pf.addLabel(QStringLiteral("Label24"), 8540, 0, 4000, 180).setFontSize(8.5);
    pf.addLabel(QStringLiteral("Label28"), 8540, 180, 4000, 180,
                QStringLiteral("Orvanta - confidential budget information"))
        .setFontSize(8.5);
}

void formatPageHeader(report::Report& r, Session& s)
{
    // LblCo stands at 6730 beside a logo and at 7540 without one; 6730 + 1000 = 7730 stays clear
    // of the image, which starts at 7830.
    reportframe::formatLetterhead(r, {"Image2", "LblCo", "Label26", 6730, 7540}, s);
}

QString printedId(const QString& id)
{
    const QString t = id.trimmed();
    // "1234567" becomes "1234-567"; an id of another length comes back trimmed but without a dash.
    return t.size() == 7 ? t.left(4) + '-' + t.mid(4) : t;
}

} // namespace orv::subjectreport

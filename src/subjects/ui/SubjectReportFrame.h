#pragma once
#include "data/Session.h"
#include "platform/report/Report.h"

namespace orv::subjectreport {

// The frame the subject reports share: letter paper in landscape with one-inch margins; a page
// header with the title (Label25), the company name in a filled box at the right (Label26 in
// Shape1), the logo left of it (Image2) and the caption "Company" left of the logo (LblCo),
// the caption "Fiscal year:" (Label27) with the open year and its status (Label23); a page
// footer with the page text (Label21), the generation stamp (Label24) and a notice line.
void buildFrame(report::Report& r, int headerHeight);
// Page header: the logo and the company name (reportframe::formatLetterhead), "Company" moving
// 810 twips to the right when there is no logo. From the session the report's run took.
void formatPageHeader(report::Report& r, Session& s);
// A subject id as the reports print it: "0000-000".
QString printedId(const QString& id);

} // namespace orv::subjectreport

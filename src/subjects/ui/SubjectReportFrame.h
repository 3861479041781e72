#pragma once
#include "platform/report/Report.h"

#include <QColor>

namespace orv::subjectreport {

// The frame the subject reports share: letter paper in landscape with one-inch margins; a page
// header with the title (Label25), the company name in a filled box at the right (Label26 in
// Shape1), the logo left of it (Image2) and the caption "Company" left of the logo (LblCo),
// the caption "Fiscal year:" (Label27) with the open year and its status (Label23); a page
// footer with the page text (Label21), the generation stamp (Label24) and a notice line.
void buildFrame(report::Report& r, int headerHeight);
// Report start: the generation stamp and the fiscal-year text.
void startFrame(report::Report& r);
// Page header: the logo (or none, which blanks the session's logo file for the run and moves
// "Company" 810 twips to the right) and the company name.
void formatPageHeader(report::Report& r);
// Page footer: "Page", two blanks and the page number.
void formatPageFooter(report::Report& r);
// The colour of a colour number in decimal digits (blue in the high byte); light green when
// the text is no colour.
QColor colorOf(const QString& colorNumber);
// Shades a detail band by a line counter: odd lines take rptGreenBar, even ones opaque white.
void shade(report::Section& detail, int lineCounter);
// A subject id as the reports print it: "0000-000".
QString printedId(const QString& id);

} // namespace orv::subjectreport

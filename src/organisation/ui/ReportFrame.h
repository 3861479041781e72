#pragma once
#include "data/Session.h"
#include "platform/report/Report.h"

#include <QColor>
#include <QStringList>

namespace orv::reportframe {

// What the company's reports do alike around their bands: the paper, the start stamps, the captions of the second language, the logo and company name of the page
// header, the page text of the footer and the shading of alternate detail lines.

// Letter paper in the given orientation with half-inch margins.
void useLetter(report::Report& r, QPageLayout::Orientation orientation);

// Report start: the "Export" tool, the generation stamp in Label24 and the open year with its
// status in Label23.
void startReport(report::Report& r);
// The same from a copy of the session a report's run took (its layout may run on a worker thread).
void startReport(report::Report& r, const Session& s);

// In the second language the captions of the block under formTextsKey: element 0 is the
// report's caption, element k the caption of labels[k - 1] (an empty name: the element is not
// used); an element the block lacks or leaves empty keeps the English caption.
void loadCaptions(report::Report& r, const QString& formTextsKey, const QStringList& labels);
// The same from a copy of the session a report's run took: the block is loaded into the copy.
void loadCaptions(report::Report& r, const QString& formTextsKey, const QStringList& labels, Session& s);

// The logo and the company name of a page header, and where the caption "Company" stands
// with the logo shown and without it (moved right into the logo's place).
struct Letterhead {
    QString logo;
    QString companyCaption;
    QString companyName;
    int captionLeftWithLogo;
    int captionLeftWithoutLogo;
};
// The logo from the session's logo file, or none (a logo file that is not there is blanked in
// the session for the run), and the caption "Company" placed beside it.
void placeLogo(report::Report& r, const Letterhead& names);
// The same from a copy of the session a report's run took (its layout may run on a worker thread).
void placeLogo(report::Report& r, const Letterhead& names, Session& s);
// Page header: the logo (placeLogo) and the company name.
void formatLetterhead(report::Report& r, const Letterhead& names);
// The same from a copy of the session a report's run took.
void formatLetterhead(report::Report& r, const Letterhead& names, Session& s);

// Page footer: "Page", two blanks and the page number in Label21.
void formatPageFooter(report::Report& r);

// The colour of a colour number written in decimal digits (blue in the high byte, red in the
// low one); light green when the text is no colour number.
QColor colorOf(const QString& colorNumber);
// Shades a detail band by its line counter: odd lines take the session's rptGreenBar colour,
// even ones white; the band is opaque.
void shade(report::Section& detail, int lineCounter);
// The same with the colour of a copy of the session a report's run took.
void shade(report::Section& detail, int lineCounter, const QString& greenBar);

} // namespace orv::reportframe

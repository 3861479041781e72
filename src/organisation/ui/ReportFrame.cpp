/*
 * Fills the parts that reports share, finding labels and images by name and taking values from a
 * session. Each overload without a session argument passes session() to the fuller one, which does
 * the work, so a run can hand in its own copy instead. Two steps write to that session:
 * loadCaptions replaces formTexts and placeLogo may blank logoFile. formatLetterhead includes
 * placeLogo, and shade remembers its last colour per thread.
 */
#include "organisation/ui/ReportFrame.h"

#include "common/InterfaceTexts.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/report/DateText.h"

namespace orv::reportframe {

namespace {
// Red and blue bytes are equal here, so the value reads the same in either byte order.
constexpr int LightGreen = 0x80FF80;
}

void useLetter(report::Report& r, QPageLayout::Orientation orientation)
{
    r.pageSetup.paper = QPageSize::Letter;
    r.pageSetup.orientation = orientation;
    r.pageSetup.leftMargin = r.pageSetup.rightMargin = 720;
    r.pageSetup.topMargin = r.pageSetup.bottomMargin = 720;
}

void startReport(report::Report& r) { startReport(r, session()); }

void startReport(report::Report& r, const Session& s)
{
    r.addTool(QStringLiteral("Export"));
    r.label(QStringLiteral("Label24")).caption = QStringLiteral("Generated at: ") + report::generalDateText(desktop().now());
    r.label(QStringLiteral("Label23")).caption = s.openFiscalYear + s.fyStatus;
}

void loadCaptions(report::Report& r, const QString& formTextsKey, const QStringList& labels)
{
    loadCaptions(r, formTextsKey, labels, session());
}

void loadCaptions(report::Report& r, const QString& formTextsKey, const QStringList& labels, Session& s)
{
    // loadFormTexts refills s.formTexts and must return 0 before the texts are used; otherwise the
    // existing captions stay.
    if (s.language != 1 || loadFormTexts(formTextsKey, s.appPath, s.language, s.formTexts) != 0) return;
    const QStringList& t = s.formTexts;
    // The bound is <= because element 0 needs no label: with two labels, elements 0 to 2 are used.
    for (int k = 0; k < t.size() && k <= labels.size(); ++k) {
        if (t[k].isEmpty()) continue;
        if (k == 0)
            r.caption = t[k];
        else if (!labels[k - 1].isEmpty())
            r.label(labels[k - 1]).caption = t[k];
    }
}

void placeLogo(report::Report& r, const Letterhead& names) { placeLogo(r, names, session()); }

void placeLogo(report::Report& r, const Letterhead& names, Session& s)
{
    // A single blank is the mark for "no logo", tested below; it stays in s after the call.
    if (!fileExists(s.appPath + s.logoFile)) s.logoFile = QStringLiteral(" ");
    report::Image& logo = r.image(names.logo);
    report::Label& co = r.label(names.companyCaption);
    if (s.logoFile == QStringLiteral(" ")) {
        logo.visible = false;
        logo.picture = QImage();
        co.left = names.captionLeftWithoutLogo;
    } else {
        co.left = names.captionLeftWithLogo;
        // An existing file that fails to load leaves the logo hidden.
        logo.visible = logo.load(s.appPath + s.logoFile);
    }
}

void formatLetterhead(report::Report& r, const Letterhead& names) { formatLetterhead(r, names, session()); }

void formatLetterhead(report::Report& r, const Letterhead& names, Session& s)
{
    placeLogo(r, names, s);
    report::Label& company = r.label(names.companyName);
    company.caption = s.companyName;
    // A long company name takes a second line before its letters shrink.
    company.wordWrap = true;
}

void formatPageFooter(report::Report& r)
{
    r.label(QStringLiteral("Label21")).caption = QStringLiteral("Page ") + ' ' + QString::number(r.pageNumber());
}

QColor colorOf(const QString& colorNumber)
{
    bool ok = false;
    qint64 n = colorNumber.trimmed().toLongLong(&ok);
    // Only 0 to 0xFFFFFF fits three bytes: "65535" is 0x00FFFF, so red 255, green 255, blue 0.
    if (!ok || n < 0 || n > 0xFFFFFF) n = LightGreen;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

void shade(report::Section& detail, int lineCounter) { shade(detail, lineCounter, session().rptGreenBar); }

void shade(report::Section& detail, int lineCounter, const QString& greenBar)
{
    // a run shades line after line with the same setting: its colour is read once
    thread_local QString lastSetting;
    // One cache per thread, so layouts on worker threads share no state and need no lock.
    thread_local QColor lastColor;
    // Equal size and data pointer mean a shared string, which spares comparing the characters.
    const bool same = greenBar.size() == lastSetting.size() &&
                      (greenBar.constData() == lastSetting.constData() || greenBar == lastSetting);
    // On a thread's first call an empty setting would match the initial lastSetting; the invalid
    // colour forces the computation.
    if (!same || !lastColor.isValid()) {
        lastSetting = greenBar;
        lastColor = colorOf(greenBar);
    }
    detail.backStyle = report::BackStyle::Opaque;
    detail.backColor = lineCounter % 2 != 0 ? lastColor : QColor(Qt::white);
}

} // namespace orv::reportframe

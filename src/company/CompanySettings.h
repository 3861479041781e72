#pragma once
#include <QString>

namespace orv {

// One of the two date-format builders of a company's import files. The voucher-date builder
// keeps the number of characters in front of the day ("DD"), the movement-date builder the
// number in front of the month ("MM"). A format is changed only by clear() followed by the
// element and separator buttons; each element enters once, and "/" at most twice and never
// twice in a row.
class DateFormatBuilder {
public:
    enum class Tracks { Day, Month };
    explicit DateFormatBuilder(Tracks tracks) : m_tracks(tracks) {}

    // A format as loaded (design text, or the company's stored one) with its position and
    // separator count; the element buttons are disabled until clear().
    void load(const QString& text, int position, int sepCount);

    // The buttons; a press of a disabled button does nothing.
    void clear();
    void day();
    void month();
    void year2();
    void year4();
    void sep();

    const QString& text() const { return m_text; }
    int position() const { return m_position; }
    int sepCount() const { return m_sepCount; }
    bool dayEnabled() const { return m_day; }
    bool monthEnabled() const { return m_month; }
    bool year2Enabled() const { return m_year2; }
    bool year4Enabled() const { return m_year4; }
    bool sepEnabled() const { return m_sep; }

private:
    // Adds an element of length n; the position grows while the tracked element is not in yet.
    void append(const QString& element, bool isTracked);
    bool trackedPending() const { return m_tracks == Tracks::Day ? m_day : m_month; }

    Tracks m_tracks;
    QString m_text = "MM/DD/YY";
    int m_position = 0;
    int m_sepCount = 0;
    bool m_day = false, m_month = false, m_year2 = false, m_year4 = false, m_sep = false;
};

// The translation options of a company: the translation switch and the two exclusive rates.
// While translation is on exactly one rate is checked; switching it on picks the daily rate.
// Switching it off disables both rate boxes and keeps their values. A change runs its rule,
// which may change another box and run that box's rule; setting a box to its value runs nothing.
class TranslationOptions {
public:
    bool translation() const { return m_trans; }
    bool averageRate() const { return m_avg; }
    bool dailyRate() const { return m_daily; }
    bool ratesEnabled() const { return m_ratesEnabled; }
    void setTranslation(bool on);
    void setAverageRate(bool on);
    void setDailyRate(bool on);
    // The stored flags: Codailyrate and Coavgrate from the switch and the daily box.
    bool storedDailyRate() const { return m_trans && m_daily; }
    bool storedAverageRate() const { return m_trans && !m_daily; }

private:
    bool m_trans = false, m_avg = false, m_daily = false, m_ratesEnabled = false;
};

// A company number is exactly three digits.
bool isValidCompanyNumber(const QString& number);
// Keys the company-number box keeps: the digits.
bool acceptCompanyNumberChar(QChar c);
// The new company's name is typed in capitals: every lower-case letter (accented ones too, "í"
// as "Í") becomes its capital, anything else passes.
QChar companyNameChar(QChar c);

// The file name under which a company's logo is kept in the application folder:
// "logo" + company number + the picture's own suffix ("logo007.jpg"). A name of the company's
// own, so a copy never replaces a database file or another company's logo.
QString companyLogoFileName(const QString& companyNumber, const QString& picturePath);

// The filter of the logo dialog and its supported picture suffixes.
QString logoDialogFilter();

} // namespace orv

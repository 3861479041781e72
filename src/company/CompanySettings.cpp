/*
 * Holds the rules behind a company's settings: building a date format button by button, keeping
 * the translation rates exclusive, and checking or forming company numbers, names and logo file
 * names. The date builder's flags say which buttons may still act, and each element goes in
 * through append(), which also counts the tracked position.
 */
#include "company/CompanySettings.h"

#include <QFileInfo>

namespace orv {

void DateFormatBuilder::load(const QString& text, int position, int sepCount)
{
    m_text = text;
    m_position = position;
    m_sepCount = sepCount;
    m_day = m_month = m_year2 = m_year4 = m_sep = false;
}

void DateFormatBuilder::clear()
{
    m_day = m_month = m_year2 = m_year4 = true;
    // Keeps a format from starting with a separator.
    m_sep = false;
    m_position = 0;
    m_sepCount = 0;
    m_text.clear();
}

void DateFormatBuilder::append(const QString& element, bool isTracked)
{
    // With the day tracked, MM and / bring the position to 2 and then 3, and DD leaves it at 3.
    // The tracked element's own flag is still set at this point, hence the test of isTracked.
    if (!isTracked && trackedPending()) m_position += element.size();
    m_text += element;
}

void DateFormatBuilder::day()
{
    if (!m_day) return;
    append("DD", m_tracks == Tracks::Day);
    m_day = false;
    m_sep = true;
}

void DateFormatBuilder::month()
{
    if (!m_month) return;
    append("MM", m_tracks == Tracks::Month);
    m_month = false;
    m_sep = true;
}

void DateFormatBuilder::year2()
{
    if (!m_year2) return;
    append("YY", false);
    m_year2 = m_year4 = false;
    m_sep = true;
}

void DateFormatBuilder::year4()
{
    if (!m_year4) return;
    append("YYYY", false);
    m_year2 = m_year4 = false;
    m_sep = true;
}

void DateFormatBuilder::sep()
{
    if (!m_sep) return;
    // After two separators a press adds nothing, yet still disables the button until the next
    // element.
    if (m_sepCount < 2) {
        append("/", false);
        ++m_sepCount;
    }
    m_sep = false;
}

void TranslationOptions::setTranslation(bool on)
{
    if (m_trans == on) return;
    m_trans = on;
    m_ratesEnabled = on;
    if (on) {
        setDailyRate(true);
        setAverageRate(false);
    }
}

void TranslationOptions::setAverageRate(bool on)
{
    // This test ends the mutual calls: turning the average on turns the daily off, which asks for
    // the average on again and returns here.
    if (m_avg == on) return;
    m_avg = on;
    setDailyRate(!on);
}

void TranslationOptions::setDailyRate(bool on)
{
    if (m_daily == on) return;
    m_daily = on;
    setAverageRate(!on);
}

bool isValidCompanyNumber(const QString& number)
{
    if (number.size() != 3) return false;
    for (QChar c : number)
        if (!acceptCompanyNumberChar(c)) return false;
    return true;
}

// QChar::isDigit() would also accept the digits of other scripts.
bool acceptCompanyNumberChar(QChar c) { return c >= '0' && c <= '9'; }

QChar companyNameChar(QChar c) { return c.isLower() ? c.toUpper() : c; }

QString companyLogoFileName(const QString& companyNumber, const QString& picturePath)
{
    // The suffix is what follows the last dot: Sign.New.JPG for company 007 gives logo007.jpg, and
    // a name without a dot gives logo007.
    const QString suffix = QFileInfo(picturePath).suffix().toLower();
    return "logo" + companyNumber + (suffix.isEmpty() ? QString() : "." + suffix);
}

QString logoDialogFilter()
{
    // The dialog's four entries: all supported pictures, then each kind on its own.
    return "ALL SUPPORTED GRAPHIC FILES (*.BMP *.GIF *.JPG *.bmp *.gif *.jpg *.jpeg *.JPEG);;"
           "GRAPHICS INTERCHANGE FORMAT (*.GIF *.gif);;WINDOWS BITMAP FILES (*.BMP *.bmp);;"
           "JPEG FILE INTERCHANGE FORMAT (*.JPG *.jpg *.jpeg *.JPEG)";
}

} // namespace orv

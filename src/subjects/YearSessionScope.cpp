/*
 * Puts a given year's session in place of the current one while the object lives, and leaves it
 * alone when application path and database file already match.
 */
#include "subjects/YearSessionScope.h"

namespace orv::manual {

YearSessionScope::YearSessionScope(const Session& year) : m_swapped(!isOpen(year))
{
    if (!m_swapped) return;
    m_saved = session();
    session() = year;
}

YearSessionScope::~YearSessionScope()
{
    if (m_swapped) session() = m_saved;
}

bool YearSessionScope::isOpen(const Session& year)
{
    const Session& s = session();
    return s.appPath == year.appPath && s.fyDatabaseFile == year.fyDatabaseFile;
}

} // namespace orv::manual

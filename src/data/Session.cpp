#include "data/Session.h"

namespace orv {

Session& session()
{
    static Session s;
    return s;
}

void resetSession() { session() = Session{}; }

QString Session::companyDatabaseFileFor(const QString& fyDatabaseFile)
{
    return "dbct" + fyDatabaseFile.mid(1, 3) + ".mdb";
}

QString Session::fyDatabaseFileFor(const QString& fyFileName)
{
    return fyFileName.left(9) + ".mdb";
}

QString Session::nextYearOf(const QString& openFiscalYear)
{
    return QString::number(openFiscalYear.trimmed().toInt() + 1);
}

} // namespace orv

#pragma once
#include <QString>

namespace orv {

class Recordset;

// What a new center takes of the open year, as a run hands it: the field separator of the list
// file (a tab when empty), the number's length, the salary account and the country's currency.
struct CenterDefaults {
    QString fieldSeparator;
    int centerSize = 0;
    QString salaryAccount;
    QString countryCurrency;
};

// One line of the cost-center list file: the center number and name cut out of it, stored as
// a new working cost center with the default settings.
class clsCenter {
public:
    // Splits the line by session().fieldSeparator (a tab when none is set): field 1 is the
    // number, field 2 the name, further fields are ignored. A field that begins with a double
    // quote loses that quote and its last character.
    void delimitedString(const QString& line);
    // The same by the separator given (a tab when empty).
    void delimitedString(const QString& line, QString separator);

    // Adds the center to rs, a record set on table costcenter. status tells the outcome:
    // 1 the line is refused (the number is not exactly centerSize digits), 2 the row was
    // stored (true) or its number exists already (false). Other database errors pass to the
    // caller as DbError.
    bool StoreNewItem(Recordset& rs, int& status);
    // The same with the open year's values given (a run on a worker thread reads no session).
    bool StoreNewItem(Recordset& rs, int& status, const CenterDefaults& defaults);

    QString CostCenter() const { return m_number; }
    QString Cnome() const { return m_name; }

private:
    bool writeCenterFields(Recordset& rs, const CenterDefaults& defaults);
    QString extractField(int start, int end) const;

    QString m_sourceLine;
    QString m_number;
    QString m_name;
};

} // namespace orv

#pragma once
#include <QString>

namespace orv {

class Recordset;

// One line of the cost-center list file: the center number and name cut out of it, stored as
// a new working cost center with the default settings.
class clsCenter {
public:
    // Splits the line by session().fieldSeparator (a tab when none is set): field 1 is the
    // number, field 2 the name, further fields are ignored. A field that begins with a double
    // quote loses that quote and its last character.
    void delimitedString(const QString& line);

    // Adds the center to rs, a record set on table costcenter. status tells the outcome:
    // 1 the line is refused (the number is not exactly centerSize digits), 2 the row was
    // stored (true) or its number exists already (false). Other database errors pass to the
    // caller as DbError.
    bool StoreNewItem(Recordset& rs, int& status);

    QString CostCenter() const { return m_number; }
    QString Cnome() const { return m_name; }

private:
    bool writeCenterFields(Recordset& rs);
    QString extractField(int start, int end) const;

    QString m_sourceLine;
    QString m_number;
    QString m_name;
};

} // namespace orv

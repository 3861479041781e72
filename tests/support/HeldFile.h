#pragma once
// A file of the application folder held by another connection, as another program holding it
// with BEGIN EXCLUSIVE: nobody else reads or writes it while the object lives.
#include "data/Database.h"

#include <QString>

namespace orv::test {

class HeldFile {
public:
    // Held against readers and writers (BEGIN EXCLUSIVE), or against writers alone (BEGIN IMMEDIATE).
    explicit HeldFile(const QString& name, const char* begin = "BEGIN EXCLUSIVE") : m_db(Database::openApp(name))
    {
        m_db.exec(begin);
    }
    ~HeldFile() { m_db.exec("ROLLBACK"); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    Database m_db;
};

} // namespace orv::test

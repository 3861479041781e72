#pragma once
#include <QString>
#include <memory>

namespace orv {

// The in-use lock of a company: a file ".company<number>.lock" in the application folder that
// one run of the program holds with a lock of the operating system. The system releases the
// lock with the process however it ends (a crash, a power cut, a kill), so a company left
// marked in use by a run that died is free again, while a company that a living run has open,
// on this computer or on any other one sharing the folder, stays refused. The in-use mark of
// the company list only shows what the locks decide.
//
// A run keeps the lock of the company it has open; it is released when the run opens another
// company, when the run ends, or by releaseKept().
class CompanyLock {
public:
    CompanyLock() = default;

    // Takes the lock of a company in session().appPath. The lock this run keeps already is
    // shared, not taken twice. Not held when another run holds it. Throws std::runtime_error
    // when the lock file can not be made or locked.
    static CompanyLock take(const QString& companyNumber);
    // The same in the application folder appPath (for a run that reads no session).
    static CompanyLock take(const QString& appPath, const QString& companyNumber);

    bool held() const { return bool(m_handle); }

    // Keeps this lock as the lock of the company the run has open, in place of (and
    // releasing) the one kept so far.
    void keep() const;

    // Releases the lock the run keeps when it is the given company's.
    static void releaseKept(const QString& companyNumber);

    // ".company001.lock"
    static QString fileName(const QString& companyNumber);

    struct Handle;

private:
    std::shared_ptr<Handle> m_handle;
};

} // namespace orv

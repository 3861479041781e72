#pragma once
#include <QObject>

class QLineEdit;

namespace orv {

// Applies a typed-key filter of common/KeyFilter.h to a line edit through the shared typed-key
// filter: the eight-letter filter of user IDs and passwords, or the length filter of user names.
// Keys that only move or confirm (Tab, Return, Escape, arrows, Delete) and shortcuts (select all,
// copy, cut, undo) pass untouched; text pasted into an eight-letter field is filtered and cut as
// typed text is, which this object (the field's paste filter) sees to.
class KeyFilterEdit : public QObject {
    Q_OBJECT
public:
    enum class Kind { EightLetters, UserName };

    // Installs the filter on the field; the filter is owned by the field.
    static void install(QLineEdit* field, Kind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyFilterEdit(QLineEdit* field);
};

} // namespace orv

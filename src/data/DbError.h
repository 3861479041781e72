#pragma once
#include <QString>
#include <stdexcept>

namespace orv {

// An error of the database engine: its number, its text and the step that failed.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& text, const QString& context = {})
        : std::runtime_error((context.isEmpty() ? text : context + ": " + text).toStdString()),
          m_code(code), m_text(text), m_context(context) {}
    int code() const { return m_code; }
    const QString& text() const { return m_text; }
    const QString& context() const { return m_context; }
    // "<number> - <description>", the form in which trapped errors are shown.
    QString numberAndText() const { return QString::number(m_code) + " - " + m_text; }

private:
    int m_code;
    QString m_text;
    QString m_context;
};

} // namespace orv

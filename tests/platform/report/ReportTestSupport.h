#pragma once
#include "platform/report/Report.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv::test {

// A layout put together by the test: its design, report start and end as functions.
class TestReport : public report::Report {
public:
    std::function<void(TestReport&)> layout;
    std::function<void(TestReport&)> start;
    std::function<void(TestReport&)> end;
    QStringList toolClicks;

    void toolbarClick(const QString& caption) override { toolClicks << caption; }

protected:
    void buildLayout() override
    {
        if (layout) layout(*this);
    }
    void reportStart() override
    {
        if (start) start(*this);
    }
    void reportEnd() override
    {
        if (end) end(*this);
    }
};

// The texts printed by controls of one name on a page, top to bottom.
inline QStringList textsOf(const report::Page& page, const QString& name)
{
    QStringList out;
    for (const report::PageItem& it : page.items)
        if (it.type == report::PageItem::Type::Text && it.name == name) out << it.text;
    return out;
}

// Every text of a page, in the order placed.
inline QStringList allTexts(const report::Page& page)
{
    QStringList out;
    for (const report::PageItem& it : page.items)
        if (it.type == report::PageItem::Type::Text && !it.text.isEmpty()) out << it.text;
    return out;
}

inline std::optional<report::PageItem> itemNamed(const report::Page& page, const QString& name)
{
    for (const report::PageItem& it : page.items)
        if (it.name == name) return it;
    return std::nullopt;
}

// Runs a reader program and returns what it writes (stdout), or a marker when it cannot run.
inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000)) return QStringLiteral("<%1 did not run>").arg(program);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The Python that has openpyxl (the system one; a user's own Python may lack it).
inline QString python()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
}

} // namespace orv::test

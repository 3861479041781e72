#pragma once
#include "platform/report/Controls.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace orv::report {

// A band of a layout: its height, background, visibility, paging and controls, and the two
// events raised each time it is printed (Format first, then BeforePrint).
class Section {
public:
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
    enum class NewPage { None, Before, After, BeforeAfter };

    Section(Kind kind, const QString& name, int height = 0) : m_kind(kind), m_name(name), height(height) {}
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    // Events.
    std::function<void()> onFormat;
    std::function<void()> onBeforePrint;

    Label& addLabel(const QString& name, int left, int top, int width, int height, const QString& caption = {});
    Field& addField(const QString& name, int left, int top, int width, int height, const QString& dataField = {});
    Image& addImage(const QString& name, int left, int top, int width, int height);
    Line& addLine(const QString& name, int x1, int y1, int x2, int y2);
    Shape& addShape(const QString& name, int left, int top, int width, int height);
    Chart& addChart(const QString& name, int left, int top, int width, int height);
    SubReport& addSubReport(const QString& name, int left, int top, int width, int height);
    PageBreak& addPageBreak(const QString& name, int top);

    // A control by name (nullptr when there is none).
    Control* find(const QString& name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return m_controls; }

private:
    template <class T> T& add(std::unique_ptr<T> c)
    {
        T& ref = *c;
        m_controls.push_back(std::move(c));
        return ref;
    }
    Kind m_kind;
    QString m_name;
    std::vector<std::unique_ptr<Control>> m_controls;

public:
    int height = 0;
    bool visible = true;
    QColor backColor = Qt::white;
    BackStyle backStyle = BackStyle::Transparent;
    NewPage newPage = NewPage::None;

    // Group headers: the data field whose change starts a new group, and how the header keeps
    // with its group: on the page of the group's first detail line (with the headers of the
    // inner groups between them), and again on top of every further page the group runs on.
    QString dataField;
    bool keepWithFirstDetail = false;
    bool repeatOnEachPage = false;
};

} // namespace orv::report

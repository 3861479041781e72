/*
 * Builds the controls of a band and looks them up by name. The functions here make a control on
 * the heap and hand it to the add template, which keeps it in m_controls and returns a reference.
 * The band owns the control; the reference holds as long as the band lives, since a growing vector
 * moves the pointers and not the controls.
 */
#include "platform/report/Section.h"

namespace orv::report {

Label& Section::addLabel(const QString& name, int left, int top, int width, int height, const QString& caption)
{
    return add(std::make_unique<Label>(name, QRect(left, top, width, height), caption));
}

Field& Section::addField(const QString& name, int left, int top, int width, int height, const QString& dataField)
{
    return add(std::make_unique<Field>(name, QRect(left, top, width, height), dataField));
}

Image& Section::addImage(const QString& name, int left, int top, int width, int height)
{
    return add(std::make_unique<Image>(name, QRect(left, top, width, height)));
}

Line& Section::addLine(const QString& name, int x1, int y1, int x2, int y2)
{
    return add(std::make_unique<Line>(name, x1, y1, x2, y2));
}

Shape& Section::addShape(const QString& name, int left, int top, int width, int height)
{
    return add(std::make_unique<Shape>(name, QRect(left, top, width, height)));
}

Chart& Section::addChart(const QString& name, int left, int top, int width, int height)
{
    return add(std::make_unique<Chart>(name, QRect(left, top, width, height)));
}

SubReport& Section::addSubReport(const QString& name, int left, int top, int width, int height)
{
    return add(std::make_unique<SubReport>(name, QRect(left, top, width, height)));
}

PageBreak& Section::addPageBreak(const QString& name, int top) { return add(std::make_unique<PageBreak>(name, top)); }

// Goes through the controls in the order they were added, so of two with the same name the first
// added is found.
Control* Section::find(const QString& name) const
{
    for (const auto& c : m_controls)
        if (c->name() == name) return c.get();
    return nullptr;
}

} // namespace orv::report

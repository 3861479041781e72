#include "platform/ui/WindowService.h"

#include <QMainWindow>

namespace orv::ui {

namespace {

WindowService s_service;
bool s_registered = false;

} // namespace

void WindowService::registerMainWindow(QMainWindow* window, QMdiArea* area, Hooks hooks)
{
    s_service.m_window = window;
    s_service.m_area = area;
    s_service.m_hooks = std::move(hooks);
    s_registered = window != nullptr;
}

void WindowService::unregisterMainWindow(QMainWindow* window)
{
    if (!s_registered || s_service.m_window != window) return;
    s_service.m_window = nullptr;
    s_service.m_area = nullptr;
    s_service.m_hooks = Hooks{};
    s_registered = false;
}

WindowService* WindowService::instance() { return s_registered ? &s_service : nullptr; }

QWidget* WindowService::childWindow(const QString& name) const
{
    return m_hooks.childWindow ? m_hooks.childWindow(name) : nullptr;
}

QWidget* WindowService::showChildWindow(const QString& name, const std::function<QWidget*()>& create)
{
    return m_hooks.showChildWindow ? m_hooks.showChildWindow(name, create) : nullptr;
}

QWidget* WindowService::showWindow(const QString& name)
{
    return m_hooks.showWindow ? m_hooks.showWindow(name) : nullptr;
}

bool WindowService::closeChild(const QString& name) { return m_hooks.closeChild ? m_hooks.closeChild(name) : true; }

QAction* WindowService::tool(const QString& id) const { return m_hooks.tool ? m_hooks.tool(id) : nullptr; }

void WindowService::setToolbar(const QString& keepCaption)
{
    if (m_hooks.setToolbar) m_hooks.setToolbar(keepCaption);
}

} // namespace orv::ui

namespace orv {

void setToolbar(const QString& keepCaption)
{
    if (ui::WindowService* main = ui::WindowService::instance()) main->setToolbar(keepCaption);
}

} // namespace orv

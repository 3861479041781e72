#include "platform/ui/DialogKeys.h"


#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <functional>

namespace orv::ui {

namespace {

// Sees the keys that no control of the window has taken, as they pass up to the window.
class DialogKeyFilter : public QObject {
public:
    DialogKeyFilter(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton, QPushButton* closeButton)
        : QObject(window), m_window(window), m_default(defaultButton), m_cancel(cancelButton), m_close(closeButton)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            return press(focused && m_window->isAncestorOf(focused) ? focused : m_default.data());
        }
        case Qt::Key_Escape:
            // During the window's run the close path has answered Escape before it came here.
            return press(m_cancel) || press(m_close);
        default:
            return false;
        }
    }

private:
    static bool press(QPushButton* button)
    {
        if (!button || !button->isVisible() || !button->isEnabled()) return false;
        button->click();
        return true;
    }

    QWidget* m_window;
    QPointer<QPushButton> m_default;
    QPointer<QPushButton> m_cancel;
    QPointer<QPushButton> m_close;
};

// Sees Escape when no control of the window has taken it, and does the window's leaving step
// (its Exit tool, or its close), which says false when it is off.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QWidget* window, std::function<bool()> leave) : QObject(window), m_window(window), m_leave(std::move(leave)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        // During the window's run the close path has answered Escape before it came here.
        return m_leave();
    }

private:
    QWidget* m_window;
    std::function<bool()> m_leave;
};

} // namespace

void setEscapeTool(QWidget* window, QAction* exitTool)
{
    window->installEventFilter(new EscapeFilter(window, [tool = QPointer<QAction>(exitTool)] {
        if (!tool || !tool->isEnabled()) return false;
        tool->trigger();
        return true;
    }));
}

void setEscapeCloses(QWidget* window)
{
    window->installEventFilter(new EscapeFilter(window, [window] {
        window->close();
        return true;
    }));
}

void setDialogKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton, QPushButton* closeButton)
{
    if (defaultButton) defaultButton->setDefault(true);
    window->installEventFilter(new DialogKeyFilter(window, defaultButton, cancelButton, closeButton));
}

} // namespace orv::ui

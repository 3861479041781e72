#pragma once
#include <QList>
#include <QObject>
#include <functional>

namespace orv {
class DbError;
}

namespace orv::ui {

// The filling of a window's large list a slice at a time on the window's thread, so that the
// window shows at once and answers its user while the rest is read. step() reads a small part
// (some hundred rows) and returns false once the last has come; the first slice runs in start(),
// each later one for about PartMs after the events that came meanwhile. A database failure in a
// later slice ends the fill and goes to failed (one in the first slice passes to start's caller).
// Work asked for while the fill goes on that needs all of it is held (whenFilled); stop() (the
// window closing) drops the rest of the fill with what was held.
class SlicedFill {
public:
    static constexpr qint64 PartMs = 150;

    // context: the window; a slice is never run after it has gone.
    explicit SlicedFill(QObject* context) : m_context(context) {}
    SlicedFill(const SlicedFill&) = delete;
    SlicedFill& operator=(const SlicedFill&) = delete;

    // Runs firstSteps steps now and queues the rest; ended runs once the last step has come,
    // before the work held.
    void start(std::function<bool()> step, int firstSteps, std::function<void()> ended,
               std::function<void(const DbError&)> failed);
    bool running() const { return bool(m_step); }
    // Runs work now when no fill goes on, else once the fill has ended.
    void whenFilled(std::function<void()> work);
    void stop();

private:
    void runSlice(unsigned run);
    void finish();

    QObject* m_context;
    std::function<bool()> m_step;
    std::function<void()> m_ended;
    std::function<void(const DbError&)> m_failed;
    QList<std::function<void()>> m_held;
    unsigned m_run = 0;   // tells a slice queued for a fill that was stopped from the present one
};

} // namespace orv::ui

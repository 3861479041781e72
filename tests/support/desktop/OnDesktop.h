#pragma once
// A fixture on the real X server: the main window of Base (a fixture with the program's main
// window `main` and its recording desktop `desk`) on the screen with the keys, and the boxes it
// shows answered by real input.
#include "support/desktop/RealInput.h"
#include "support/desktop/ShownBoxes.h"

#include <QDeadlineTimer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace orv::test {

template <class Base>
class OnDesktop : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(realinput::available()) << "no X server with XTest";
        Base::SetUp();
        boxes = std::make_unique<ShownBoxes>(this->desk);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(this->main, realinput::kWindowManagerMs));
        this->main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this->main, realinput::kWindowManagerMs));
    }
    void TearDown() override
    {
        boxes.reset();
        Base::TearDown();
    }

    // Lets events go until cond holds or ms pass.
    static bool waitUntil(const std::function<bool()>& cond, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!cond() && !deadline.hasExpired()) {
            QTest::qWait(5);
            Base::processDeletes();
        }
        return cond();
    }

    std::unique_ptr<ShownBoxes> boxes;
};

} // namespace orv::test

#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "data/SessionThreadCheck.h"
#include "platform/ui/WidgetDesktop.h"
#include "platform/ui/ToolIcons.h"
#include "shell/ui/frmSplash1.h"

#include <QApplication>
#include <exception>

void orvantaInitUiResources();

namespace {

// The last line of defence: an error that no handler reported is shown instead of ending the
// program, so the user keeps the open windows and their work.
class OrvantaApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const orv::DbError& e) {
            orv::msgBox(e.message("The command could not be completed."), orv::MsgButtons::Ok, orv::MsgIcon::Critical,
                        "Orvanta");
        } catch (const std::exception& e) {
            orv::msgBox(orv::failureMessage(e, "The command could not be completed."), orv::MsgButtons::Ok,
                        orv::MsgIcon::Critical, "Orvanta");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    OrvantaApplication app(argc, argv);
    // Runs on worker threads take the open year as a value: one that reads the session stops
    // the program with a message rather than read what the window's thread may be changing.
    orv::setSessionThreadCheck(true);
    orvantaInitUiResources();
    orv::useIconTheme();
    orv::WidgetDesktop widgetDesktop;
    orv::setDesktop(&widgetDesktop);
    auto* splash = new orv::frmSplash1;
    splash->show();
    const int rc = app.exec();   // Event pump: the program's own event loop
    orv::setDesktop(nullptr);
    return rc;
}

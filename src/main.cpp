#include "platform/ui/WidgetDesktop.h"
#include "shell/ui/frmSplash1.h"

#include <QApplication>

void orvantaInitUiResources();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    orvantaInitUiResources();
    orv::WidgetDesktop widgetDesktop;
    orv::setDesktop(&widgetDesktop);
    auto* splash = new orv::frmSplash1;
    splash->show();
    const int rc = app.exec();
    orv::setDesktop(nullptr);
    return rc;
}

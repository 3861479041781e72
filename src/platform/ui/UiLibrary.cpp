// Anchor of the windows library: makes the compiled-in resources (pictures of the windows)
// available to the program and to the window tests.
#include <QtGlobal>

void orvantaInitUiResources()
{
    Q_INIT_RESOURCE(orvanta);
}

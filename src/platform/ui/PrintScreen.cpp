/*
 * Grabs a widget as an image, wraps it in a one-page report document and hands that to the shared
 * printer service, so a screen print takes the same path as a report.
 */
#include "platform/ui/PrintScreen.h"

#include "platform/Desktop.h"
#include "platform/ui/PrinterService.h"

#include <QPixmap>
#include <QWidget>

namespace orv {

void showPrintScreenError()
{
    msgBox(QStringLiteral("Can not print screen on this type of printer!"), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Orvanta Print Screen"));
}

bool printScreen(QWidget* window)
{
    // A null window gives a null image and so ends like a failed grab.
    const QImage image = window ? window->grab().toImage() : QImage();
    if (image.isNull()) {
        showPrintScreenError();
        return false;
    }
    report::Document doc;
    doc.title = QStringLiteral("Orvanta Print Screen");
    doc.setup = ui::PrinterService::instance().pageSetup();
    doc.setup.orientation = QPageLayout::Landscape;
    report::PageItem item;
    item.type = report::PageItem::Type::Image;
    item.image = image;
    const QSize sheet = doc.setup.pageSizeTwips();
    // With margins of 720 the rectangle starts at (720, 720) and is 1440 less high than the sheet.
    item.rect = QRect(doc.setup.leftMargin, doc.setup.topMargin, doc.setup.printWidth(),
                      sheet.height() - doc.setup.topMargin - doc.setup.bottomMargin);
    report::Page page;
    page.items << item;
    doc.pages << page;
    // A printer that can not take the image gets the print-screen message alone; a cancelled
    // print dialog is no failure.
    ui::PrinterService& printer = ui::PrinterService::instance();
    // False keeps the service's own start message back, so the user does not get two.
    if (printer.printDocument(doc, window, false)) return true;
    if (printer.lastStartFailed()) showPrintScreenError();
    return false;
}

} // namespace orv

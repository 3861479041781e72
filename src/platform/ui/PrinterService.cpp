#include "platform/ui/PrinterService.h"

#include "platform/Desktop.h"
#include "platform/SuggestedFileName.h"
#include "platform/report/PageRenderer.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orv::ui {

PrinterService& PrinterService::instance()
{
    // Lives for the whole run; never destroyed, so no printer outlives the application object.
    static PrinterService* s = new PrinterService;
    return *s;
}

PrinterService::PrinterService()
{
    m_setup.leftMargin = m_setup.rightMargin = m_setup.topMargin = m_setup.bottomMargin = 720;
}

PrinterService::~PrinterService() = default;

QPrinter& PrinterService::printer()
{
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PrinterService::printDocument(const report::Document& doc, QWidget* parent, bool reportStartFailure)
{
    m_startFailed = false;
    QPrinter& pr = printer();
    pr.setFullPage(true);
    pr.setPageLayout(doc.setup.pageLayout());
    // The print dialog suggests the document name as the name of a file printed to.
    pr.setDocName(suggestedFileName(doc.title));
    pr.setFromTo(0, 0);
    const int pages = int(doc.pages.size());
    if (m_printToFile.isEmpty()) {
        pr.setOutputFileName(QString());
        pr.setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(&pr, parent);
        dialog.setMinMax(1, qMax(1, pages));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, pages > 1);
        if (dialog.exec() != QDialog::Accepted) return false;   // Event pump: the printer seam's modal dialog
        // the user may have turned the paper; the layout's own setup wins
        pr.setPageLayout(doc.setup.pageLayout());
    } else {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(m_printToFile);
    }
    int from = 1, to = pages;
    if (pr.printRange() == QPrinter::PageRange && pr.fromPage() > 0) {
        from = qMax(1, pr.fromPage());
        to = qMin(pages, pr.toPage() > 0 ? pr.toPage() : pages);
    }
    QPainter p;
    if (!p.begin(&pr)) {
        m_startFailed = true;
        if (!reportStartFailure) return false;
        desktop().message(QStringLiteral("The printer could not be started."), MsgButtons::Ok, MsgIcon::Critical,
                          doc.title.isEmpty() ? QStringLiteral("Print") : doc.title);
        return false;
    }
    const double dpi = pr.resolution();
    for (int i = from; i <= to; ++i) {
        if (i > from) pr.newPage();
        report::PageRenderer::paint(p, doc.pages[i - 1], dpi);
    }
    p.end();
    ++m_jobs;
    m_lastPages = qMax(0, to - from + 1);
    return true;
}

} // namespace orv::ui

#pragma once
#include "platform/report/Document.h"

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace orv::ui {

// The one printer of the program: it keeps the chosen printer and its settings from one print
// to the next, and the page setup of print-outs that bring none of their own (grids). Every
// print asks the user with the print dialog, unless the service prints into a PDF file (tests
// and batch runs), which it then does without asking.
class PrinterService {
public:
    static PrinterService& instance();

    const report::PageSetup& pageSetup() const { return m_setup; }
    void setPageSetup(const report::PageSetup& setup) { m_setup = setup; }

    // Print into this PDF file instead of to a printer (empty: print for real).
    void setPrintToFile(const QString& pdfPath) { m_printToFile = pdfPath; }
    const QString& printToFile() const { return m_printToFile; }

    // Prints laid-out pages in their own page setup. False when the user cancelled the print
    // dialog or the printer could not be started; the latter is reported through the message
    // seam unless the caller reports it itself (reportStartFailure false, then lastStartFailed).
    bool printDocument(const report::Document& doc, QWidget* parent = nullptr, bool reportStartFailure = true);
    // Whether the last print failed because the printer could not be started.
    bool lastStartFailed() const { return m_startFailed; }

    // Number of jobs printed so far (the last one's page count too), for a look back.
    int jobsPrinted() const { return m_jobs; }
    int lastPageCount() const { return m_lastPages; }

private:
    PrinterService();
    ~PrinterService();
    QPrinter& printer();

    std::unique_ptr<QPrinter> m_printer;
    report::PageSetup m_setup;
    QString m_printToFile;
    int m_jobs = 0;
    int m_lastPages = 0;
    bool m_startFailed = false;
};

} // namespace orv::ui

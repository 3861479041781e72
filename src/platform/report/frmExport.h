#pragma once
#include "platform/report/Document.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/HtmlExport.h"
#include "platform/report/PdfExport.h"
#include "platform/report/RtfExport.h"
#include "platform/report/TextExport.h"
#include "platform/report/TiffExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace orv {

// The report export dialog: writes the pages of a previewed report to a file in one of six
// formats. A new dialog is made for every use; it is modeless and belongs to no other window.
// Controls of an array carry their index after an underscore ("txtFilename_1").
class frmExport : public QDialog {
    Q_OBJECT
public:
    enum Format { Rtf = 0, Pdf = 1, Html = 2, Excel = 3, Tiff = 4, Text = 5 };

    // The export the OK button runs: the chosen format's filter with its file name and options.
    struct ExportRequest {
        int format = -1;
        report::RtfExport rtf;
        report::PdfExport pdf;
        report::HtmlExport html;
        report::ExcelExport excel;
        report::TiffExport tiff;
        report::TextExport text;
    };

    frmExport();
    ~frmExport() override;

    // The report's page collection (set by the caller before showing; never changed here).
    void setPages(const report::PageCollection& pages) { m_pages = pages; }
    const report::PageCollection& pages() const { return m_pages; }

    // What a report's Export tool does: a new dialog for the pages, shown modeless; none (and
    // nullptr) when the report has no page.
    static frmExport* openFor(const report::PageCollection& pages);

    // The request the controls describe now.
    ExportRequest request() const;

    // The number in a box: the number at the start of its text (0 when there is none), rounded
    // to a whole number, a half to the even neighbour.
    static int boxNumber(const QString& text);

    // The file an export of a format writes for the name typed: the format's extension added when
    // the name has none, and an Excel workbook always under .xlsx (a typed .xls becomes .xlsx).
    // HTML takes a prefix, to which its filter adds the extensions.
    static QString fileNameFor(int format, const QString& typed);

private:
    void cboExportFormat_Click();
    void btnBrowse_Click(int index);
    void btnHTMLFolder_Click();
    void btnAuxFolder_Click();
    void btnOK_Click();
    void btnCancel_Click();
    // A failure: what was not done, why, and the error's number last.
    void showError(const QString& notDone, int number, const QString& description, const QString& title);

    report::PageCollection m_pages;
    QString m_fileFilter;

    QComboBox* cboExportFormat;
    QWidget* picOptions[6];
    QLineEdit* txtFilename[6];
    QPushButton* btnBrowse[6] = {};
    QComboBox* cboAcrobatVersion;
    QComboBox* cboPDFJPGQuality;
    QListWidget* lstPDFFonts;
    QLineEdit* txtHTMLFolder;
    QPushButton* btnHTMLFolder;
    QLineEdit* txtAuxFolder;
    QPushButton* btnAuxFolder;
    QLineEdit* txtHTMLTitle;
    QLineEdit* txtHTMLCharset;
    QComboBox* cboHTMLVersion;
    QComboBox* cboTOCFormat;
    QCheckBox* chkSinglePage;
    QCheckBox* chkMHTArchive;
    QCheckBox* chkCreateFrameset;
    QCheckBox* chkCreateCSS;
    QComboBox* cboXLSVersion;
    QLineEdit* txtXLSMinRowHeight;
    QLineEdit* txtXLSMinColWidth;
    QLineEdit* txtXLSBorderSpace;
    QCheckBox* chkXLSAutoRowHeight;
    QCheckBox* chkXLSDoubleBoundaries;
    QCheckBox* chkXLSGenPageBreaks;
    QCheckBox* chkXLSMultisheet;
    QCheckBox* chkXLSShowMarginSpace;
    QCheckBox* chkXLSTrimEmptySpace;
    QLineEdit* txtTXTTextDelimiter;
    QCheckBox* chkTXTSupressEmptyLines;
    QCheckBox* chkTXTUnicode;
    QLabel* LblwaitMsg;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

} // namespace orv

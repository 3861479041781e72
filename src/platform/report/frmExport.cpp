/*
 * Shows the export dialog, gathers its options and runs the export filter of the chosen format.
 * The format's number ties the parts together: it is the index in the combo box, in the tables of
 * labels and extensions, and in the arrays of panels, file name boxes and browse buttons. openFor
 * hands the dialog its pages; choosing a format shows its panel; OK copies the widgets into an
 * ExportRequest and passes the matching filter the document, on another thread where there are no
 * charts. The dialog closes after a successful export and stays open after a failed one.
 */
#include "platform/report/frmExport.h"
#include "platform/report/BackgroundRun.h"

#include "data/Currency.h"
#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "platform/Desktop.h"
#include "platform/report/ExportSupport.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/BrowseForFolder.h"
#include "platform/ui/PopupWidth.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// The order is that of the format numbers (Rtf, Pdf, Html, Excel, Tiff, Text). A format moved here
// must move in FileLabels and Extensions too, as the position chosen in the combo box is used as
// the number.
const char* const FormatItems[6] = {"Rich Text Format (RTF)", "Portable Document Format (PDF)", "HTML",
                                    "Microsoft Excel Worksheet (XLS)", "Tagged Image Format (TIF)", "Text"};
const char* const FileLabels[6] = {"Filename", "Filename:", "File Prefix:", "Filename:", "Filename", "Filename"};

// Decides where btnOK_Click runs the export. It stops at the first chart, so a document without
// charts is the one gone through to its end.
bool hasCharts(const report::Document& doc)
{
    for (const report::Page& page : doc.pages)
        for (int i = 0; i < page.items.size(); ++i)
            if (page.items.type(i) == report::PageItem::Type::Chart) return true;
    return false;
}

// The extension each format's files take (HTML: none, its filter names its files).
const char* const Extensions[6] = {"rtf", "pdf", "", "xlsx", "tif", "txt"};

// Whether a typed name ends in the extension of the old Excel format.
bool saysXls(const QString& typed) { return QFileInfo(typed).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0; }

// Names a member of a control array by its index: picOptions and 3 give picOptions_3.
QString arrayName(const char* name, int index) { return QString::fromLatin1(name) + '_' + QString::number(index); }


// The combo box is made without a parent; the layout it is added to gives it one, and with it an
// owner. The same goes for checkOf.
QComboBox* comboOf(const QString& name, const QStringList& items)
{
    auto* c = named(new QComboBox, name);
    ui::fitPopupToEntries(c);
    c->addItems(items);
    return c;
}

QCheckBox* checkOf(const QString& name, const QString& caption, bool ticked)
{
    auto* c = named(new QCheckBox(caption), name);
    c->setChecked(ticked);
    return c;
}

// a label, the control, and a trailing unit text when given
void addRow(QGridLayout* g, int row, const QString& label, QWidget* w, const QString& unit = {})
{
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(w, row, 1);
    if (!unit.isEmpty()) g->addWidget(new QLabel(unit), row, 2);
}

} // namespace

// Reads a number box leniently: "1011 twips" gives 1011, "1,011" gives 1 as the comma ends the
// number, and a text that does not begin with a number gives 0. request() puts the result into the
// Excel options without a further check.
int frmExport::boxNumber(const QString& text)
{
    // the number at the start of the text: blanks, a sign, digits, a point, digits
    const QString t = text.trimmed();
    int i = 0;
    QString digits;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) digits += t[i++];
    // Set by a digit on either side of the point, so a sign or a point alone counts as no number.
    bool any = false;
    while (i < t.size() && t[i].isDigit()) { digits += t[i++]; any = true; }
    if (i < t.size() && t[i] == '.') {
        digits += t[i++];
        while (i < t.size() && t[i].isDigit()) { digits += t[i++]; any = true; }
    }
    if (!any) return 0;
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok) return 0;
    // Held to the range of int before it is narrowed: 3000000000 gives 2147483647 rather than
    // wrapping round to a negative number.
    return int(qBound(qint64(INT_MIN), qint64(roundHalfEven(v)), qint64(INT_MAX)));
}

// Completes a typed name with the extension of its format. For PDF, "sales" and "sales." both
// become "sales.pdf", while "sales.doc" stays as typed, since an extension given by the user is
// kept. A name with a point inside, such as "sales.north", counts as having one.
QString frmExport::fileNameFor(int format, const QString& typed)
{
    // The last test is for an empty extension, which is the case of HTML: its text is a prefix and
    // goes through unchanged.
    if (format < 0 || format > 5 || typed.isEmpty() || !*Extensions[format]) return typed;
    const QString extension = QString::fromLatin1(Extensions[format]);
    // Has to come before the test for an extension, which would keep the name. Three characters
    // are cut and the point stays, so "Sales.XLS" becomes "Sales.xlsx".
    if (format == Excel && saysXls(typed)) return typed.chopped(3) + extension;
    if (!QFileInfo(typed).suffix().isEmpty()) return typed;
    return typed.endsWith('.') ? typed + extension : typed + '.' + extension;
}

frmExport::frmExport() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("frmExport"));
    // Closing the dialog deletes it, so it must be made with new, as openFor does, and a pointer
    // to it must not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Export"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    ui::markNotStored(this);   // the format, the file and the options of an export run

    auto* outer = new QVBoxLayout(this);
    // header
    auto* header = new QHBoxLayout;
    auto* picture = named(new QLabel, QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    header->addWidget(picture);
    auto* headerText = named(new QLabel(QStringLiteral("Select the export file format options")), QStringLiteral("lblHeader"));
    QFont hf = headerText->font();
    hf.setBold(true);
    headerText->setFont(hf);
    header->addWidget(headerText, 1);
    outer->addLayout(header);

    // format list
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(QStringLiteral("Export Format")));
    cboExportFormat = named(new QComboBox, QStringLiteral("cboExportFormat"));
    ui::fitPopupToEntries(cboExportFormat);
    for (const char* item : FormatItems) cboExportFormat->addItem(QString::fromLatin1(item));
    // No format is chosen at first. As the signal is connected further down, this does not call
    // cboExportFormat_Click, and the panels start out hidden.
    cboExportFormat->setCurrentIndex(-1);
    formatRow->addWidget(cboExportFormat, 1);
    outer->addLayout(formatRow);

    // option panels, all in one place
    auto* options = new QGroupBox(QStringLiteral("Export Options"));
    auto* stack = new QGridLayout(options);
    QGridLayout* grids[6];
    // The six panels lie in the same cell of the grid, and cboExportFormat_Click shows one at a
    // time. Row 0 of each holds the file name; the options of the format follow from row 1.
    for (int i = 0; i < 6; ++i) {
        picOptions[i] = named(new QWidget, arrayName("picOptions", i));
        grids[i] = new QGridLayout(picOptions[i]);
        grids[i]->setContentsMargins(0, 0, 0, 0);
        txtFilename[i] = named(new QLineEdit, arrayName("txtFilename", i));
        grids[i]->addWidget(new QLabel(QString::fromLatin1(FileLabels[i])), 0, 0);
        grids[i]->addWidget(txtFilename[i], 0, 1);
        // HTML has a prefix instead of a file to choose, and folder buttons of its own, so its
        // place in btnBrowse is not filled here.
        if (i != Html) {
            btnBrowse[i] = named(new QPushButton(QStringLiteral("...")), arrayName("btnBrowse", i));
            // Keeps Enter from pressing this button, so that it goes to OK, the default button.
            btnBrowse[i]->setAutoDefault(false);
            btnBrowse[i]->setMaximumWidth(32);
            grids[i]->addWidget(btnBrowse[i], 0, 2);
            // The index is captured by value, since the loop variable is gone by the time the
            // button is pressed.
            connect(btnBrowse[i], &QPushButton::clicked, this, [this, i] { btnBrowse_Click(i); });
        }
        picOptions[i]->setVisible(false);
        stack->addWidget(picOptions[i], 0, 0);
    }
    // PDF
    cboAcrobatVersion = comboOf(QStringLiteral("cboAcrobatVersion"), {"0 - Acrobat 2.1", "1 - Acrobat 3.x", "2 - Acrobat 4.x"});
    // The order of the entries is that of the quality table in request(), which turns the position
    // into the number; the two must change together.
    cboPDFJPGQuality = comboOf(QStringLiteral("cboPDFJPGQuality"), {"25", "50", "75", "100"});
    lstPDFFonts = named(new QListWidget, QStringLiteral("lstPDFFonts"));
    addRow(grids[Pdf], 1, QStringLiteral("Acrobat Version:"), cboAcrobatVersion);
    addRow(grids[Pdf], 2, QStringLiteral("JPG Quality:"), cboPDFJPGQuality);
    grids[Pdf]->addWidget(new QLabel(QStringLiteral("No Embedding Fonts:")), 3, 0, Qt::AlignTop);
    grids[Pdf]->addWidget(lstPDFFonts, 3, 1, 1, 2);
    auto* fontsNote = named(new QLabel(QStringLiteral(
                                "A font marked is named in the file, not embedded, where its texts keep to Western "
                                "characters; the reader shows them in that font or one like it. A text with other "
                                "characters embeds its font all the same, as a reader's font may lack them.")),
                            QStringLiteral("lblPDFFontsNote"));
    fontsNote->setWordWrap(true);
    grids[Pdf]->addWidget(fontsNote, 4, 1, 1, 2);
    // HTML
    txtHTMLFolder = named(new QLineEdit, QStringLiteral("txtHTMLFolder"));
    btnHTMLFolder = named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnHTMLFolder"));
    txtAuxFolder = named(new QLineEdit, QStringLiteral("txtAuxFolder"));
    btnAuxFolder = named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnAuxFolder"));
    for (QPushButton* b : {btnHTMLFolder, btnAuxFolder}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(32);
    }
    txtHTMLTitle = named(new QLineEdit, QStringLiteral("txtHTMLTitle"));
    txtHTMLCharset = named(new QLineEdit, QStringLiteral("txtHTMLCharset"));
    cboHTMLVersion = comboOf(QStringLiteral("cboHTMLVersion"), {"0 - HTML 3.2", "1 - Dynamic HTML"});
    cboTOCFormat = comboOf(QStringLiteral("cboTOCFormat"), {"0 - None", "1 - Simple HTML", "2 - Dynamic HTML", "3 - XML"});
    chkSinglePage = checkOf(QStringLiteral("chkSinglePage"), QStringLiteral("Single Page Output"), false);
    chkMHTArchive = checkOf(QStringLiteral("chkMHTArchive"), QStringLiteral("Create MIME Archive"), false);
    chkCreateFrameset = checkOf(QStringLiteral("chkCreateFrameset"), QStringLiteral("Create Frames"), false);
    chkCreateCSS = checkOf(QStringLiteral("chkCreateCSS"), QStringLiteral("Create CSS"), false);
    addRow(grids[Html], 1, QStringLiteral("HTML Folder:"), txtHTMLFolder);
    grids[Html]->addWidget(btnHTMLFolder, 1, 2);
    addRow(grids[Html], 2, QStringLiteral("Images Folder:"), txtAuxFolder);
    grids[Html]->addWidget(btnAuxFolder, 2, 2);
    addRow(grids[Html], 3, QStringLiteral("Title:"), txtHTMLTitle);
    addRow(grids[Html], 4, QStringLiteral("Charset:"), txtHTMLCharset);
    addRow(grids[Html], 5, QStringLiteral("HTML Format:"), cboHTMLVersion);
    addRow(grids[Html], 6, QStringLiteral("TOC Format:"), cboTOCFormat);
    grids[Html]->addWidget(chkSinglePage, 7, 0);
    grids[Html]->addWidget(chkMHTArchive, 7, 1);
    grids[Html]->addWidget(chkCreateFrameset, 8, 0);
    grids[Html]->addWidget(chkCreateCSS, 8, 1);
    // Excel
    cboXLSVersion = comboOf(QStringLiteral("cboXLSVersion"), {"2.x", "3.x", "4.x", "5.x", "7.x", "8.x"});
    // The three measures are in twips, 1440 to the inch: 128 twips are 6.4 points, and 1011 are
    // about 0.7 inch.
    txtXLSMinRowHeight = named(new QLineEdit(QStringLiteral("128")), QStringLiteral("txtXLSMinRowHeight"));
    txtXLSMinColWidth = named(new QLineEdit(QStringLiteral("1011")), QStringLiteral("txtXLSMinColWidth"));
    txtXLSBorderSpace = named(new QLineEdit(QStringLiteral("59")), QStringLiteral("txtXLSBorderSpace"));
    chkXLSAutoRowHeight = checkOf(QStringLiteral("chkXLSAutoRowHeight"), QStringLiteral("Auto Row Height"), true);
    chkXLSDoubleBoundaries = checkOf(QStringLiteral("chkXLSDoubleBoundaries"), QStringLiteral("Double Boundaries"), true);
    chkXLSGenPageBreaks = checkOf(QStringLiteral("chkXLSGenPageBreaks"), QStringLiteral("Generate Page Breaks"), true);
    chkXLSMultisheet = checkOf(QStringLiteral("chkXLSMultisheet"), QStringLiteral("Generate Multiple Sheets"), true);
    chkXLSShowMarginSpace = checkOf(QStringLiteral("chkXLSShowMarginSpace"), QStringLiteral("Show Margin Space"), true);
    chkXLSTrimEmptySpace = checkOf(QStringLiteral("chkXLSTrimEmptySpace"), QStringLiteral("Trim Empty Space"), true);
    addRow(grids[Excel], 1, QStringLiteral("Version:"), cboXLSVersion);
    addRow(grids[Excel], 2, QStringLiteral("Min. row height:"), txtXLSMinRowHeight, QStringLiteral("Twips"));
    addRow(grids[Excel], 3, QStringLiteral("Min. col. width:"), txtXLSMinColWidth, QStringLiteral("Twips"));
    addRow(grids[Excel], 4, QStringLiteral("Border Space:"), txtXLSBorderSpace, QStringLiteral("Twips"));
    grids[Excel]->addWidget(chkXLSAutoRowHeight, 5, 0);
    grids[Excel]->addWidget(chkXLSDoubleBoundaries, 5, 1);
    grids[Excel]->addWidget(chkXLSGenPageBreaks, 6, 0);
    grids[Excel]->addWidget(chkXLSMultisheet, 6, 1);
    grids[Excel]->addWidget(chkXLSShowMarginSpace, 7, 0);
    grids[Excel]->addWidget(chkXLSTrimEmptySpace, 7, 1);
    // Text
    txtTXTTextDelimiter = named(new QLineEdit(QStringLiteral(",")), QStringLiteral("txtTXTTextDelimiter"));
    chkTXTSupressEmptyLines = checkOf(QStringLiteral("chkTXTSupressEmptyLines"), QStringLiteral("Supress Empty Lines"), false);
    chkTXTUnicode = checkOf(QStringLiteral("chkTXTUnicode"), QStringLiteral("Unicode"), false);
    addRow(grids[Text], 1, QStringLiteral("Text Delimiter:"), txtTXTTextDelimiter);
    grids[Text]->addWidget(chkTXTSupressEmptyLines, 2, 0);
    grids[Text]->addWidget(chkTXTUnicode, 2, 1);
    // An empty row below the last one takes up the spare height, so that the options of a short
    // panel stay together at the top.
    for (QGridLayout* g : grids) g->setRowStretch(g->rowCount(), 1);
    options->setMinimumSize(440, 300);
    outer->addWidget(options, 1);

    // wait message and buttons
    auto* bottom = new QHBoxLayout;
    LblwaitMsg = named(new QLabel(QStringLiteral("Export in progress. Please wait  ....")), QStringLiteral("LblwaitMsg"));
    bottom->addWidget(LblwaitMsg, 1);
    btnOK = named(new QPushButton(QStringLiteral("&OK")), QStringLiteral("btnOK"));
    btnCancel = named(new QPushButton(QStringLiteral("&Cancel")), QStringLiteral("btnCancel"));
    btnOK->setDefault(true);
    btnCancel->setAutoDefault(false);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    outer->addLayout(bottom);

    // The connections come after the boxes are filled, so filling the format list sets off no
    // handler.
    connect(cboExportFormat, &QComboBox::currentIndexChanged, this, [this] { cboExportFormat_Click(); });
    connect(btnHTMLFolder, &QPushButton::clicked, this, [this] { btnHTMLFolder_Click(); });
    connect(btnAuxFolder, &QPushButton::clicked, this, [this] { btnAuxFolder_Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });

    // Form_Load
    LblwaitMsg->setVisible(false);
    // Constructing the item with the list as its parent adds it there. The check state must be set
    // as well as the flag, as an item without one is drawn without a box.
    for (const QString& family : QFontDatabase::families()) {
        auto* item = new QListWidgetItem(family, lstPDFFonts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // These are positions and not values: JPG quality 2 is "75", Excel version 5 is "8.x", and
    // Acrobat version 1 is "1 - Acrobat 3.x".
    cboAcrobatVersion->setCurrentIndex(1);
    cboHTMLVersion->setCurrentIndex(1);
    cboPDFJPGQuality->setCurrentIndex(2);
    cboTOCFormat->setCurrentIndex(0);
    cboXLSVersion->setCurrentIndex(5);
}

frmExport::~frmExport() = default;

// Returns nullptr without showing anything when there is no collection or it has no pages.
// Otherwise it returns at once with the dialog on show, as the dialog is not modal; the dialog
// deletes itself when closed.
frmExport* frmExport::openFor(const report::PageCollection& pages)
{
    if (!pages || pages->pages.isEmpty()) return nullptr;
    auto* d = new frmExport;
    d->setPages(pages);
    d->show();
    return d;
}

// Common to the handlers' failures: notDone says what did not happen, description why, and the
// number appears as "Error 5" for 5.
void frmExport::showError(const QString& notDone, int number, const QString& description, const QString& title)
{
    desktop().message(failureMessage(notDone, description, {}, "Error " + QString::number(number)), MsgButtons::Ok,
                      MsgIcon::None, title);
}

void frmExport::cboExportFormat_Click()
{
    const int i = cboExportFormat->currentIndex();
    // An index of -1, no entry chosen, would reach outside picOptions; the panel on show then
    // stays.
    if (i < 0 || i > 5) return;
    for (QWidget* p : picOptions) p->setVisible(false);
    picOptions[i]->setVisible(true);
}

void frmExport::btnBrowse_Click(int index)
{
    // Exceptions are turned into a message here because Qt does not support their leaving a
    // handler and passing through its event loop.
    try {
        switch (index) {
        case Rtf: m_fileFilter = QStringLiteral("Rich Text Format (*.rtf)"); break;
        case Pdf: m_fileFilter = QStringLiteral("Portable Document Format (*.pdf)"); break;
        case Excel: m_fileFilter = QStringLiteral("Microsoft Excel Document (*.xlsx)"); break;
        case Tiff: m_fileFilter = QStringLiteral("Tagged Image Format (*.tif)"); break;
        case Text: m_fileFilter = QStringLiteral("Text Document (*.txt)"); break;
        default: break;
        }
        // The text in the box is offered as the starting name. An empty answer leaves the box as
        // it was.
        const QString name = desktop().saveFileName(QStringLiteral("Save As"), txtFilename[index]->text(), m_fileFilter);
        if (!name.isEmpty()) txtFilename[index]->setText(name);
    } catch (const std::exception& e) {
        showError(QStringLiteral("No file name was chosen."), report::ExportError::BadOption, QString::fromLocal8Bit(e.what()),
                  QStringLiteral("Error browsing for filename"));
    }
}

void frmExport::btnHTMLFolder_Click()
{
    try {
        QString folder;
        // The box is changed only when browseForFolder returns true, so a folder typed before
        // stays otherwise.
        if (browseForFolder(QStringLiteral("Select the HTML pages folder"), folder)) txtHTMLFolder->setText(folder);
    } catch (const std::exception& e) {
        showError(QStringLiteral("No folder was chosen."), report::ExportError::BadOption, QString::fromLocal8Bit(e.what()),
                  QStringLiteral("HTML Folder Select Error"));
    }
}

void frmExport::btnAuxFolder_Click()
{
    try {
        QString folder;
        if (browseForFolder(QStringLiteral("Select the HTML images folder"), folder)) txtAuxFolder->setText(folder);
    } catch (const std::exception& e) {
        showError(QStringLiteral("No folder was chosen."), report::ExportError::BadOption, QString::fromLocal8Bit(e.what()),
                  QStringLiteral("Images Folder Select Error"));
    }
}

// Copies the options from the widgets into plain values, so that the filters need not touch the
// dialog. Only the part of the chosen format is filled; the others keep their defaults. Without a
// valid format the request comes back with nothing but that number.
frmExport::ExportRequest frmExport::request() const
{
    ExportRequest r;
    r.format = cboExportFormat->currentIndex();
    if (r.format < 0 || r.format > 5) return r;
    // The name is completed here, so the filter gets "sales.pdf" where the box still shows
    // "sales".
    const QString name = fileNameFor(r.format, txtFilename[r.format]->text());
    const QString programFolder = QCoreApplication::applicationDirPath();
    switch (r.format) {
    case Rtf:
        r.rtf.fileName = name;
        break;
    case Pdf: {
        r.pdf.fileName = name;
        r.pdf.acrobatVersion = cboAcrobatVersion->currentIndex();
        static const int quality[4] = {25, 50, 75, 100};
        // With no entry chosen the position is -1, and the filter keeps the quality it has by
        // default.
        if (cboPDFJPGQuality->currentIndex() >= 0) r.pdf.jpegQuality = quality[cboPDFJPGQuality->currentIndex()];
        QString fonts;
        // The marked families are strung together with a semicolon after each, the last included:
        // "Arial;Tahoma;".
        for (int i = 0; i < lstPDFFonts->count(); ++i)
            if (lstPDFFonts->item(i)->checkState() == Qt::Checked) fonts += lstPDFFonts->item(i)->text() + ';';
        r.pdf.noEmbedFonts = fonts;
        break;
    }
    case Html:
        r.html.fileNamePrefix = name;
        // An empty folder box stands for the folder the program runs from, for the pages and for
        // the images alike.
        r.html.htmlOutputPath = txtHTMLFolder->text().isEmpty() ? programFolder : txtHTMLFolder->text();
        r.html.auxOutputPath = txtAuxFolder->text().isEmpty() ? programFolder : txtAuxFolder->text();
        // An empty box leaves the charset the filter starts with, whereas the title is taken over
        // even when empty.
        if (!txtHTMLCharset->text().isEmpty()) r.html.charSet = txtHTMLCharset->text();
        r.html.title = txtHTMLTitle->text();
        r.html.htmlVersion = cboHTMLVersion->currentIndex();
        r.html.tocFormat = cboTOCFormat->currentIndex();
        r.html.createCssFile = chkCreateCSS->isChecked();
        r.html.createFramesetPage = chkCreateFrameset->isChecked();
        r.html.mimeArchive = chkMHTArchive->isChecked();
        // The box asks for a single page and the filter for several, hence the negation.
        r.html.multiPage = !chkSinglePage->isChecked();
        break;
    case Excel: {
        r.excel.fileName = name;
        static const int versions[6] = {2, 3, 4, 5, 7, 8};
        if (cboXLSVersion->currentIndex() >= 0) r.excel.fileVersion = versions[cboXLSVersion->currentIndex()];
        r.excel.autoRowHeight = chkXLSAutoRowHeight->isChecked();
        // A box that holds no number gives 0 here, not the value the dialog opened with.
        r.excel.borderSpace = boxNumber(txtXLSBorderSpace->text());
        r.excel.doubleBoundaries = chkXLSDoubleBoundaries->isChecked();
        r.excel.generatePageBreaks = chkXLSGenPageBreaks->isChecked();
        r.excel.minColumnWidth = boxNumber(txtXLSMinColWidth->text());
        r.excel.minRowHeight = boxNumber(txtXLSMinRowHeight->text());
        r.excel.multiSheet = chkXLSMultisheet->isChecked();
        r.excel.showMarginSpace = chkXLSShowMarginSpace->isChecked();
        r.excel.trimEmptySpace = chkXLSTrimEmptySpace->isChecked();
        break;
    }
    case Tiff:
        r.tiff.fileName = name;
        break;
    case Text:
        r.text.fileName = name;
        r.text.textDelimiter = txtTXTTextDelimiter->text();
        r.text.suppressEmptyLines = chkTXTSupressEmptyLines->isChecked();
        r.text.unicode = chkTXTUnicode->isChecked();
        break;
    }
    return r;
}

// Reads the request, runs the filter, tells of a changed file name or of fonts embedded after all,
// and closes. The early returns leave the dialog open.
void frmExport::btnOK_Click()
{
    // A failed export leaves the dialog open with its options; the wait message goes, as nothing runs.
    const QString notExported = QStringLiteral("The document was not exported.");
    const auto exportFailed = [this] { LblwaitMsg->setVisible(false); };
    try {
        if (!m_pages) return;
        const int format = cboExportFormat->currentIndex();
        if (format < 0) return;
        LblwaitMsg->setVisible(true);
        // Paints the message at once: an export with charts runs on this thread and lets no paint
        // event through until it is done.
        LblwaitMsg->repaint();
        if (txtFilename[format]->text().isEmpty()) return;
        // Taken before the export starts, as write may run on another thread, where widgets must
        // not be read.
        ExportRequest r = request();
        const report::Document& doc = *m_pages;
        QStringList embeddedAnyway;
        // Captures the request, the document and embeddedAnyway by reference. The lines below read
        // embeddedAnyway and r.excel.fileName, so write must have ended before they run.
        auto write = [&] {
            switch (format) {
            case Rtf: r.rtf.exportPages(doc); break;
            case Pdf: embeddedAnyway = r.pdf.exportPages(doc); break;
            case Html: r.html.exportPages(doc); break;
            case Excel: r.excel.exportPages(doc); break;
            case Tiff: r.tiff.exportPages(doc); break;
            case Text: r.text.exportPages(doc); break;
            }
        };
        // Charts are drawn by widgets of the GUI thread; pages without them are written on a
        // thread of their own while the windows paint on.
        if (hasCharts(doc)) {
            write();
        } else if (!report::runInBackground(this, QStringLiteral("The export of the document"), write)) {
            exportFailed();
            return;
        }
        // Tests the name as typed, while the message gives the name used: for "sales.xls" it names
        // "sales.xlsx".
        if (format == Excel && saysXls(txtFilename[format]->text()))
            desktop().message(QStringLiteral("The workbook was saved as %1, not under the .xls name typed: it is an "
                                             "Excel workbook of the .xlsx kind, which spreadsheet programs refuse to "
                                             "open under .xls.")
                                  .arg(QDir::toNativeSeparators(r.excel.fileName)),
                              MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Export"));
        // Filled by the PDF filter alone, so for the other formats the list is empty and no
        // message comes.
        if (!embeddedAnyway.isEmpty())
            desktop().message(QStringLiteral("The document was exported. These fonts marked not to embed were embedded all "
                                             "the same, as texts in them use characters beyond the Western set, which a "
                                             "reader's font may lack: %1.")
                                  .arg(embeddedAnyway.join(QStringLiteral(", "))),
                              MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Export"));
        // Reached after a successful export only, and it sets off the deletion of the dialog, so
        // nothing that uses its members should follow.
        close();
    } catch (const report::ExportError& e) {
        exportFailed();
        showError(notExported, e.number(), e.description(), QStringLiteral("Error Exporting Document"));
    } catch (const DbError& e) {
        exportFailed();
        desktop().message(e.message(notExported), MsgButtons::Ok, MsgIcon::None, QStringLiteral("Error Exporting Document"));
    } catch (const std::exception& e) {
        // An error without a number of its own is shown under that of BadOption.
        exportFailed();
        showError(notExported, report::ExportError::BadOption, QString::fromLocal8Bit(e.what()),
                  QStringLiteral("Error Exporting Document"));
    }
}

void frmExport::btnCancel_Click() { close(); }

} // namespace orv

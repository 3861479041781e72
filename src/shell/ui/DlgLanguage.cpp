/*
 * Lets the user pick one of two languages from a grid and stores the choice. The constructor
 * builds the window and loads the rows through addRow and rowLoaded; from then on each move in the
 * grid runs rowColChange, which keeps the picked code in m_chosen. Nothing outside the window
 * changes until Cmdchange_Click puts that code into the session and then stores it. Cancel and
 * Escape close the window without either step.
 */
#include "shell/ui/DlgLanguage.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/WorkWindows.h"
#include "shell/LanguageChoice.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

// Portuguese: green and red halves with a yellow disc; English: red cross on white over blue.
QPixmap flagPicture(int code)
{
    // A new pixmap has undefined content, so both branches paint the full 24 by 16 area: here 10 +
    // 14 columns, below one fill of the whole rectangle.
    QPixmap pm(24, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (code == 1) {
        p.fillRect(0, 0, 10, 16, QColor(0x00, 0x66, 0x00));
        p.fillRect(10, 0, 14, 16, QColor(0xda, 0x29, 0x1c));
        p.setBrush(QColor(0xff, 0xe0, 0x00));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(10, 8), 4, 4);
    } else {
        p.fillRect(pm.rect(), QColor(0x01, 0x21, 0x69));
        // The white bars go first and the narrower red ones over them. White covers rows 5 to 10
        // and red rows 6 to 9, which leaves a white edge of one pixel on either side.
        p.fillRect(0, 5, 24, 6, Qt::white);
        p.fillRect(9, 0, 6, 16, Qt::white);
        p.fillRect(0, 6, 24, 4, QColor(0xc8, 0x10, 0x2e));
        p.fillRect(10, 0, 4, 16, QColor(0xc8, 0x10, 0x2e));
    }
    p.setPen(QColor(0x60, 0x60, 0x60));
    // Without this the yellow brush of the first branch would fill the rectangle and hide the
    // flag.
    p.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's width and
    // height, so the rectangle is made smaller to keep the right and bottom edges in the picture.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

// The label belongs to the parent given, which deletes it.
QLabel* picture(QWidget* parent, const char* name, const QPixmap& pm)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pm);
    return label;
}

} // namespace

DlgLanguage::DlgLanguage(QWidget* parent) : QWidget(parent)
{
    setObjectName("DlgLanguage");
    setWindowTitle("Language");
    // The flag of code n sits at index n - 1. Both must exist before the first addRow, because
    // rowLoaded takes the icons from here.
    m_flags[0] = flagPicture(1);
    m_flags[1] = flagPicture(2);

    auto* gridTitle = new QLabel("Select a Language", this);
    gridTitle->setObjectName("SSDBGrid1_caption");
    gridTitle->setAlignment(Qt::AlignCenter);
    gridTitle->setStyleSheet("background: #1f3f66; color: white; padding: 2px;");
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName("SSDBGrid1");
    m_grid->setHorizontalHeaderLabels({"", "", "Language"});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setColumnWidth(0, 36);
    m_grid->setColumnWidth(1, 30);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setFixedHeight(84);
    // Sends the grid's events through eventFilter first.
    m_grid->installEventFilter(this);

    auto* label1 = new QLabel("Your current selected language is", this);
    label1->setObjectName("Label1");
    m_current = new QLabel(this);
    m_current->setObjectName("Label2");
    auto* label3 = new QLabel("Your new selected language is", this);
    label3->setObjectName("Label3");
    m_new = new QLabel(this);
    m_new->setObjectName("Label4");
    QFont bold = m_current->font();
    bold.setBold(true);
    m_current->setFont(bold);
    m_new->setFont(bold);
    auto* label5 = new QLabel("You may need to restart the system to make all the changes effective.", this);
    label5->setObjectName("Label5");
    label5->setWordWrap(true);

    auto* image1 = picture(this, "Image1", m_flags[0]);
    auto* image2 = picture(this, "Image2", m_flags[1]);
    // Hidden widgets take up no room, although both labels are added to the layout below.
    image1->hide();
    image2->hide();
    auto* image3 = picture(this, "Image3", m_flags[0].scaled(36, 24));
    auto* image4 = picture(this, "Image4", m_flags[1].scaled(36, 24));

    auto* change = new QPushButton("C&hange", this);
    change->setObjectName("Cmdchange");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("CancelButton");
    connect(change, &QPushButton::clicked, this, &DlgLanguage::Cmdchange_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, nullptr, cancel);   // Escape cancels

    auto* labels = new QGridLayout;
    labels->addWidget(label1, 0, 0);
    labels->addWidget(m_current, 0, 1);
    labels->addWidget(label3, 1, 0);
    labels->addWidget(m_new, 1, 1);
    labels->setColumnStretch(1, 1);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(image3);
    pictures->addWidget(image4);
    pictures->addStretch();
    pictures->addWidget(change);
    pictures->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridTitle);
    layout->setSpacing(6);
    layout->addWidget(m_grid);
    layout->addLayout(labels);
    layout->addWidget(label5);
    layout->addLayout(pictures);
    layout->addWidget(image1);
    layout->addWidget(image2);
    resize(420, 300);

    // Load step: the two rows, the first made current.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { rowColChange(); });
    addRow(" ,1,Portuguese");
    addRow(" ,2,English");
    // The connection above is already in place, so this runs rowColChange at once: m_new shows
    // "Portuguese" and m_chosen is "1" before the user touches the grid.
    m_grid->setCurrentCell(0, 2);
}

// A row given as its three cells joined by ",".
void DlgLanguage::addRow(const QString& text)
{
    const QStringList cells = text.split(',');
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // A text with fewer than three parts gives empty cells, not missing ones. rowLoaded and
    // rowColChange rely on that, as they use the items without a null test.
    for (int c = 0; c < 3; ++c) m_grid->setItem(row, c, new QTableWidgetItem(cells.value(c)));
    rowLoaded(row);
}

// The flag of the row's language, and the current language's name beside its label.
void DlgLanguage::rowLoaded(int row)
{
    const QString code = m_grid->item(row, 1)->text();
    // The test keeps the index at 0 or 1; another code gets no flag.
    if (code == "1" || code == "2") m_grid->item(row, 0)->setIcon(QIcon(m_flags[code.toInt() - 1]));
    // When no row has the session's code, m_current stays empty.
    if (code.toInt() == session().language) m_current->setText(m_grid->item(row, 2)->text());
}

void DlgLanguage::rowColChange()
{
    const int row = m_grid->currentRow();
    // The row is -1 when the grid has no current cell; item() would then return null.
    if (row < 0) return;
    m_new->setText(m_grid->item(row, 2)->text());
    m_chosen = m_grid->item(row, 1)->text();
}

void DlgLanguage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is centred on its first showing only, so a later one leaves it where the user
    // moved it.
    if (m_placed) return;
    m_placed = true;
    // A dialog opens in the middle of the main window.
    centreWindow(this);
}

// Returning true swallows the Right key, so it never reaches the grid and does not move the
// current cell to the next column. Other events pass through unchanged.
bool DlgLanguage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right)
        return true;
    return QWidget::eventFilter(watched, event);
}

void DlgLanguage::Cmdchange_Click()
{
    // Only a picked language is stored.
    if (m_chosen != "1" && m_chosen != "2") return;
    // The session is set before the store is tried, so when storing fails the new language still
    // holds for this run, as the message says.
    session().language = m_chosen.toInt();
    try {
        storeLanguage(m_chosen);
    } catch (const DbError& e) {
        msgBox(e.message("The language choice was not stored.",
                         "The new language is used until the program ends; the next start uses the language stored before."),
               MsgButtons::Ok, MsgIcon::Critical, "Language");
        // The window stays open after a failure, so the user can press Change again.
        return;
    }
    close();
}

} // namespace orv

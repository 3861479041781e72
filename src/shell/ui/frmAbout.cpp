/*
 * Builds a small about window whose two pictures are painted in code, so no image files are
 * needed. The constructor makes the labels, the button and the layout once, and the first show
 * centres the result. A mouse release on the globe picture reaches eventFilter, which passes the
 * configured web address to the desktop. OK and Escape both simply close the window.
 */
#include "shell/ui/frmAbout.h"

#include "data/Settings.h"
#include "platform/Desktop.h"
#include "platform/ui/WorkWindows.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace orv {

namespace {

QPixmap logoPicture()
{
    QPixmap pm(72, 72);
    // A new QPixmap holds undefined pixels, so it is cleared first; the corners outside the
    // rounded square stay transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x12, 0x2b, 0x4a));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(pm.rect().adjusted(2, 2, -2, -2), 12, 12);
    const int heights[] = {18, 28, 24, 38};
    // The bars start 12 pixels apart and are 8 wide, which leaves gaps of 4. Subtracting the
    // height from 58 puts every foot on the same line: the first bar runs from y 40 down to 58.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(14 + i * 12, 58 - heights[i], 8, heights[i]), QColor(0xf2, 0xb5, 0x3a));
    return pm;
}

QPixmap globePicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 2));
    p.setBrush(QColor(0xdd, 0xea, 0xfb));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    // Both ellipses are centred on (16, 16), so this narrow one reads as a meridian and the line
    // at y 16 as the equator.
    p.drawEllipse(QRectF(10, 3, 12, 26));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    return pm;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About Orvanta");

    auto* image1 = new QLabel(this);
    image1->setObjectName("Image1");
    image1->setPixmap(logoPicture());

    auto* title = new QLabel("<b>Orvanta</b>", this);
    title->setObjectName("lblTitle");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    title->setFont(big);

    auto* version = new QLabel(this);
    version->setObjectName("lblVersion");
    version->setText(QStringLiteral("Version %1.%2.%3")
                         .arg(ORVANTA_VERSION_MAJOR)
                         .arg(ORVANTA_VERSION_MINOR)
                         .arg(ORVANTA_VERSION_PATCH));

    auto* description = new QLabel("Budget planning and control", this);
    description->setObjectName("lblDescription");
    auto* notice = new QLabel("This program is protected by copyright law. Unauthorised copying or distribution "
                              "of it, in whole or in part, is not allowed.",
                              this);
    notice->setObjectName("lblDisclaimer");
    notice->setWordWrap(true);

    auto* image2 = new QLabel(this);
    image2->setObjectName("Image2");
    image2->setPixmap(globePicture());
    image2->setCursor(Qt::PointingHandCursor);
    // QLabel has no click signal, so the window filters the label's events; eventFilter recognises
    // the picture by m_image2.
    image2->installEventFilter(this);
    m_image2 = image2;
    auto* label11 = new QLabel("Visit our website", this);
    label11->setObjectName("Label11");
    label11->setStyleSheet("color: #0000ff;");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does, hence the shortcut.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QGridLayout(this);
    layout->addWidget(image1, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1, 1, 2);
    layout->addWidget(version, 1, 1, 1, 2);
    layout->addWidget(description, 2, 1, 1, 2);
    layout->addWidget(notice, 3, 0, 1, 3);
    layout->addWidget(image2, 4, 0, Qt::AlignRight);
    layout->addWidget(label11, 4, 1);
    layout->addWidget(ok, 4, 2, Qt::AlignRight);
    // The middle column takes the spare width, which keeps OK at the right edge.
    layout->setColumnStretch(1, 1);
    // At least its design width; wider when a caption in the language shown needs it.
    setMinimumWidth(420);
}

void frmAbout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show centres the window; shown again, it stays where the user moved it.
    if (m_placed) return;
    m_placed = true;
    // A dialog opens in the middle of the main window.
    centreWindow(this);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // The button is not tested, so a release of any mouse button counts.
    if (watched == m_image2 && event->type() == QEvent::MouseButtonRelease) {
        // The maker's web site; nothing is tested or reported.
        desktop().openUrl(Settings::webSite());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orv

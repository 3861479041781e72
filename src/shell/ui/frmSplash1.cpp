#include "shell/ui/frmSplash1.h"

#include "platform/Desktop.h"
#include "shell/ui/MDIbudget.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

namespace {

const char* const noticeText =
    "This program is protected by copyright law. Copying or distributing it, in whole or in part, "
    "without the written permission of its maker is not allowed and will be prosecuted.";

// The start-up picture: the product name over a rising bar chart.
QPixmap startupPicture()
{
    const QSize size(520, 250);
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0.0, QColor(0x12, 0x2b, 0x4a));
    sky.setColorAt(1.0, QColor(0x1f, 0x6f, 0x78));
    p.fillRect(pm.rect(), sky);

    // Bars rising to the right, with a trend line over them.
    const int base = size.height() - 28;
    const int barWidth = 26;
    const int heights[] = {48, 70, 62, 92, 110, 104, 138, 160};
    const int left = size.width() - 8 * (barWidth + 12) - 18;
    QPainterPath trend;
    for (int i = 0; i < 8; ++i) {
        const QRect bar(left + i * (barWidth + 12), base - heights[i], barWidth, heights[i]);
        p.fillRect(bar, QColor(255, 255, 255, 40 + i * 10));
        const QPointF top(bar.center().x(), bar.top() - 10);
        if (i == 0)
            trend.moveTo(top);
        else
            trend.lineTo(top);
    }
    p.setPen(QPen(QColor(0xf2, 0xb5, 0x3a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trend);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.drawLine(18, base, size.width() - 18, base);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(54);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(30, 34, size.width() - 60, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvanta"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(QColor(0xd6, 0xe6, 0xee));
    p.drawText(QRect(33, 100, size.width() - 60, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Budget planning and control"));
    return pm;
}

} // namespace

frmSplash1::frmSplash1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName("frmSplash1");
    setWindowTitle("Orvanta");
    setAttribute(Qt::WA_DeleteOnClose);

    m_picture = new QLabel(this);
    m_picture->setObjectName("Picture2");
    m_picture->setPixmap(startupPicture());
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);

    m_notice = new QPlainTextEdit(this);
    m_notice->setObjectName("Text1");
    m_notice->setReadOnly(true);
    m_notice->setFrameShape(QFrame::NoFrame);
    m_notice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_notice->setTextInteractionFlags(Qt::NoTextInteraction);
    m_notice->setFocusPolicy(Qt::NoFocus);
    QPalette pal = m_notice->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    pal.setColor(QPalette::Text, QColor(0x55, 0x55, 0x55));
    m_notice->setPalette(pal);
    QFont small = m_notice->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_notice->setFont(small);
    m_notice->setFixedHeight(QFontMetrics(small).lineSpacing() * 3 + 10);

    m_version = new QLabel(this);
    m_version->setObjectName("lblVersion");
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* frame = new QFrame(this);
    frame->setObjectName("splashFrame");
    frame->setStyleSheet("QFrame#splashFrame { border: 1px solid #122b4a; }");
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(m_picture);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(12, 8, 12, 8);
    text->setSpacing(2);
    text->addWidget(m_notice);
    text->addWidget(m_version);
    inner->addLayout(text);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_timer = new QTimer(this);
    m_timer->setObjectName("Timer1");
    m_timer->setInterval(3500);
    connect(m_timer, &QTimer::timeout, this, &frmSplash1::startRun);

    // Load step: the environment of the run, the window centred on the screen, its texts.
    m_startup.load(QDir::currentPath());
    adjustSize();
    const QSize screen = desktop().screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    m_version->setText(QStringLiteral("Version %1.%2.%3")
                           .arg(ORVANTA_VERSION_MAJOR)
                           .arg(ORVANTA_VERSION_MINOR)
                           .arg(ORVANTA_VERSION_PATCH));
    m_notice->setPlainText(QString::fromLatin1(noticeText));
    m_timer->start();
}

bool frmSplash1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        startRun();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash1::startRun()
{
    // The window goes only once the events come back to it: a tick of the timer or a click
    // that comes before (a start-up that took longer than the timer's interval) makes no second
    // main window with a login window of its own.
    if (m_handedOver) return;
    switch (m_startup.run()) {
    case Startup::Outcome::Skipped:
        return;
    case Startup::Outcome::HandOver: {
        m_handedOver = true;
        m_timer->stop();
        auto* main = new MDIbudget;
        close();
        // The work windows place themselves on the screen's width and height: the frame that
        // holds them takes the whole screen (also where no window manager maximizes it).
        if (const QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
        main->showMaximized();
        return;
    }
    case Startup::Outcome::End:
        m_timer->stop();
        close();
        // No window remains: the program ends.
        QCoreApplication::quit();
        return;
    }
}

} // namespace orv

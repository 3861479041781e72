/*
 * Shows local HTML pages in a text browser with buttons for moving among them. A caller builds a
 * path with pageFor and hands it to showPage, which also sets where the Contents button leads.
 */
#include "platform/ui/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace orv {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("HelpWindow");
    setWindowTitle("Orvanta Help");
    // An open help window does not keep the program running once its other windows have closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* contents = new QPushButton(tr("Contents"));
    auto* back = new QPushButton(tr("Back"));
    auto* forward = new QPushButton(tr("Forward"));
    // No history yet: the browser's availability signals, connected below, switch these two on and
    // off.
    back->setEnabled(false);
    forward->setEnabled(false);
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);

    connect(contents, &QPushButton::clicked, this, [this] {
        // Empty until the first showPage, so a click before that does nothing.
        if (!m_contents.isEmpty()) m_browser->setSource(QUrl::fromLocalFile(m_contents));
    });
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Orvanta Help") : "Orvanta Help - " + title);
    });
    resize(760, 560);
}

QString HelpWindow::pageFor(const QString& helpFile, int contextId)
{
    // "/opt/orv/main.hlp" with context 12 gives "/opt/orv/help/12.html"; a relative path is
    // resolved against the current directory.
    const QString folder = QFileInfo(helpFile).absolutePath() + "/help/";
    return folder + (contextId == 0 ? QStringLiteral("index") : QString::number(contextId)) + ".html";
}

void HelpWindow::showPage(const QString& page)
{
    // Follows the folder of the page passed in, not links clicked later.
    m_contents = QFileInfo(page).absolutePath() + "/index.html";
    m_browser->setSource(QUrl::fromLocalFile(page));
    show();
    raise();
    activateWindow();
}

} // namespace orv

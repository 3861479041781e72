#pragma once
#include <QWidget>

class QTextBrowser;

namespace orv {

// The help window: shows the program's HTML help pages, which live in the folder "help" beside
// the help file; links between pages are followed, links to the web open in the browser.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The page of a context number: "help/<context>.html", the contents "help/index.html" for 0.
    static QString pageFor(const QString& helpFile, int contextId);

    // Shows a page (a file path) and brings the window to the front.
    void showPage(const QString& page);

private:
    QTextBrowser* m_browser;
    QString m_contents;
};

} // namespace orv

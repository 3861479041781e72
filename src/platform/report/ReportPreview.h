#pragma once
#include "platform/report/Document.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QToolBar;
class QModelIndex;
class QTreeView;

namespace orv::report {

class Report;
class PageView;
class TocModel;

// The modeless preview window of a report: its pages with page navigation and zoom, printing,
// a table of contents beside the pages (as wide as its entries, within limits), and the tools
// the layout added. Escape and the Close keys (Ctrl+W) close it, as its close box does.
class ReportPreview : public QMainWindow {
    Q_OBJECT
public:
    explicit ReportPreview(Report* report);
    ~ReportPreview() override;

    void setDocument(const PageCollection& pages, const QStringList& tools);
    const PageCollection& document() const { return m_doc; }
    // The layout whose pages it shows.
    Report* report() const { return m_report; }

    int currentPage() const { return m_page; }   // from 0
    void showPage(int index, int topTwips = 0);
    double zoom() const { return m_zoom; }        // 1.0 = 100 %
    void setZoom(double zoom);
    // The action of a tool by its caption (nullptr when there is none).
    QAction* tool(const QString& caption) const;
    QTreeView* tableOfContents() const { return m_toc; }
    // Prints the pages through the printer service.
    void print();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showCurrentPage();
    void updateNavigation();
    void tocClicked(const QModelIndex& index);

    Report* m_report;
    PageCollection m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QToolBar* m_toolBar = nullptr;
    QTreeView* m_toc = nullptr;
    TocModel* m_tocModel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSplitter* m_split = nullptr;
    PageView* m_pageView = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QAction* m_tocAction = nullptr;
    QAction* m_first = nullptr;
    QAction* m_prev = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QList<QAction*> m_toolActions;
};

} // namespace orv::report

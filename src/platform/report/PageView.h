#pragma once
#include "platform/report/Document.h"

#include <QImage>
#include <QWidget>

namespace orv::report {

// One page of a document on screen at a zoom. The page is painted straight from its items,
// only where the view is exposed, so that no picture of it is kept; a page with charts keeps
// its picture, as a chart is drawn by building its widgets.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The page (from 0) at the zoom (1.0 = 100 %); no document or no pages shows that the
    // report has none. The view takes the page's size.
    void showPage(const PageCollection& doc, int page, double zoom);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool hasPage() const;
    double dpi() const;

    PageCollection m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QImage m_picture;   // pages with charts only
};

} // namespace orv::report

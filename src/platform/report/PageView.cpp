/*
 * Shows one report page by either of two paths. showPage() stores the document, page and zoom,
 * draws a page with charts into a picture once, then resizes the widget to sizeHint().
 * paintEvent() copies from that picture, or paints the exposed part from the page's items when
 * there is none.
 */
#include "platform/report/PageView.h"

#include "platform/report/PageRenderer.h"

#include <QPaintEvent>
#include <QPainter>

namespace orv::report {

namespace {
constexpr double ScreenDpi = 96.0;
} // namespace

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background, so each path of paintEvent() has to cover the exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PageView::hasPage() const { return m_doc && m_page >= 0 && m_page < m_doc->pages.size(); }

double PageView::dpi() const { return ScreenDpi * m_zoom; }

void PageView::showPage(const PageCollection& doc, int page, double zoom)
{
    m_doc = doc;
    m_page = page;
    m_zoom = zoom;
    m_picture = QImage();
    if (hasPage() && PageRenderer::hasCharts(m_doc->pages[m_page])) {
        m_picture = PageRenderer::render(*m_doc, m_page, dpi() * devicePixelRatioF());
        m_picture.setDevicePixelRatio(devicePixelRatioF());
    }
    resize(sizeHint());
    update();
}

QSize PageView::sizeHint() const
{
    if (!hasPage()) return fontMetrics().size(0, tr("The report has no pages.")) + QSize(20, 20);
    const QSize t = m_doc->pageSizeTwips();
    // A sheet 12240 twips wide at zoom 1.0 gives 12240 * 96 / 1440 = 816 pixels.
    return {qRound(t.width() * dpi() / 1440.0), qRound(t.height() * dpi() / 1440.0)};
}

void PageView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (!hasPage()) {
        p.fillRect(rect(), palette().window());
        p.drawText(rect(), Qt::AlignCenter, tr("The report has no pages."));
        return;
    }
    if (!m_picture.isNull()) {
        // The source rectangle counts the picture's own pixels, the target the widget's units,
        // hence the ratio.
        p.drawImage(e->rect(), m_picture, QRectF(e->rect().topLeft() * m_picture.devicePixelRatio(),
                                                 e->rect().size() * m_picture.devicePixelRatio()));
        return;
    }
    p.fillRect(e->rect(), Qt::white);
    PageRenderer::paint(p, m_doc->pages[m_page], dpi(), e->rect());
}

} // namespace orv::report

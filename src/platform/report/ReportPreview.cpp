#include "platform/report/ReportPreview.h"
#include "platform/ui/NotStored.h"
#include "platform/Desktop.h"

#include "platform/report/ContentsTree.h"
#include "platform/report/PageView.h"
#include "platform/report/Report.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/PrinterService.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <vector>
#include <QTreeView>

namespace orv::report {

namespace {
constexpr double ScreenDpi = 96.0;
} // namespace

// The table of contents as a model over the document's contents tree; the view asks only for
// the nodes it shows.
class TocModel : public QAbstractItemModel {
public:
    explicit TocModel(QObject* parent) : QAbstractItemModel(parent) {}

    void setDocument(const PageCollection& doc)
    {
        beginResetModel();
        m_doc = doc;
        // the nodes of the pages let go are let go too
        m_tree = !m_doc           ? nullptr
                 : m_doc->contents ? m_doc->contents
                                   : std::make_shared<const ContentsTree>(ContentsTree::of(m_doc->toc));
        endResetModel();
    }
    // The page and the place (twips from its top) the entry of an index leads to.
    std::pair<int, int> target(const QModelIndex& index) const
    {
        const int entry = nodes()[size_t(index.internalId())].entry;
        return {m_doc->toc.page(entry), m_doc->toc.top(entry)};
    }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        const std::vector<int>& rows = childrenOf(parent);
        if (column != 0 || row < 0 || row >= int(rows.size())) return {};
        return createIndex(row, 0, quintptr(rows[size_t(row)]));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid()) return {};
        const int up = nodes()[size_t(child.internalId())].parent;
        return up < 0 ? QModelIndex() : createIndex(nodes()[size_t(up)].row, 0, quintptr(up));
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.column() > 0) return 0;
        return int(childrenOf(parent).size());
    }
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        const ContentsTree::Node& n = nodes()[size_t(index.internalId())];
        return m_doc->toc.text(n.entry).mid(n.from, n.length);
    }

    // The width the tree needs to show every entry whole, expanded or not: the longest texts of
    // each level (a few by their count of characters) are measured with their indentation, so
    // that a report of a hundred thousand lines is not measured line by line.
    int widestEntry(const QFontMetrics& metrics, int indentation) const
    {
        constexpr size_t perLevel = 32;
        std::vector<std::vector<int>> longest;   // per level, nodes by falling length
        std::vector<int> level(nodes().size(), 0);
        for (size_t n = 0; n < nodes().size(); ++n) {
            const int up = nodes()[n].parent;
            // a node comes after its parent, so the parent's level is known
            level[n] = up < 0 ? 0 : level[size_t(up)] + 1;
            if (longest.size() <= size_t(level[n])) longest.resize(size_t(level[n]) + 1);
            std::vector<int>& best = longest[size_t(level[n])];
            const int length = nodes()[n].length;
            if (best.size() == perLevel && nodes()[size_t(best.back())].length >= length) continue;
            auto at = std::find_if(best.begin(), best.end(), [&](int b) { return nodes()[size_t(b)].length < length; });
            best.insert(at, int(n));
            if (best.size() > perLevel) best.pop_back();
        }
        int widest = 0;
        for (size_t l = 0; l < longest.size(); ++l)
            for (int n : longest[l]) {
                const ContentsTree::Node& node = nodes()[size_t(n)];
                const QString text = m_doc->toc.text(node.entry).mid(node.from, node.length);
                widest = std::max(widest, int(l + 1) * indentation + metrics.horizontalAdvance(text));
            }
        return widest;
    }

private:

    const std::vector<ContentsTree::Node>& nodes() const { return m_tree ? m_tree->nodes : noNodes; }
    const std::vector<int>& childrenOf(const QModelIndex& parent) const
    {
        if (!m_tree) return noTops;
        return m_tree->childrenOf(parent.isValid() ? int(parent.internalId()) : -1);
    }

    PageCollection m_doc;
    // the document's own tree, or one made here for a document made without it
    std::shared_ptr<const ContentsTree> m_tree;
    std::vector<ContentsTree::Node> noNodes;
    std::vector<int> noTops;
};

ReportPreview::ReportPreview(Report* report) : QMainWindow(nullptr), m_report(report)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(report && !report->name.isEmpty() ? report->name : QStringLiteral("ReportPreview"));

    m_toolBar = addToolBar(QStringLiteral("Preview"));
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_tocAction = m_toolBar->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), tr("Contents"));
    m_tocAction->setObjectName(QStringLiteral("ID_TOC"));
    m_tocAction->setCheckable(true);
    QAction* printAction = m_toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), tr("Print..."));
    printAction->setObjectName(QStringLiteral("ID_Print"));
    m_toolBar->addSeparator();
    m_first = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QString());
    m_first->setToolTip(tr("First page"));
    m_prev = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), QString());
    m_prev->setToolTip(tr("Previous page"));
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("PageNumber"));
    ui::markNotStored(m_pageBox);   // the page to go to
    m_pageBox->setMinimum(1);
    m_toolBar->addWidget(m_pageBox);
    m_pageCount = new QLabel(this);
    m_toolBar->addWidget(m_pageCount);
    m_next = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QString());
    m_next->setToolTip(tr("Next page"));
    m_last = m_toolBar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QString());
    m_last->setToolTip(tr("Last page"));
    m_toolBar->addSeparator();
    m_zoomBox = new QComboBox(this);
    ui::fitPopupToEntries(m_zoomBox);
    m_zoomBox->setObjectName(QStringLiteral("Zoom"));
    ui::markNotStored(m_zoomBox);   // how large the pages show
    for (int z : {50, 75, 100, 125, 150, 200, 300}) m_zoomBox->addItem(QString::number(z) + "%", z / 100.0);
    m_toolBar->addWidget(m_zoomBox);
    m_toolBar->addSeparator();

    m_toc = new QTreeView(this);
    m_toc->setObjectName(QStringLiteral("TableOfContents"));
    m_toc->setHeaderHidden(true);
    m_toc->setUniformRowHeights(true);
    // Entries show whole: the column takes the width of the entries shown, and the panel scrolls
    // sideways where it is narrower.
    m_toc->header()->setStretchLastSection(false);
    // the column is as wide as the widest entry, found once per document: a tree sized to its
    // contents would measure its rows again at every change of its geometry
    m_toc->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_tocModel = new TocModel(this);
    m_toc->setModel(m_tocModel);
    m_toc->setVisible(false);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageView = new PageView;
    m_pageView->setObjectName(QStringLiteral("PageView"));
    m_scroll->setWidget(m_pageView);
    m_split = new QSplitter(this);
    m_split->addWidget(m_toc);
    m_split->addWidget(m_scroll);
    m_split->setStretchFactor(1, 1);
    m_split->setChildrenCollapsible(false);
    m_split->setSizes({260, 900});
    setCentralWidget(m_split);

    // Escape and the Close keys leave the window by the same close as its close box.
    auto* closeAction = new QAction(tr("Close"), this);
    closeAction->setObjectName(QStringLiteral("ID_ClosePreview"));
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& k : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!closeKeys.contains(k)) closeKeys << k;
    closeAction->setShortcuts(closeKeys);
    closeAction->setShortcutContext(Qt::WindowShortcut);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    connect(m_tocAction, &QAction::toggled, m_toc, &QWidget::setVisible);
    connect(printAction, &QAction::triggered, this, &ReportPreview::print);
    connect(m_first, &QAction::triggered, this, [this] { showPage(0); });
    connect(m_prev, &QAction::triggered, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QAction::triggered, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QAction::triggered, this, [this] { showPage(m_doc ? int(m_doc->pages.size()) - 1 : 0); });
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v - 1 != m_page) showPage(v - 1);
    });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) setZoom(m_zoomBox->itemData(i).toDouble());
    });
    // The contents follow the entry reached, by a click or the keys.
    connect(m_toc->selectionModel(), &QItemSelectionModel::currentChanged, this, &ReportPreview::tocClicked);
    // Clicks only: a click (or Enter) on the entry already current shows its page again once the
    // pages were turned away from it.
    connect(m_toc, &QTreeView::clicked, this, &ReportPreview::tocClicked);
    connect(m_toc, &QTreeView::activated, this, &ReportPreview::tocClicked);

    m_zoomBox->setCurrentIndex(2);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setDocument(const PageCollection& pages, const QStringList& tools)
{
    m_doc = pages;
    setWindowTitle(m_doc ? m_doc->title : QString());
    for (QAction* a : std::as_const(m_toolActions)) {
        m_toolBar->removeAction(a);
        a->setParent(nullptr);   // gone from the window at once; deleted once its signal is done
        a->deleteLater();
    }
    m_toolActions.clear();
    for (const QString& caption : tools) {
        QAction* a = m_toolBar->addAction(caption);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, [this, caption] {
            if (m_report) m_report->toolbarClick(caption);
        });
        m_toolActions.append(a);
    }
    m_tocModel->setDocument(m_doc);
    const bool hasToc = m_doc && !m_doc->toc.isEmpty();
    m_tocAction->setEnabled(hasToc);
    m_tocAction->setChecked(hasToc);
    m_page = 0;
    showCurrentPage();
    updateNavigation();

    // A window that shows the page at 100 % where the screen allows, centred on the screen.
    if (m_doc) {
        const QSize page(qRound(m_doc->pageSizeTwips().width() * ScreenDpi / 1440.0),
                         qRound(m_doc->pageSizeTwips().height() * ScreenDpi / 1440.0));
        // The contents as wide as their longest entry, expanded or not, up to two fifths of the window.
        int tocWidth = 0;
        if (hasToc) {
            const int frame = 2 * m_toc->frameWidth();
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_toc);
            // the item's margins and its focus frame on both sides of the text
            const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_toc) + 1) + 8;
            const int column = m_tocModel->widestEntry(m_toc->fontMetrics(), m_toc->indentation()) + margins;
            m_toc->header()->resizeSection(0, column);
            tocWidth = std::max(160, column + frame + bar);
        }
        QSize want(page.width() + tocWidth + 60, page.height() + 120);
        QSize screen = desktop().screenSize();
        if (!screen.isValid() || screen.isEmpty())
            if (const QScreen* s = QGuiApplication::primaryScreen()) screen = s->availableSize();
        if (screen.isValid() && !screen.isEmpty()) {
            want = want.boundedTo(screen * 0.9);
            if (!isVisible()) {
                // The frame (title bar, borders) around the window counts, as far as it is known.
                const QSize frame = frameGeometry().size() - size();
                const QSize outer = want + frame.expandedTo(QSize(0, 0));
                move(std::max(0, (screen.width() - outer.width()) / 2), std::max(0, (screen.height() - outer.height()) / 2));
            }
        }
        resize(want);
        if (hasToc) {
            tocWidth = std::min(tocWidth, want.width() * 2 / 5);
            m_split->setSizes({tocWidth, std::max(1, want.width() - tocWidth)});
        }
    }
}

void ReportPreview::showPage(int index, int topTwips)
{
    if (!m_doc || m_doc->pages.isEmpty()) return;
    index = qBound(0, index, int(m_doc->pages.size()) - 1);
    if (index != m_page) {
        m_page = index;
        showCurrentPage();
    }
    updateNavigation();
    m_scroll->verticalScrollBar()->setValue(qRound(topTwips * ScreenDpi * m_zoom / 1440.0) - 20);
}

void ReportPreview::setZoom(double zoom)
{
    m_zoom = qBound(0.25, zoom, 4.0);
    const int i = m_zoomBox->findData(m_zoom);
    if (i >= 0 && i != m_zoomBox->currentIndex()) m_zoomBox->setCurrentIndex(i);
    showCurrentPage();
}

QAction* ReportPreview::tool(const QString& caption) const
{
    for (QAction* a : m_toolActions)
        if (a->text() == caption) return a;
    return nullptr;
}

void ReportPreview::print()
{
    if (m_doc) ui::PrinterService::instance().printDocument(*m_doc, this);
}

void ReportPreview::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown: showPage(m_page + 1); return;
    case Qt::Key_PageUp: showPage(m_page - 1); return;
    case Qt::Key_Home: if (e->modifiers() & Qt::ControlModifier) { showPage(0); return; } break;
    case Qt::Key_End: if (e->modifiers() & Qt::ControlModifier) { showPage(int(m_doc ? m_doc->pages.size() : 1) - 1); return; } break;
    default: break;
    }
    QMainWindow::keyPressEvent(e);
}

void ReportPreview::showCurrentPage() { m_pageView->showPage(m_doc, m_page, m_zoom); }

void ReportPreview::updateNavigation()
{
    const int n = m_doc ? int(m_doc->pages.size()) : 0;
    m_pageBox->blockSignals(true);
    m_pageBox->setMaximum(qMax(1, n));
    m_pageBox->setValue(m_page + 1);
    m_pageBox->blockSignals(false);
    m_pageCount->setText(tr(" of %1 ").arg(n));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < n);
    m_last->setEnabled(m_page + 1 < n);
}

void ReportPreview::tocClicked(const QModelIndex& index)
{
    if (!index.isValid()) return;
    const auto [page, top] = m_tocModel->target(index);
    showPage(page, top);
}

} // namespace orv::report

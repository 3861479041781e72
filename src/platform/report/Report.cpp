/*
 * Turns a layout class into a finished, read-only set of pages and hands it to the preview. Both
 * run() and show() first take the session's values, then call layOut(), which rebuilds the
 * sections, lets a Runner on its stack execute the events and moves the result into a shared const
 * document. The row, page and contents calls that events make go through m_runner, which is set
 * only during that execution, so outside it they return empty values or do nothing.
 */
#include "platform/report/Report.h"
#include "platform/report/ContentsTree.h"

#include "data/DatabaseKey.h"
#include "data/FailureMessage.h"
#include "data/Settings.h"
#include "platform/Desktop.h"
#include "platform/report/BackgroundRun.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRunner.h"

namespace orv::report {

Report::Report() { resetLayout(); }

Report::~Report()
{
    // The window calls back into this report when a tool is clicked, so it must not outlive it;
    // the QPointer is null if it was already closed and deleted.
    if (m_preview) delete m_preview.data();
}

void Report::resetLayout()
{
    // The cache holds raw pointers to controls of the sections replaced below, and would leave
    // them dangling.
    m_foundControls.clear();
    printWidth = 0;
    m_reportHeader = std::make_unique<Section>(Section::Kind::ReportHeader, QStringLiteral("ReportHeader"));
    m_pageHeader = std::make_unique<Section>(Section::Kind::PageHeader, QStringLiteral("PageHeader"));
    m_detail = std::make_unique<Section>(Section::Kind::Detail, QStringLiteral("Detail"));
    m_pageFooter = std::make_unique<Section>(Section::Kind::PageFooter, QStringLiteral("PageFooter"));
    m_reportFooter = std::make_unique<Section>(Section::Kind::ReportFooter, QStringLiteral("ReportFooter"));
    m_groups.clear();
}

Section& Report::addGroup(const QString& headerName, const QString& footerName, const QString& dataField)
{
    // Checked before anything is created, so a refused fourth level leaves the groups unchanged.
    if (m_groups.size() >= 3) throw std::logic_error("a report has at most three group levels");
    Group g{std::make_unique<Section>(Section::Kind::GroupHeader, headerName),
            std::make_unique<Section>(Section::Kind::GroupFooter, footerName)};
    g.header->dataField = dataField;
    m_groups.push_back(std::move(g));
    return *m_groups.back().header;
}

std::vector<Section*> Report::allSections() const
{
    std::vector<Section*> out{m_reportHeader.get(), m_pageHeader.get()};
    for (const Group& g : m_groups) out.push_back(g.header.get());
    out.push_back(m_detail.get());
    // Footers run inner to outer: with groups A and B the order is A header, B header, detail, B
    // footer, A footer.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it) out.push_back(it->footer.get());
    out.push_back(m_pageFooter.get());
    out.push_back(m_reportFooter.get());
    return out;
}

Section* Report::section(const QString& name) const
{
    for (Section* s : allSections())
        if (s->name() == name) return s;
    return nullptr;
}

Control* Report::findControl(const QString& name) const
{
    // Layout events look controls up by name for every band: a control found is remembered
    // until the design is made again.
    if (Control* known = m_foundControls.value(name)) return known;
    for (Section* s : allSections())
        if (Control* c = s->find(name)) {
            // Only hits are stored, so a name asked for before its control is added can still be
            // found later.
            m_foundControls.insert(name, c);
            return c;
        }
    return nullptr;
}

void Report::setDataSource(const QString& databasePath, const QString& sql, const QVariantList& params)
{
    m_databaseName = databasePath;
    m_recordSource = sql;
    m_params = params;
    m_hasRows = false;
    m_rowFields.clear();
    m_rows.clear();
}

void Report::setRows(const QStringList& fieldNames, const QList<QVariantList>& rows)
{
    // An earlier database path and SQL text stay stored; this flag marks that rows were given
    // directly.
    m_hasRows = true;
    m_rowFields = fieldNames;
    m_rows = rows;
}

void Report::clearDataSource()
{
    m_databaseName.clear();
    m_recordSource.clear();
    m_params.clear();
    m_hasRows = false;
    m_rowFields.clear();
    m_rows.clear();
}

QStringList Report::fieldNames() const { return m_runner ? m_runner->fields : QStringList(); }

int Report::fieldIndex(const QString& name) const { return m_runner ? m_runner->indexOf(name) : -1; }

QVariant Report::value(int ordinal) const
{
    if (!m_runner || m_runner->unbound) return {};
    const QVariantList* row = m_runner->rowAt(m_runner->current);
    // An ordinal out of range, such as the -1 fieldIndex() gives without a run, yields an invalid
    // value.
    return row ? row->value(ordinal) : QVariant();
}

QVariant Report::value(const QString& name) const
{
    if (!m_runner || m_runner->unbound) return {};
    return m_runner->valueAt(m_runner->current, name);
}

int Report::pageNumber() const { return m_runner ? m_runner->currentPage() : 0; }

void Report::addTocEntry(const QString& text)
{
    if (m_runner) m_runner->pendingToc.append(text);
}

void Report::addTool(const QString& caption) { m_tools.append(caption); }

// An override has to call this one too, or layOut() would use the key and settings file of an
// earlier run.
void Report::takeRunValues()
{
    m_separators = NumberSeparators::ofSession();
    m_databaseKey = databaseKey();
    m_settingsFile = Settings::filePath();
}

void Report::run()
{
    // Dropped first, so that a layout that throws leaves pageCount() at 0.
    m_pages.reset();
    takeRunValues();
    m_pages = layOut();
}

PageCollection Report::layOut()
{
    const DatabaseKeyScope key(m_databaseKey, m_settingsFile);
    resetLayout();
    buildLayout();
    // Tools added in buildLayout() are discarded here; those added by events during execute() are
    // kept.
    m_tools.clear();
    Runner runner(*this, nullptr, nullptr);
    m_runner = &runner;
    try {
        runner.execute();
    } catch (...) {
        // The runner dies with this call, so the pointer must be cleared on failure as well.
        m_runner = nullptr;
        throw;
    }
    m_runner = nullptr;
    // Attached before the move below, after which the document is const.
    runner.doc.contents = std::make_shared<const ContentsTree>(std::move(runner.contents));
    return std::make_shared<const Document>(std::move(runner.doc));
}

void Report::show(QWidget* from)
{
    if (backgroundRunActive()) return;
    // The pages shown are let go before the new ones are made, so that two sets are not held.
    m_pages.reset();
    // The window holds its own reference to the pages, so resetting m_pages alone would not free
    // them.
    if (ReportPreview* open = preview()) open->setDocument(nullptr, {});
    try {
        PageCollection made;
        takeRunValues();
        if (!layoutOffGuiThread())
            made = layOut();
        else if (!runInBackground(from, QStringLiteral("The layout of the report"), [&] { made = layOut(); }))
            return;
        m_pages = made;
    } catch (const DbError& e) {
        desktop().message(e.message("The report could not be made.", "No pages are shown."), MsgButtons::Ok,
                          MsgIcon::Critical, caption);
        return;
    } catch (const std::exception& e) {
        desktop().message(failureMessage(e, "The report could not be made.", "No pages are shown."), MsgButtons::Ok,
                          MsgIcon::Critical, caption);
        return;
    }
    // Asked for again after the run, since the window may have been deleted meanwhile.
    ReportPreview* view = preview();
    if (!view) m_preview = view = new ReportPreview(this);
    view->setDocument(m_pages, m_tools);
    view->show();
    view->raise();
    view->activateWindow();
}

// The unchecked cast relies on show() storing nothing but a ReportPreview in m_preview.
ReportPreview* Report::preview() const { return static_cast<ReportPreview*>(m_preview.data()); }

void Report::toolbarClick(const QString&) {}

} // namespace orv::report

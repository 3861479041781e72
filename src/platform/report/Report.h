#pragma once
#include "data/Format.h"
#include "platform/report/Document.h"
#include "platform/report/Section.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <stdexcept>
#include <vector>

class QWidget;

namespace orv::report {

class ReportPreview;

// A report layout: sections with controls and events, fed by the rows of a data source, laid
// out once into a page collection that is then previewed, printed and exported.
//
// A layout class derives from Report, builds its stored design in buildLayout() (called at the
// start of every run, so each run starts from the design) and handles the events:
// reportStart() once per run before any band, then per band Format and BeforePrint (the
// sections' onFormat and onBeforePrint), then reportEnd(). Bands come in this order: the page
// header when a page starts; the report header; per row the group headers whose key changed
// (outer to inner) and the detail; after the last row of a group its footers (inner to outer);
// the report footer; the page footer when a page ends. A band that does not fit on the page
// goes to the next one after its Format event, so its BeforePrint sees its final page.
class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ---- layout
    QString name;                 // the layout's name (object name of its preview)
    QString caption;              // the preview window's title
    PageSetup pageSetup;
    int printWidth = 0;           // twips the bands span; 0 = the width between the margins

    Section& reportHeader() { return *m_reportHeader; }
    Section& pageHeader() { return *m_pageHeader; }
    Section& detail() { return *m_detail; }
    Section& pageFooter() { return *m_pageFooter; }
    Section& reportFooter() { return *m_reportFooter; }
    // Adds a group level (outermost first, at most three) keyed on a data field.
    Section& addGroup(const QString& headerName, const QString& footerName, const QString& dataField);
    int groupCount() const { return int(m_groups.size()); }
    Section& groupHeader(int level) { return *m_groups.at(level).header; }
    Section& groupFooter(int level) { return *m_groups.at(level).footer; }
    Section* section(const QString& name) const;

    // Controls by name, over every section; a wrong name or kind throws std::logic_error.
    Control* findControl(const QString& name) const;
    template <class T> T& control(const QString& name) const
    {
        T* c = dynamic_cast<T*>(findControl(name));
        if (!c) throw std::logic_error(("report control not found: " + name).toStdString());
        return *c;
    }
    Label& label(const QString& n) const { return control<Label>(n); }
    Field& field(const QString& n) const { return control<Field>(n); }
    Image& image(const QString& n) const { return control<Image>(n); }
    Shape& shape(const QString& n) const { return control<Shape>(n); }
    Line& line(const QString& n) const { return control<Line>(n); }
    Chart& chart(const QString& n) const { return control<Chart>(n); }
    SubReport& subReport(const QString& n) const { return control<SubReport>(n); }

    // ---- data control
    // An SQL select (values as bound parameters) on a database file, read when the run starts
    // its bands (so the report start may set it). Protected files are opened with the key.
    void setDataSource(const QString& databasePath, const QString& sql, const QVariantList& params = {});
    // Rows given directly instead (tests, layouts fed from a window).
    void setRows(const QStringList& fieldNames, const QList<QVariantList>& rows);
    // No data source: the detail prints once.
    void clearDataSource();
    const QString& databaseName() const { return m_databaseName; }
    const QString& recordSource() const { return m_recordSource; }

    // ---- the current row, while the report runs (an invalid value when there is none)
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;
    QVariant value(int ordinal) const;
    QVariant value(const QString& name) const;
    QString text(int ordinal) const { return value(ordinal).toString(); }
    QString text(const QString& name) const { return value(name).toString(); }

    // ---- while the report runs
    int pageNumber() const;                  // the page being made, from 1
    void addTocEntry(const QString& text);   // "\" separates levels; points at the next band placed
    void addTool(const QString& caption);    // a tool of the preview's tool bar
    const QStringList& tools() const { return m_tools; }

    // ---- running
    // Lays the report out into a new page collection. Errors of the data source propagate
    // (DbError); the report then has no pages.
    void run();
    PageCollection pages() const { return m_pages; }
    int pageCount() const { return m_pages ? int(m_pages->pages.size()) : 0; }

    // ---- preview
    // Runs the report and shows its modeless preview (the same window again when it is open).
    // A failed run is reported through the message seam and opens no preview. A layout whose
    // events touch no widget is laid out on a thread of its own meanwhile, the windows painting
    // on; the layout is then a run of the window from (when given), which stays while it goes on,
    // and the user's input meanwhile is answered at once or dropped (runInBackground). While a run
    // is under way no other one starts.
    void show(QWidget* from = nullptr);
    ReportPreview* preview() const;
    // A click on a tool that the layout added; the caption names the tool.
    virtual void toolbarClick(const QString& toolCaption);

protected:
    // Whether the layout's events may run off the GUI thread: they touch no widget and change
    // nothing that windows read.
    virtual bool layoutOffGuiThread() const { return false; }
    // Takes what a run of the layout reads of the session, on the calling (the application's)
    // thread before the layout starts: the layout may run on a thread of its own. The report
    // engine takes the number separators and the database key; a layout that reads more takes
    // it here as well.
    virtual void takeRunValues();
    // The number separators the run took.
    const NumberSeparators& separators() const { return m_separators; }
    virtual void buildLayout() = 0;
    virtual void reportStart() {}
    virtual void reportEnd() {}

private:
    struct Runner;
    struct Group {
        std::unique_ptr<Section> header;
        std::unique_ptr<Section> footer;
    };
    void resetLayout();
    PageCollection layOut();
    std::vector<Section*> allSections() const;

    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<Group> m_groups;

    NumberSeparators m_separators;   // as the run took them
    QByteArray m_databaseKey;        // the key of the protected files and the settings file it
    QString m_settingsFile;          // was read from, as the run took them (DatabaseKeyScope)
    QString m_databaseName;
    QString m_recordSource;
    QVariantList m_params;
    bool m_hasRows = false;
    QStringList m_rowFields;
    QList<QVariantList> m_rows;

    QStringList m_tools;
    PageCollection m_pages;
    Runner* m_runner = nullptr;
    QPointer<QObject> m_preview;   // the ReportPreview while it is open
    mutable QHash<QString, Control*> m_foundControls;
};

} // namespace orv::report

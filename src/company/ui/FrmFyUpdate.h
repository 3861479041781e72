#pragma once
#include "company/FyOptions.h"
#include "platform/RunMessages.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class FyOptionPanel;

// The year-settings window: the option controls of the open fiscal year, loaded from its row;
// Update saves them (saveYearSettings). Options changed and not saved are asked about at every
// close, with the refusal of an Update that did not save them.
class FrmFyUpdate : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmFyUpdate(QWidget* parent = nullptr);

    FyOptionPanel* options() const { return m_options; }
    // The row was found at load: Update can save.
    bool loaded() const { return m_loaded; }

    QPlainTextEdit* Text1;
    QLabel* Label9;
    QLabel* Label3;
    QLabel* Image1;
    QPushButton* Cmdfinish;
    QPushButton* Cmdcancel;
    QPushButton* Command4;

    void Cmdfinish_Click();

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override { m_refusal.clear(); }

private:
    void applyCaptions();

    FyOptionPanel* m_options;
    // The texts of the messages of an Update that saved nothing, as one refusal.
    static QString refusalText(const RunMessages& messages);
    // "The changed settings of fiscal year 1992 Current are not saved.", of the year the window loaded.
    QString notSaved() const;
    // The options shown as one text, what a refusal is kept with.
    QString shownKey() const;

    bool m_loaded = false;
    FyOptionFields m_stored;   // the options as the year's row holds them
    // Why the last Update saved nothing, with the options it refused and its cause: it holds while
    // the window shows those options and the cause stands.
    ui::Refusal m_refusal;
};

} // namespace orv

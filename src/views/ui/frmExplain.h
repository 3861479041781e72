#pragma once
#include "views/EntriesQuery.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace orv {

namespace ui {
class GridNavigator;
}

// "Explain": the vouchers behind an amount of another window. The caller puts the account, the
// month and cost center its mode needs and the mode (W, R, T, G) into the session's drill-down
// values and opens the window with open(); the window reads the values once, when it loads, and
// lists the entries read-only. "Show history" widens it to show the entries' description.
class frmExplain : public QWidget {
    Q_OBJECT
public:
    explicit frmExplain(QWidget* parent = nullptr);

    // Closes an open drill-down window and shows a new one for the session's drill-down values:
    // in the main window's frame, or as a window of its own when there is no main window.
    static frmExplain* open();

    bool wide() const { return m_wide; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void applyExplainCaptions();
    void Cmdshow_Click();
    void Cmdhide_Click();
    void cmdprint_Click();
    void setWidthState(bool wide);

    QTableWidget* SSDBGrid1;
    ui::GridNavigator* SSDBData1;
    QPushButton *Cmdshow, *Cmdhide, *cmdprint, *Cmdclose;
    views::EntriesTexts m_texts;
    bool m_wide = false;
    bool m_placed = false;
};

} // namespace orv

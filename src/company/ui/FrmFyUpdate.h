#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

class FyOptionPanel;

// The year-settings window: the option controls of the open fiscal year, loaded from its row;
// Update saves them (saveYearSettings), Cancel leaves everything as it was.
class FrmFyUpdate : public QWidget {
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

private:
    void applyCaptions();

    FyOptionPanel* m_options;
    bool m_loaded = false;
};

} // namespace orv

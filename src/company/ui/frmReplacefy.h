#pragma once
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orv {

// Replaces the current fiscal year by the open revised year (replaceCurrentYear) after closing
// the other windows; Cancel changes nothing.
class frmReplacefy : public QWidget {
    Q_OBJECT
public:
    explicit frmReplacefy(QWidget* parent = nullptr);

    QPlainTextEdit* Text6;
    QLabel* Label2;
    QLabel* Label1;
    QPushButton* CmdCont;
    QPushButton* Cmdcancel;

    void CmdCont_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_placed = false;
};

} // namespace orv

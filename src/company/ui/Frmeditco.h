#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace orv {

class CompanySettingsPanel;

// The company editor: the open company's settings and mask definition; Update saves them
// (updateCompany), Delete removes the company with its databases (deleteCompany).
class Frmeditco : public QWidget {
    Q_OBJECT
public:
    explicit Frmeditco(QWidget* parent = nullptr);

    CompanySettingsPanel* settings() const { return m_panel; }

    QLabel* Label2;
    QLabel* LblCo;
    QPushButton* Cmdchange;
    QPushButton* Cmddel;
    QPushButton* Cmdcancel;
    QPushButton* Cmdhelp;

    void Cmdchange_Click();
    void Cmddel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyCaptions();

    CompanySettingsPanel* m_panel;
    bool m_found = false;
    bool m_placed = false;
};

} // namespace orv

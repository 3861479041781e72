#pragma once
#include <QWidget>

class QPushButton;
class QTableView;

namespace orv {

class WedRulesModel;
namespace ui {
class GridNavigator;
}

// The editor of the wrong-entry rules: one grid row per rule of table WEDRules of the open
// fiscal year, written to the table as the cells change; a last empty row takes a new rule,
// whose number is generated. The operator and day cells are lists; typed cells take only the
// keys their column allows.
class FrmWedRules : public QWidget {
    Q_OBJECT
public:
    explicit FrmWedRules(QWidget* parent = nullptr);
    ~FrmWedRules() override;

    QTableView* grid() const { return m_grid; }
    WedRulesModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormTexts();

    WedRulesModel* m_model;
    QTableView* m_grid;
    ui::GridNavigator* m_navigator;
    QPushButton *m_cmdHelp, *m_cmdCancel;
};

} // namespace orv

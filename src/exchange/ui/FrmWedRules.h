#pragma once
#include "platform/ui/Leaving.h"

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
// keys their column allows. A value the database refuses stays in its cell and is asked about
// as the window is left.
class FrmWedRules : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmWedRules(QWidget* parent = nullptr);
    ~FrmWedRules() override;

    QTableView* grid() const { return m_grid; }
    WedRulesModel* model() const { return m_model; }

    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormTexts();
    // Takes the value of a cell being typed in into the model, which stores it.
    void takeOpenEditor();

    WedRulesModel* m_model;
    QTableView* m_grid;
    ui::GridNavigator* m_navigator;
    QPushButton *m_cmdHelp, *m_cmdCancel;
};

} // namespace orv

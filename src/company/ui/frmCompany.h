#pragma once
#include <QWidget>

class QTableWidget;

namespace orv {

// The company property window: the open company's settings from the session, one row per
// setting, labelled from the text block "HF034001" of the current language. It fills itself
// once, when it is made.
class frmCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmCompany(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SSDBGrid1_InitColumnProps();

    QTableWidget* m_grid;
    bool m_placed = false;
};

} // namespace orv

#pragma once
#include <QWidget>

class QTableWidget;

namespace orv {

// The fiscal-year property window: the open year's record of the company list, one row per
// setting and one per month with its processed flag, labelled from the text block "HF035001"
// of the current language. Making the window loads the year's settings, month flags and the
// company's mask definition into the session (loadYearSettings); it fills itself once.
class FrmFiscalYear : public QWidget {
    Q_OBJECT
public:
    explicit FrmFiscalYear(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SSDBGrid1_InitColumnProps();
    void addRow(const QString& label, const QString& value);

    QTableWidget* m_grid;
    bool m_placed = false;
};

} // namespace orv

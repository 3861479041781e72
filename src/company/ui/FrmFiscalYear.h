#pragma once
#include <QWidget>

class QTableWidget;

namespace orv {

// The fiscal-year property window: the open year's record of the company list, one row per
// setting and one per month with its processed flag, labelled from the text block "HF035001"
// of the current language. Making the window loads the year's settings, month flags and the
// company's mask definition into the session (loadYearSettings); it fills itself once. Made
// right after an operation that ended by loading them (YearRead::JustRead), it shows what that
// operation read instead of reading the same again.
class FrmFiscalYear : public QWidget {
    Q_OBJECT
public:
    enum class YearRead { Now, JustRead };
    explicit FrmFiscalYear(QWidget* parent = nullptr, YearRead read = YearRead::Now);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SSDBGrid1_InitColumnProps(YearRead read);

    QTableWidget* m_grid;
    bool m_placed = false;
};

} // namespace orv

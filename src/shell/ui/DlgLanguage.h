#pragma once
#include <QWidget>

class QLabel;
class QTableWidget;

namespace orv {

// The language dialog: shows the current interface language, lets the user pick Portuguese or
// English, and on Change stores the pick in the language database and the session. The main
// window's menus follow the new language from the next start.
class DlgLanguage : public QWidget {
    Q_OBJECT
public:
    explicit DlgLanguage(QWidget* parent = nullptr);

    // The code of the picked row ("1" or "2"), empty until a row becomes current.
    const QString& chosenLanguage() const { return m_chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addRow(const QString& row);
    void rowLoaded(int row);
    void rowColChange();
    void Cmdchange_Click();

    QTableWidget* m_grid;
    QLabel* m_current;   // Label2
    QLabel* m_new;       // Label4
    QPixmap m_flags[2];
    QString m_chosen;
    bool m_placed = false;
};

} // namespace orv

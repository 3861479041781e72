#pragma once
#include <QMainWindow>

class QMdiArea;

namespace orv {

// The main window: a multiple-document frame in which the work windows open.
class MDIbudget : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIbudget(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }

private:
    QMdiArea* m_mdiArea;
};

} // namespace orv

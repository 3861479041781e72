#include "shell/ui/MDIbudget.h"

#include <QMdiArea>

namespace orv {

MDIbudget::MDIbudget(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MDIbudget");
    setWindowTitle("Orvanta");
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName("mdiArea");
    setCentralWidget(m_mdiArea);
    resize(1000, 700);
}

} // namespace orv

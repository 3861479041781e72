#include "company/ui/CompanyWidgets.h"

#include "company/ui/FrmFiscalYear.h"
#include "platform/ui/WorkWindows.h"
#include "company/ui/frmCompany.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace orv {

namespace {

// Keys that a control taking no typed key still lets pass: Tab and Shift+Tab move on to the next
// control, Enter and Escape reach the window's default and cancel buttons.
bool passesOn(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

class PickOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            if (passesOn(static_cast<QKeyEvent*>(event)->key())) return false;
            return event->type() == QEvent::KeyPress;
        }
        return QObject::eventFilter(watched, event);
    }
};

class DisplayOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) return !passesOn(static_cast<QKeyEvent*>(event)->key());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void makePickOnly(QComboBox* box) { box->installEventFilter(new PickOnlyFilter(box)); }

void makeDisplayOnly(QLineEdit* field)
{
    field->setReadOnly(true);
    field->installEventFilter(new DisplayOnlyFilter(field));
}

int checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void setCheckValue(QCheckBox* box, int value)
{
    if (value == 2) box->setTristate(true);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void showPropertyWindows(bool yearJustRead)
{
    if (ui::WindowService* main = ui::WindowService::instance()) {
        main->closeChild(ui::windowName<FrmFiscalYear>());
        main->closeChild(ui::windowName<frmCompany>());
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmFiscalYear" || w->objectName() == "frmCompany") w->close();
    }
    showShellWindow<frmCompany>();
    const auto read = yearJustRead ? FrmFiscalYear::YearRead::JustRead : FrmFiscalYear::YearRead::Now;
    if (ui::WindowService* main = ui::WindowService::instance()) {
        main->showChild<FrmFiscalYear>([read] { return new FrmFiscalYear(nullptr, read); });
        return;
    }
    auto* year = new FrmFiscalYear(nullptr, read);
    year->setAttribute(Qt::WA_DeleteOnClose);
    year->show();
}

} // namespace orv

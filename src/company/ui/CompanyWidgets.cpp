#include "company/ui/CompanyWidgets.h"

#include "common/InterfaceTexts.h"
#include "company/ui/FrmFiscalYear.h"
#include "platform/ui/WorkWindows.h"
#include "company/ui/frmCompany.h"

#include <QApplication>
#include <QCheckBox>

namespace orv {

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
    // The two windows read their captions over one connection to the language database.
    const TextLookupBatch captions;
    if (ui::WindowService* main = ui::WindowService::instance()) {
        main->closeChild(ui::windowName<FrmFiscalYear>());
        main->closeChild(ui::windowName<frmCompany>());
    } else {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmFiscalYear" || w->objectName() == "frmCompany") w->close();
    }
    showShellWindow<frmCompany>();
    const auto read = yearJustRead ? FrmFiscalYear::YearRead::JustRead : FrmFiscalYear::YearRead::Now;
    // The window made for no purpose in particular, as File > Fiscal Year shows it; the one open
    // before was closed above.
    ui::showWindowFor<FrmFiscalYear>(QString(), [read] { return new FrmFiscalYear(nullptr, read); });
}

} // namespace orv

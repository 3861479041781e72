// The group views in both languages on both screens: the accounts of every group show their
// names whole, a long name too, beside the short center, account and class columns.
#include "data/Database.h"
#include "data/Session.h"
#include "support/LanguageCases.h"

#include <QTableWidget>

using namespace orv;

namespace {

class GroupAccountsLayout : public test::YearLayoutSweep {};

TEST_P(GroupAccountsLayout, AccountNamesShowWholeInEveryGroup)
{
    // An account name as long as a Portuguese one may be, in groups 005 and 001.
    Database::openApp(session().fyDatabaseFile)
        .exec("UPDATE budgetrules SET AccName = ? WHERE AccNumber = ?", {"Manutenção de máquinas e equipamentos", "5220"});
    for (const auto& [command, name] : {std::pair{"ID_ViewCgroup", "frmViewCgroup"}, {"ID_ViewPgroup", "frmViewPgroup"}}) {
        QWidget* w = run(command);
        ASSERT_TRUE(w) << command << desktop.messageTexts().join("|").toStdString();
        auto* groups = test::child<QTableWidget>(w, "SSDBGrid4");
        auto* accounts = test::child<QTableWidget>(w, "SSDBGrid5");
        ASSERT_GT(groups->rowCount(), 0);
        savePicture(QString(name) + (GetParam().language == 1 ? "-pt" : "-en"), main);
        for (int g = 0; g < groups->rowCount(); ++g) {
            groups->setCurrentCell(g, 0);
            QApplication::processEvents();
            EXPECT_EQ(test::layout_detail::cutCells(accounts, 3).join(", ").toStdString(), "")
                << name << " group " << groups->item(g, 0)->text().toStdString();
            EXPECT_EQ(test::cutCaptions(accounts).join(", ").toStdString(), "") << name;
        }
        closeAll();
    }
}

ORV_LAYOUT_LANGUAGES(GroupAccountsLayout);

} // namespace

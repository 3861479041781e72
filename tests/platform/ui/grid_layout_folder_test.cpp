// Grid layout files are kept in the application folder, not beside the program, so a program
// installed in a folder it may not write to still keeps them.
#include "analysis/ui/FrmContrib.h"
#include "analysis/ui/FrmTop20.h"
#include "data/Session.h"
#include "platform/ui/GridLayout.h"
#include "support/TestAppFolder.h"
#include "views/AccountsFixture.h"
#include "views/ui/bdtree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The folder override is static, shared by the tests of the program: an empty one lets paths fall
// back to the application folder, and the destructor puts the scratch folder back for the tests
// that follow.
struct GridLayoutFolder : test::TutorialAccounts {
    GridLayoutFolder() { ui::GridLayout::setFolderOverride({}); }
    ~GridLayoutFolder() override { ui::GridLayout::setFolderOverride(test::scratchFolder()); }
};

} // namespace

TEST_F(GridLayoutFolder, WindowsWriteTheirLayoutsInTheApplicationFolder)
{
    const QStringList files{"ovtree2.grd", "ovtree6.grd", "orvgrid.grd", "orvcontrib.grd"};
    const QDir program(QCoreApplication::applicationDirPath());
    // The program's folder may already hold such files from elsewhere, so the test compares their
    // presence before and after instead of requiring that there are none.
    QList<bool> besideTheProgram;
    for (const QString& f : files) besideTheProgram << QFileInfo::exists(program.filePath(f));

    EXPECT_EQ(ui::GridLayout::filePath("\\ovtree2.grd"), app.file("ovtree2.grd"));
    {
        // The windows are destroyed at the end of this block, so each has been both shown and torn
        // down before its file is looked for.
        std::unique_ptr<QWidget> windows[] = {std::make_unique<bdtree>(), std::make_unique<FrmTop20>(),
                                              std::make_unique<FrmContrib>()};
        for (auto& w : windows) w->show();
    }
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_TRUE(QFileInfo::exists(app.file(files[i]))) << files[i].toStdString();
        EXPECT_EQ(QFileInfo::exists(program.filePath(files[i])), besideTheProgram[i]) << files[i].toStdString();
    }
}

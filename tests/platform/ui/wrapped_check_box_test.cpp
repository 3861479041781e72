// A check box whose caption wraps: in a narrow column it takes the lines its caption needs (the
// layout check then finds it whole), it toggles on a click on any of those lines and by Space,
// and the layout check finds a box kept lower than its lines.
#include "platform/ui/WrappedCheckBox.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

const QString kCaption = "Signed by both parties and filed with the legal department";

TEST(WrappedCheckBox, TakesTheLinesOfItsCaptionAndTogglesOnAnyOfThem)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new ui::WrappedCheckBox(kCaption, &window);
    box->setObjectName("Flag");
    layout->addWidget(box);
    layout->addStretch();
    const int oneLine = box->sizeHint().width();
    window.resize(oneLine / 3, 200);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(box->text(), kCaption);
    EXPECT_LT(box->width(), oneLine / 2) << "the caption does not widen its column";
    EXPECT_GE(box->height(), 3 * box->fontMetrics().height()) << "three lines at least";
    EXPECT_EQ(test::layoutProblems(&window), QStringList());

    // A click on the last line toggles, as Space does.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 3));
    EXPECT_TRUE(box->isChecked());
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());

    // Held to one line, its caption is cut: the check finds it.
    box->setFixedHeight(box->fontMetrics().height() + 4);
    QApplication::processEvents();
    const QStringList found = test::layoutProblems(&window);
    ASSERT_EQ(found.size(), 1) << found.join("\n").toStdString();
    EXPECT_TRUE(found.first().contains("needs")) << found.first().toStdString();
}

} // namespace

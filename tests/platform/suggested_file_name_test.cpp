/*
 * Checks the file name that suggestedFileName makes of a caption. A table covers refused
 * characters, blanks, trailing dots, device names and captions that leave nothing; a second test
 * covers the length limit, which counts UTF-8 bytes.
 */
#include "platform/SuggestedFileName.h"

#include <gtest/gtest.h>

using namespace orv;

// Names suggested from captions: what some file system refuses goes, the rest of the caption stays.
TEST(SuggestedFileName, TakesWhatEveryFileSystemTakes)
{
    struct Case {
        const char* what;
        QString caption;
        QString name;
    };
    const Case cases[] = {
        {"a ranking caption: colon and runs of blanks", "Ranking:  Expense accounts       1992 Current",
         "Ranking Expense accounts 1992 Current"},
        {"every refused character", "a\\b/c:d*e?f\"g<h>i|j", "a b c d e f g h i j"},
        {"tabs, line ends and blanks at the ends", "\t Budget\r\n1992 \n", "Budget 1992"},
        {"trailing dots", "Totals...", "Totals"},
        {"letters of other languages stay", "Orçamento de São Paulo", "Orçamento de São Paulo"},
        {"a device name", "CON", "_CON"},
        {"a device name before an extension", "nul.report", "_nul.report"},
        {"nothing left", " :?* ", "Orvanta"},
        {"empty", "", "Orvanta"},
    };
    // Compared as std::string, so that a failure prints readable text.
    for (const Case& c : cases)
        EXPECT_EQ(suggestedFileName(c.caption).toStdString(), c.name.toStdString()) << c.what;
}

TEST(SuggestedFileName, LongCaptionsAreCutAtAWholeCharacter)
{
    // 150 characters of four bytes each (a surrogate pair apiece), then a blank and dots.
    QString caption;
    // Each character takes two UTF-16 units and four UTF-8 bytes, so the caption has 600 bytes and
    // a cut at 200 keeps 50 characters.
    for (int i = 0; i < 150; ++i) caption += QString::fromUcs4(U"\U0001F4B0");
    const QString name = suggestedFileName(caption + " ...");
    EXPECT_LE(name.toUtf8().size(), 200);
    EXPECT_GT(name.toUtf8().size(), 190);
    EXPECT_FALSE(name.back().isHighSurrogate());
    // Holds only if whole pairs alone are left: a blank, a dot or half a pair would break the
    // ratio of two.
    EXPECT_EQ(name.toUcs4().size() * 2, name.size());
    EXPECT_EQ(suggestedFileName(QString(300, 'a')).size(), 200);
}

#pragma once
// The tutorial company's year 1992 (status A, January to March processed, roll-ups filled at
// build time) opened for the report tests, with the report manager's default options, a
// recording desktop and a fixed clock and locale.
#include "data/Session.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/report/TextExport.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace orv::test {

class ReportsTutorialYear : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Session& s = session();
        s.language = 2;
        s.companyNumber = "001";
        s.companyName = "Tutorial Company";
        s.companyDatabaseFile = "DBCT001.mdb";
        s.logoFile = " ";
        s.fyDatabaseFile = "F0011992A.mdb";
        s.openFiscalYear = "1992";
        s.fyStatus = "A";
        s.fyStatusText = "Current";
        s.fyBegins = "01";
        s.monthsProcessed = 3;
        s.monthProcessed = {true, true, true};
        s.centerSize = 3;
        s.accountSize = 4;
        s.helpFile = app.file("orvapp.hlp");
        s.rptLevel = "W";
        s.rptAccType = "E";
        s.rptAmounts = "B";
        s.rptMask = "N";
        s.rptGreenBar = "8454016";
        s.rptNoCents = 0;
        s.rptNoGraphics = 0;
        s.rptThousands = 0;
        desk.clock = QDateTime(QDate(1992, 4, 6), QTime(10, 15, 0));
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The report's pages as text, cells of a line joined by " | ".
    static QString textOf(const report::Report& r)
    {
        report::TextExport t;
        t.textDelimiter = QStringLiteral(" | ");
        return r.pages() ? t.text(*r.pages()) : QString();
    }
    // Every text that controls of one name printed, over all pages.
    static QStringList printed(const report::Report& r, const QString& control)
    {
        QStringList out;
        if (r.pages())
            for (const report::Page& p : r.pages()->pages) out += textsOf(p, control);
        return out;
    }
    // The backgrounds of the detail lines, in the order printed.
    static QList<QColor> detailFills(const report::Report& r)
    {
        QList<QColor> out;
        if (r.pages())
            for (const report::Page& p : r.pages()->pages)
                for (const report::PageItem& it : p.items)
                    if (it.type == report::PageItem::Type::Fill && it.name == QLatin1String("Detail")) out << it.fill;
        return out;
    }

    TestAppFolder app;
    RecordingDesktop desk;
    QLocale savedLocale;
};

} // namespace orv::test

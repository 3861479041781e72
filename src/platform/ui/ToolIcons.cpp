/*
 * Supplies the pictures for commands and for the program itself. A command id is first looked up
 * in a table of theme icon names; if it has no name there, or the theme lacks that icon, a tile is
 * painted from a second table of short marks and colours. Both tables are built on first use and
 * shared by later calls. The program's own picture is painted the same way and does not consult
 * the theme.
 */
#include "platform/ui/ToolIcons.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orv {

namespace {

// What a tile shows: the letters, and the fill used while the command is enabled.
struct Mark {
    QString text;
    QColor color;
};

// The letters and group colour for each command id. An id missing here still gets a tile, with
// letters cut from the id itself (toolIcon).
const QHash<QString, Mark>& marks()
{
    const QColor file(0x2f, 0x5d, 0x9e), view(0x1f, 0x7a, 0x78), budget(0xc2, 0x6a, 0x1b),
        contracts(0x6b, 0x4c, 0x9a), tables(0x3d, 0x7d, 0x3a), finance(0xa0, 0x7d, 0x12), other(0x5a, 0x60, 0x68);
    static const QHash<QString, Mark> m{
        {"ID_Open", {"Op", file}},           {"ID_NewCo", {"NC", file}},
        {"ID_NewFiscalYear", {"NY", file}},  {"ID_CostCenter", {"OC", file}},
        {"ID_ImportExpenses", {"Im", file}}, {"ID_variance", {"Va", view}},
        {"ID_Contrib", {"Rk", view}},        {"ID_Top20", {"20", view}},
        {"ID_ViewCorp", {"CT", view}},       {"ID_ViewCostCenter", {"CC", view}},
        {"ID_Accounts", {"WC", view}},       {"ID_ViewSummary", {"SC", view}},
        {"ID_ViewVirtual", {"VC", view}},    {"ID_ViewCgroup", {"CG", view}},
        {"ID_ViewPgroup", {"PG", view}},     {"ID_BudgetCalc", {"GB", budget}},
        {"ID_PayrollImport", {"PI", budget}}, {"ID_Manual", {"MI", budget}},
        {"ID_ReportManager", {"RM", contracts}}, {"ID_addcontracts", {"AC", contracts}},
        {"ID_contmaint", {"CE", contracts}}, {"ID_QueryManager", {"QM", contracts}},
        {"ID_VendorBudget", {"VB", contracts}}, {"ID_BudgetRules", {"BR", tables}},
        {"ID_CorporateGroups", {"Cg", tables}}, {"ID_PersonalGroups", {"Pg", tables}},
        {"ID_Subject", {"Su", tables}},      {"ID_Mask", {"Mk", tables}},
        {"ID_Score", {"Sb", finance}},       {"ID_Currency", {"$", finance}},
        {"ID_CurrencyRates", {"FX", finance}}, {"ID_EconomicIndexes", {"EI", finance}},
        {"ID_IndexRates", {"IR", finance}},  {"ID_Web", {"www", other}},
        {"ID_doc", {"Doc", other}},
    };
    return m;
}

// Freedesktop (and the installed theme's) icon names by the meaning of each command. The summary
// and virtual center views keep their letters: no picture tells them from the other views.
const QHash<QString, QString>& themeNames()
{
    static const QHash<QString, QString> n{
        {"ID_Open", "document-open"},
        {"ID_NewCo", "document-new"},
        {"ID_NewFiscalYear", "resource-calendar-insert"},
        {"ID_CostCenter", "view-list-tree"},
        {"ID_ImportExpenses", "document-import"},
        {"ID_variance", "office-chart-bar"},
        {"ID_Contrib", "office-chart-pie"},
        {"ID_Top20", "view-sort-descending"},
        {"ID_ViewCorp", "view-statistics"},
        {"ID_ViewCostCenter", "view-financial-list"},
        {"ID_Accounts", "view-list-details"},
        {"ID_ViewCgroup", "view-group"},
        {"ID_ViewPgroup", "user-group-properties"},
        {"ID_BudgetCalc", "accessories-calculator"},
        {"ID_PayrollImport", "view-financial-account-cash"},
        {"ID_Manual", "document-edit"},
        {"ID_ReportManager", "office-report"},
        {"ID_addcontracts", "view-certificate-add"},
        {"ID_contmaint", "document-edit-sign"},
        {"ID_QueryManager", "edit-find"},
        {"ID_VendorBudget", "view-financial-budget"},
        {"ID_BudgetRules", "document-properties"},
        {"ID_CorporateGroups", "edit-group"},
        {"ID_PersonalGroups", "user-properties"},
        {"ID_Subject", "tag"},
        {"ID_Mask", "view-hidden"},
        {"ID_Score", "games-highscores"},
        {"ID_Currency", "format-currency"},
        {"ID_CurrencyRates", "view-currency-list"},
        {"ID_EconomicIndexes", "office-chart-line"},
        {"ID_IndexRates", "office-chart-line-percentage"},
        {"ID_Web", "applications-internet"},
        {"ID_doc", "documentation"},
        // menu entries without a tool
        {"ID_Exit", "application-exit"},
        {"ID_Export", "document-export"},
        {"ID_Contents", "help-contents"},
        {"ID_About", "help-about"},
    };
    return n;
}

// Paints one rounded tile with its letters centred. A disabled tile ignores the mark's colour and
// is grey with paler letters, so all disabled commands look alike apart from their letters.
QPixmap tile(const Mark& mark, const QSize& size, bool enabled)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Drawn one pixel in from each edge, so that the outline, which straddles the path, is not cut
    // off at the border of the pixmap.
    const QRectF r = QRectF(pm.rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(r, size.width() / 6.0, size.width() / 6.0);
    const QColor fill = enabled ? mark.color : QColor(0xc8, 0xcb, 0xcf);
    p.fillPath(path, fill);
    p.setPen(QPen(fill.darker(130), 1));
    p.drawPath(path);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Three letters need a smaller font to fit. On a 24-pixel tile, "Doc" gets 24 * 0.34 = 8.16,
    // cut to 8 pixels, and "Op" gets 10.56, cut to 10.
    f.setPixelSize(mark.text.size() > 2 ? size.height() * 0.34 : size.height() * 0.44);
    p.setFont(f);
    p.setPen(enabled ? Qt::white : QColor(0xf2, 0xf3, 0xf4));
    p.drawText(r, Qt::AlignCenter, mark.text);
    return pm;
}

} // namespace

void useIconTheme()
{
    static bool done = false;
    if (done) return;
    // Set before the search, so a search that finds no theme is not repeated either.
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    // The folder goes last, so the platform's own search paths keep precedence, and is not added
    // twice.
    if (!paths.contains(QLatin1String(IconThemeFolder))) {
        paths << QLatin1String(IconThemeFolder);
        QIcon::setThemeSearchPaths(paths);
    }
    // A folder counts only if it holds the theme's index.theme, the file that describes an icon
    // theme. If none does, the theme name is left untouched.
    for (const QString& folder : paths)
        if (QDir(folder).exists(QLatin1String(IconThemeName) + QStringLiteral("/index.theme"))) {
            QIcon::setThemeName(QLatin1String(IconThemeName));
            break;
        }
}

// An unknown id gives an empty string, which toolIcon takes as a sign to paint a tile.
QString themeIconName(const QString& toolId) { return themeNames().value(toolId); }

QIcon toolIcon(const QString& toolId)
{
    // Must come before hasThemeIcon, which asks the theme current at that moment.
    useIconTheme();
    const QString name = themeIconName(toolId);
    if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    // For an id without a mark, the two characters after its "ID_" prefix serve: "ID_Export"
    // becomes "Ex" on grey when the theme has no icon for it.
    const Mark mark = marks().value(toolId, Mark{toolId.mid(3, 2), QColor(0x5a, 0x60, 0x68)});
    QIcon icon;
    for (int side : {16, 24, 32}) {
        icon.addPixmap(tile(mark, QSize(side, side), true), QIcon::Normal);
        // With a disabled picture of its own, the icon shows this tile instead of one Qt would
        // derive by greying the normal one.
        icon.addPixmap(tile(mark, QSize(side, side), false), QIcon::Disabled);
    }
    return icon;
}

} // namespace orv

namespace orv {

QIcon programIcon()
{
    const Mark mark{QStringLiteral("O"), QColor(0x12, 0x2b, 0x4a)};
    QIcon icon;
    // No disabled variant is added, as a window frame shows the normal picture.
    for (int side : {16, 24, 32}) icon.addPixmap(tile(mark, QSize(side, side), true));
    return icon;
}

} // namespace orv

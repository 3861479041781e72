#include "reference/ui/Frmecorates1.h"

#include "data/DbError.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Session.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/PopupWidth.h"
#include "reference/EconomicIndexes.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/RateEditors.h"
#include "reference/ui/ReferenceWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/RecordChoice.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/WrappedEntries.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

Frmecorates1::Frmecorates1(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmecorates1");
    setWindowTitle("Economic indexes rates editor");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* left = new QVBoxLayout;
    SSDBGrid1 = refui::choiceList(this, left, "Select an Index", {"Index", "Name", "idxdesc"}, "Indexes");
    // Names and descriptions longer than the grid is wide wrap in their cells.
    ui::wrapColumns(SSDBGrid1, {1, 2}, 16);

    auto* indexFrame = new QGroupBox("Economic Index", this);
    Label1 = label(indexFrame, "Label1", {});
    // A long description wraps in the frame instead of widening the window.
    Label3 = named(new ui::WrappedLabel({}, indexFrame), "Label3");
    auto* indexInfo = new QGridLayout(indexFrame);
    indexInfo->addWidget(new QLabel("Name", indexFrame), 0, 0);
    indexInfo->addWidget(Label1, 0, 1);
    indexInfo->addWidget(new QLabel("Description", indexFrame), 1, 0);
    indexInfo->addWidget(Label3, 1, 1);

    VSyear = new QScrollBar(Qt::Vertical, this);
    VSyear->setFocusPolicy(Qt::StrongFocus);   // the year is set with the arrow keys as well: Tab stops at the bar
    VSyear->setObjectName("VSyear");
    VSyear->setRange(1950, 3000);
    VSyear->setInvertedAppearance(true);
    VSyear->setMaximumHeight(40);
    Txtyear = new QLineEdit(this);
    Txtyear->setObjectName("Txtyear");
    Txtyear->setReadOnly(true);
    Txtyear->setMaximumWidth(60);
    QWidget::setTabOrder(Txtyear, VSyear);   // the year, then the bar beside it
    Cbomes = new QComboBox(this);
    ui::fitPopupToEntries(Cbomes);
    Cbomes->setObjectName("Cbomes");
    for (int m = 1; m <= 12; ++m) Cbomes->addItem(QLocale::c().monthName(m));
    ui::dropKeys(Cbomes, [](int) { return true; });
    Txtrate = new QLineEdit(this);
    Txtrate->setObjectName("Txtrate");
    Txtrate->setMaximumWidth(110);
    ui::filterTypedKeys(Txtrate, [](QChar key, const QString& text) {
        if (key == '-') return text.isEmpty() ? KeyVerdict::Accept : KeyVerdict::Discard;
        return ui::numberKey(key, false) ? KeyVerdict::Accept : KeyVerdict::Discard;
    });
    SSDBGrid2Caption = label(this, "SSDBGrid2Caption", "Existing rates");
    SSDBGrid2 = refui::readOnlyGrid(this, "SSDBGrid2", {"month", "Rate"});
    cmdadd = button(this, "cmdadd", "&Add Rate");
    Cmdchange = button(this, "Cmdchange", "&Update");
    Cmddel = button(this, "Cmddel", "&Delete");
    QPushButton* help = button(this, "Cmdhelp", "&Help");
    QPushButton* exit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, exit);   // Escape closes the window
    Text1 = refui::helpBox(this, "HF021001");

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel("Year", this), 0, 0);
    entry->addWidget(Txtyear, 0, 1);
    entry->addWidget(VSyear, 0, 2);
    entry->addWidget(new QLabel("Month", this), 1, 0);
    entry->addWidget(Cbomes, 1, 1, 1, 2);
    entry->addWidget(new QLabel("Rate", this), 2, 0);
    entry->addWidget(Txtrate, 2, 1, 1, 2);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdadd, Cmdchange, Cmddel}) commands->addWidget(b);
    auto* middle = new QVBoxLayout;
    middle->addLayout(entry);
    middle->addLayout(commands);
    middle->addWidget(SSDBGrid2Caption);
    middle->addWidget(SSDBGrid2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(middle, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Text1, 1);
    bottom->addWidget(help);
    bottom->addWidget(exit);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);
    // The chosen index's name and description across the window's width, under the lists.
    root->addWidget(indexFrame);
    root->addLayout(bottom);
    resize(820, 520);
    // The rate entry, its commands and the rates below them, then the bottom row from the left.
    ui::chainTabOrder({Txtrate, cmdadd, Cmdchange, Cmddel, SSDBGrid2, Text1, help, exit});

    // Another index, year or month: the rate typed for the one shown is settled first (the question
    // and the store concern the index, year and month it was typed for). The list stands on that
    // index meanwhile; Cancel stays on it all, the choice set back once the click that made it
    // has done its own selecting.
    connect(SSDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column, int previous, int) {
        if (m_stayingOnRate || ui::choiceHeld(SSDBGrid1) || row < 0 || row == previous) return;
        if (previous < 0 || !rateHeld()) {
            indexChanged();
            return;
        }
        ui::settleChoice(
            SSDBGrid1,
            [this, previous, column] {
                {
                    const QSignalBlocker block(SSDBGrid1);
                    SSDBGrid1->setCurrentCell(previous, column);
                }
                return rateSettled();
            },
            [this, row, previous, column](bool settled) {
                {
                    const QSignalBlocker block(SSDBGrid1);
                    SSDBGrid1->setCurrentCell(settled ? row : previous, column);
                }
                if (settled) indexChanged();
            });
    });
    connect(VSyear, &QScrollBar::valueChanged, this, [this](int year) {
        if (m_stayingOnRate || ui::choiceHeld(SSDBGrid1)) return;
        if (!rateSettled()) {
            m_stayingOnRate = true;
            QTimer::singleShot(0, this, [this] {
                const QSignalBlocker block(VSyear);
                VSyear->setValue(m_year.toInt());
                m_stayingOnRate = false;
            });
            return;
        }
        Txtyear->setText(QString::number(year));
        m_year = QString::number(year);
        loadIndexRates();
    });
    connect(Cbomes, &QComboBox::activated, this, [this](int position) {
        if (!rateSettled()) {
            const QSignalBlocker block(Cbomes);
            Cbomes->setCurrentIndex(m_month.toInt() - 1);
            return;
        }
        m_month = QString::number(position + 1).rightJustified(2, '0');
        loadIndexRates();
    });
    // Add Rate for a month without a rate, Update for one with a rate: each is on only then.
    connect(cmdadd, &QPushButton::clicked, this, [this] { storeTypedRate(); });
    connect(Cmdchange, &QPushButton::clicked, this, [this] { storeTypedRate(); });
    connect(Cmddel, &QPushButton::clicked, this, [this] { deleteRate(); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    const QDate today = desktop().now().date();
    {
        QSignalBlocker block(SSDBGrid1);
        for (const QStringList& index : indexes::indexList()) ui::addGridRow(SSDBGrid1, index);
    }
    VSyear->setValue(today.year());
    Txtyear->setText(QString::number(today.year()));
    m_year = QString::number(today.year());
    Cbomes->setCurrentIndex(today.month() - 1);
    m_month = QString::number(today.month()).rightJustified(2, '0');
    if (SSDBGrid1->rowCount() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
    else
        loadIndexRates();
}

bool Frmecorates1::rateSettled()
{
    return !rateHeld() || ui::settleUnsaved(*this, windowTitle(), QStringLiteral("show the rates chosen"));
}

void Frmecorates1::indexChanged()
{
    const int row = SSDBGrid1->currentRow();
    Label1->setText(SSDBGrid1->item(row, 1)->text());
    Label3->setText(SSDBGrid1->item(row, 2)->text());
    ui::refitWindowOf(Label3);   // a longer description takes more lines
    m_index = SSDBGrid1->item(row, 0)->text();
    loadIndexRates();
}

void Frmecorates1::loadIndexRates()
{
    QList<refui::ListedRate> listed;
    for (const indexes::MonthRate& m : indexes::yearRates(m_index, m_year)) {
        const QString rate = TableRowsModel::numberText(m.rate);
        listed << refui::ListedRate{m.month, rate, rate};
    }
    refui::listRates({SSDBGrid2, SSDBGrid2Caption, Txtrate, cmdadd, Cmdchange, Cmddel}, listed, m_month,
        m_year + " Rates");
    m_rateShown = Txtrate->text();
    m_refusal.clear();
}

void Frmecorates1::warn(const QString& text, const QString& title)
{
    msgBox("Warning!\n\n" + text, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

QString Frmecorates1::rateRefusal(double& rate) const
{
    bool ok = false;
    rate = parseNumber(Txtrate->text(), &ok);
    if (!ok) return "Warning!\n\nThe rate \"" + Txtrate->text() + "\" is not a number.";
    if (rate == 0) return QStringLiteral("Warning!\n\nConversion rate can not be zero!");
    return {};
}

QString Frmecorates1::storeRate(QString* title)
{
    const QString typed = Txtrate->text();
    const QString refusal = tryStoreRate(title);
    if (!refusal.isEmpty() && m_refusal.isEmpty()) m_refusal.refused(refusal, typed);
    return refusal;
}

QString Frmecorates1::tryStoreRate(QString* title)
{
    m_refusal.clear();
    const bool adding = cmdadd->isEnabled();
    *title = adding ? QStringLiteral("Economic index rate") : QStringLiteral("Economic index rates");
    if (adding && m_index == indexes::NoIndex)
        return QStringLiteral("Warning!\n\nDefault index 000 does not require conversion rate!");
    double rate = 0;
    if (QString refusal = rateRefusal(rate); !refusal.isEmpty()) {
        *title = adding ? QStringLiteral("Economic Index rate") : QStringLiteral("Economic index rate");
        return refusal;
    }
    const QString named = "The rate of economic index " + m_index + " for " + m_year + "-" + m_month;
    try {
        if (adding) {
            indexes::addRate(m_index, m_year, m_month, rate);
        } else if (indexes::updateRate(m_index, m_year, m_month, rate) == indexes::RateChange::NotFound) {
            return "Warning!\n\nCan not update rate for index: " + m_index + "\nDate: " + m_year + "-" + m_month;
        }
    } catch (const DbError& e) {
        *title = QStringLiteral("Economic index rate");
        if (adding && e.isDuplicateKey()) return named + " already exists; the rate was not stored.";
        m_refusal.refused(e.message(named + (adding ? " was not stored." : " was not changed."),
                              "The rates are stored as they were before."),
            e, Txtrate->text());
        return m_refusal.message();
    }
    m_rateShown = Txtrate->text();
    return {};
}

void Frmecorates1::storeTypedRate()
{
    QString title;
    const QString refusal = storeRate(&title);
    if (refusal.isEmpty())
        loadIndexRates();
    else
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, title);
}

void Frmecorates1::deleteRate()
{
    if (indexes::deleteRate(m_index, m_year, m_month) == indexes::RateChange::NotFound) {
        warn("Can not delete rate for index: " + m_index + "\nDate: " + m_year + "-" + m_month, "Economic index rates");
        return;
    }
    loadIndexRates();
}

// A rate typed over the one shown. A box emptied holds none: a rate is a number, never stored
// empty, so the box is given up as it stands when another rate shows or the window goes.
bool Frmecorates1::rateHeld() const { return !Txtrate->text().trimmed().isEmpty() && Txtrate->text() != m_rateShown; }

ui::Unsaved Frmecorates1::unsaved()
{
    if (rateHeld()) {
        // A rate is stored by Add Rate or Update, when its user says so. A refusal holds for the
        // rate it refused while its cause stands; a rate typed since is asked about with what the
        // window's checks say of it now.
        double rate = 0;
        ui::Unsaved held{"The rate " + Txtrate->text() + " typed for economic index " + m_index + " in " + m_year + "-" +
                             m_month + " is not stored.",
            m_refusal.now(Txtrate->text()), true};
        held.checks = rateRefusal(rate).remove(QStringLiteral("Warning!\n\n"));
        return held;
    }
    // The compounded rates follow the monthly rates at every close: rebuilt as the window goes.
    // Refused, the question is about a rebuild: tried again, or left with the rates as they were.
    ui::Unsaved held{QStringLiteral("The accumulated index rates are not rebuilt."), {}};
    held.yes = QStringLiteral("Rebuild them now");
    held.no = QStringLiteral("leave them as they were");
    return held;
}

QString Frmecorates1::rebuild()
{
    try {
        indexes::rebuildIndexRates();
    } catch (const DbError& e) {
        return e.message("The accumulated index rates could not be rebuilt.",
                         "The monthly rates are stored; the accumulated rates stay as they were.");
    }
    return {};
}

QString Frmecorates1::storeUnsaved()
{
    if (rateHeld()) {
        QString title;
        if (const QString refusal = storeRate(&title); !refusal.isEmpty()) return refusal;
    }
    return rebuild();
}

void Frmecorates1::dropUnsaved()
{
    if (!rateHeld()) return;   // the rebuild refused: the accumulated rates stay as they were
    // The rate typed goes; the accumulated rates still follow the monthly rates stored.
    Txtrate->setText(m_rateShown);
    m_refusal.clear();
    if (const QString refusal = rebuild(); !refusal.isEmpty())
        msgBox(refusal, MsgButtons::Ok, MsgIcon::Exclamation, windowTitle());
}

} // namespace orv

#pragma once
#include "views/GroupView.h"
#include "platform/ui/Leaving.h"

#include <QList>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace orv::views {
class ViewChart;
}

namespace orv::ui {
template <class Part>
class RangeFeed;
}

namespace orv {

class DbError;

// The design shared by the corporate and the personal group views: a list of the groups of
// the open fiscal year; for the selected group its twelve months with a total row, the to-date
// amounts, the annual budget and the actual monthly average, a chart of the months, the ratios
// of the year and to date, and the accounts whose budget rule names the group. A right click on
// an account makes it current and opens its vouchers (frmExplain). Read-only.
class GroupViewWindow : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    views::GroupKind kind() const { return m_kind; }
    ~GroupViewWindow() override;
    // The voucher list it opened: closed with it.
    QList<QWidget*> companions() const override;

protected:
    GroupViewWindow(views::GroupKind kind, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFormTexts();
    void fillPanel();
    // The accounts of the group: the first part now, the rest read beside the window.
    void readAccounts(const views::GroupRow& group);
    void addAccounts(const QList<views::GroupAccount>& part);
    void accountsNotRead(const DbError& e);
    void drillDown(int row);
    // The column of the group names in the group list.
    int nameColumn() const;
    void fitGroupsHeight();

    views::GroupKind m_kind;
    QList<views::GroupRow> m_groups;
    bool m_placed = false;
    // The accounts of the chosen group still read beside the window.
    std::unique_ptr<ui::RangeFeed<QList<views::GroupAccount>>> m_feed;

    QTableWidget *SSDBGrid4, *SSDBGrid1, *SSDBGrid5;
    QLabel *m_caption4, *m_caption1, *m_caption5;
    QWidget* SSDBData1;
    QLineEdit *Txtactmoavg, *Text1, *Text3, *Text2;
    QLabel *Label12, *Label14, *Label16, *Label15, *Label13;
    QLabel *Label8, *Label11, *Label3, *Label4;
    QGroupBox* Frame1;
    QPushButton *Cmdbar, *Cmdline, *cmdprint;
    views::ViewChart *MSChart1, *MSChart2, *MSChart3;
    QLabel *Lblratiochart2, *Lblratiochart3;
};

// "Corporate groups": the groups of table CorpGroup.
class frmViewCgroup : public GroupViewWindow {
    Q_OBJECT
public:
    explicit frmViewCgroup(QWidget* parent = nullptr) : GroupViewWindow(views::GroupKind::Corporate, parent) {}
};

// "Personal groups": the groups of table PersonalGroup.
class frmViewPgroup : public GroupViewWindow {
    Q_OBJECT
public:
    explicit frmViewPgroup(QWidget* parent = nullptr) : GroupViewWindow(views::GroupKind::Personal, parent) {}
};

} // namespace orv

#pragma once
#include "platform/ui/Leaving.h"
#include "subjects/ui/FrmNewSubject.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QTableWidget;
class QTableWidgetItem;

namespace orv {

// The detail lines of the subject shown in the subject editor: 31 lines of one amount per month
// (fiscal order, first fiscal month in the first month column), their month totals against the
// subject's product of two base factors, and the variation of each month in percent. Closing
// the window offers to copy the variations into one column of the editor's seasonal boxes.
// The lines are the session's working copy of one detail table; the editor stores them.
class SubjectDetailWindow : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    struct Design {
        bool values;                          // the value table (else the instance table)
        QString caption;                      // window caption
        QString questionTitle;                // title of the question asked on closing
        QString baseLabel;                    // column 0 of the base row
        QString format;                       // format of the "Rate %" and "Var %" cells
        FrmNewSubject::Factor secondFactor;   // usage x this factor is the base
        FrmNewSubject::Factor seasonalColumn; // the seasonal boxes the variations go to
    };

    // The variation of a calendar month (1..12) as last computed.
    double monthVariation(int month) const { return m_variation[month]; }

    // The close path: the question whether the variations go to the editor's seasonal boxes
    // (Yes puts them there, No leaves the boxes as they are, Cancel stays).
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    SubjectDetailWindow(FrmNewSubject* editor, Design design, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    DetailGrid& table() const;
    double base() const;
    int monthOfColumn(int column) const;
    void fillGrids();
    void cellCommitted(QTableWidgetItem* item);
    void recomputeDetailSummary();
    // Each column of the lines and of the totals under them as wide as the widest of both.
    void fitColumns();

    QPointer<FrmNewSubject> m_editor;
    Design m_design;
    QTableWidget* SSDBGrid1;
    QTableWidget* SSDBGrid2;
    std::array<double, 13> m_variation{};
    int m_firstMonth = 1;
    bool m_filling = false;
    bool m_placed = false;
};

} // namespace orv

#pragma once
#include "platform/ui/Leaving.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QTableWidget;

namespace orv {

class DbError;

namespace org {
class RecordGrid;
}
namespace ui {
class GridNavigator;
}

// "Edit accounts created by mask": the company's account-mask definition as the open year
// loaded it (eight segments with a picture of each) and the mask total rows of the open year,
// whose names can be changed. A name is stored when its row is left; one not stored yet is
// stored on leaving the window, and one the database refused is asked about (ui::Leavable).
class FrmeditMask : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmeditMask(QWidget* parent = nullptr);

    // "X" for each character before the segment, "." after them when there are any, then "0"
    // for each character of the segment: start 4, length 3 give "XXX.000".
    static QString schemaPicture(int start, int length);
    // The Portuguese captions of the caption block loaded into session().formTexts.
    void setMaskCaptions();

    // ui::Leavable: the row whose name is not stored.
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The message of the database's refusal of the account name of row.
    QString refusalText(int row, const DbError& error) const;
    QGroupBox* Frame1;
    QCheckBox* Check1;
    QTableWidget* SSDBGrid1;
    QGroupBox *m_definitionBox, *m_rowsBox;
    org::RecordGrid* SSDBGrid2;
    ui::GridNavigator* SSDBData1;
    bool m_placed = false;
    bool m_closing = false;   // the refusal of a store at close is told by the close's question
};

} // namespace orv

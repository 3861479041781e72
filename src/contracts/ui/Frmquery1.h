#pragma once
#include "contracts/ContractQueryBuilder.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace orv {

// The query manager: the user composes a search condition over the contracts of the open company
// from a fixed list of fields, and the window runs it and shows the contracts found.
class Frmquery1 : public QWidget {
    Q_OBJECT
public:
    explicit Frmquery1(QWidget* parent = nullptr);

    const contractquery::ConditionList& conditions() const { return m_conditions; }
    const QStringList& fieldCaptions() const { return m_fieldCaptions; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickField(int row);
    void addConnective(contractquery::Connective c);
    void resetValueInputs();
    void showInputFor(char kind);
    // The value the shown input holds, as the condition stores it; empty when none is shown.
    QString shownValue() const;
    void takeShownValue();
    void deleteNewest();
    void clearAll();
    void run();
    void showResults(const QList<QStringList>& rows);
    void setPortugueseCaptions();
    void print();
    bool refuseWhenFull();

    QPlainTextEdit* Text3;
    QGroupBox* Frame1;
    QTableWidget* SSDBGrid1;
    QListWidget* List1;
    QPushButton* CmdAnd;
    QPushButton* CmdOr;
    QPushButton* Cmdleft;
    QPushButton* Cmdright;
    QPushButton* Cmddel;
    QPushButton* Cmdclear;
    QPushButton* Cmdrun;
    QPushButton* cmdprint;
    QPushButton* Cmdhelp;
    QPushButton* Command1;
    QPlainTextEdit* Text2;
    QGroupBox* Frame2;
    QListWidget* List2;
    QListWidget* List3;
    QLineEdit* Text1;
    QComboBox* Cboyesno;
    QLineEdit* TxtYstart;
    QScrollBar* VScroll1;
    QComboBox* CboMstart;
    QComboBox* CboCycletype;
    QComboBox* Cbotype;
    QTableWidget* SSDBGrid2;

    contractquery::ConditionList m_conditions;
    char m_inputKind = 0;   // the kind of the value input shown (0: none)
    QStringList m_fieldCaptions;
    QStringList m_resultCaptions;   // column captions of the result grid
    QStringList m_groupCaptions;
    QString m_resultTitle = QStringLiteral("SEARCH RESULTS");
};

} // namespace orv

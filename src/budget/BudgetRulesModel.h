#pragma once
#include "data/SharedTexts.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace orv {

class Database;
class DbError;

// The budget rules of the open fiscal year (table budgetrules, stored order) as the rules editor
// shows them, eleven columns. A large year holds hundreds of thousands of rules, of which a grid
// shows a screenful: the model knows how many there are and where each is stored, and reads a rule
// (with the neighbours a grid shows with it) when it is first asked for, keeping it from then on.
// A rule that can not be read now (the file held by another program) shows nothing and can not be
// changed; it is asked for again a moment later.
// The model holds the edit rules itself, whatever view is put on it: nothing can be changed unless
// the year is revised or next and the user holds right 7 ("Define budget rules"); the cost
// center, account and name never change; a value is checked before it is written (flag and
// account type upper case and known, a number for the constant, a base account only for flags B
// and H and of at most accountSize characters, a corporate group, personal group or subject that
// exists). An accepted change is written at once; a change the database refuses stays in its
// cell, pending, until storePending() writes it or dropPending() puts the stored value back.
class BudgetRulesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        CcenterNo,
        AccNumber,
        AccName,
        CorporateGroup,
        PersonalGroup,
        CalcFlag,
        CalcMode,
        VacationLink,
        CalcConstant,
        BaseAccount,
        SubjectId,
        ColumnCount
    };

    // The rules of the open year: how many there are and where each is stored are read now (a
    // failure passes to the caller), the rules themselves as they are asked for.
    explicit BudgetRulesModel(QObject* parent = nullptr);
    ~BudgetRulesModel() override;

    // Reads the rules again from the open year's file.
    void reload();
    // Reads every rule not read yet (a print of them all); a database failure passes to the caller.
    void readAll();

    // Whether the open year and the user allow changes.
    static bool changesAllowed();
    static const QStringList& flags(); // "H", "S", "C", "K", "B", "I"
    static const QStringList& modes(); // "E", "R", "C"
    // A seven-digit subject id as "0000-000"; other texts as they are.
    static QString subjectText(const QString& id);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Column captions, which the Portuguese caption step may change.
    void setColumnCaption(int column, const QString& caption);

    // Whether the open year holds the corporate group, personal group or subject of that code.
    static bool codeExists(Column column, const QString& code);
    // The rows the drop-down list of the corporate group, personal group or subject column
    // offers, in stored order, as text: group, account, name, class, print and display for the
    // groups; id, name, instances, usage, value, cycle, start and end month and year for the
    // subjects.
    static QList<QStringList> choiceRows(Column column);
    // The name of a cost center of the open year; nothing when the year has no such center.
    static std::optional<QString> centerName(const QString& center);
    // The same read from the year's database at that path (a report run on its own thread).
    static std::optional<QString> centerNameIn(const QString& yearFile, const QString& center);

    // Writes the changes the database refused before, in the order they were made; false (the
    // refusal through onWriteRefused) when it refuses one again, which stays pending with those
    // after it.
    bool storePending();
    // Puts the stored values back in the cells of the pending changes.
    void dropPending();
    bool hasPending() const { return !m_pending.empty(); }
    // The rule of the first pending change, or -1.
    int pendingRow() const { return m_pending.empty() ? -1 : m_pending.front().row; }
    // Called when the database refuses a change of a rule (row) with the error.
    std::function<void(int row, const DbError& error)> onWriteRefused;
    // Called (from a cell asked for, so not to be answered by a question there and then) when
    // rules could not be read: once until rules are read again.
    std::function<void(const DbError& error)> onReadRefused;

Q_SIGNALS:
    // A group or subject code was refused because the year holds none of that code.
    void valueRefused(const QModelIndex& index, const QString& code);

private:
    // The eleven columns as text, each kept once in m_texts: a rule holds their places there. A
    // rule not (or no longer) stored when its neighbours were read has no rowId and shows nothing.
    struct Rule {
        qint64 rowId = 0;
        std::array<quint32, ColumnCount> fields{};
    };
    // The rule of a row, read with its block when first asked for; nullptr while it can not be read.
    const Rule* ruleAt(int row) const;
    Rule& rule(int row) { return const_cast<Rule&>(*ruleAt(row)); }
    const QString& field(const Rule& r, int column) const { return m_texts.at(r.fields[column]); }
    const QString& field(int row, int column) const { return field(*ruleAt(row), column); }
    bool write(int row, int column, const QVariant& stored);
    // A change the database refused: the cell, the value to store and the place of the text it
    // showed before.
    struct Pending {
        int row;
        int column;
        QVariant stored;
        quint32 before;
    };
    void show(int row, int column, const QVariant& stored);
    // Keeps a value the database refused waiting with the changes not stored, and says why.
    bool holdRefused(int row, int column, const QVariant& stored, const DbError& error);

    // Where the rules are stored: the rowid of each row, as runs of rows of consecutive rowids (a
    // year whose rules were never deleted is one run).
    struct Run {
        int row;
        qint64 rowId;
    };
    void readRowIds();
    qint64 rowIdAt(int row) const;
    // Reads the rules of a block; a database failure passes to the caller.
    void readBlock(size_t block) const;
    // The place of a stored text value in m_texts, found by its bytes.
    quint32 textPlace(int column, QByteArrayView stored) const;

    static constexpr int BlockRows = 16;
    QString m_file;   // the year's file, as it was when the rules were counted
    int m_count = 0;
    std::vector<Run> m_runs;
    mutable std::vector<std::unique_ptr<Rule[]>> m_blocks;   // by block; empty until read
    mutable SharedTexts m_texts;
    // The places of the values read, by their stored bytes; the value each column had in the
    // rule read before (a center's number, a default group or subject repeat rule after rule).
    mutable QHash<QByteArray, quint32> m_storedPlaces;
    mutable QHash<quint64, quint32> m_constantPlaces;
    mutable std::array<std::pair<QByteArray, quint32>, ColumnCount> m_lastPlace{};
    QStringList m_captions;
    std::vector<Pending> m_pending;
    // The year's file while rules are read in one turn of the event loop: opened for the first
    // block, let go once the loop runs again, so that the file is not held between reads.
    struct Reader;
    Reader& reader() const;
    mutable std::unique_ptr<Reader> m_reader;
    // After a block could not be read, no other is tried until this runs out; then the grid asks
    // again for what it shows.
    mutable QTimer m_askAgain;
    mutable bool m_readRefusalTold = false;
};

} // namespace orv

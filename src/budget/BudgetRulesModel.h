#pragma once
#include "data/SharedTexts.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class Database;
class DbError;

// The budget rules of the open fiscal year (table budgetrules, stored order) as the rules editor
// shows them, eleven columns. The model holds the edit rules itself, whatever view is put on it:
// nothing can be changed unless the year is revised or next and the user holds right 7
// ("Define budget rules"); the cost center, account and name never change; a value is checked
// before it is written (flag and account type upper case and known, a number for the constant,
// a base account only for flags B and H and of at most accountSize characters, a corporate
// group, personal group or subject that exists). An accepted change is written at once; a change
// the database refuses stays in its cell, pending, until storePending() writes it or
// dropPending() puts the stored value back.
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

    // The rules are read at once, or (readNow false) left to startReading and readRules.
    explicit BudgetRulesModel(QObject* parent = nullptr, bool readNow = true);
    ~BudgetRulesModel() override;

    // Reads the rules again from the open year's file.
    void reload();
    // The same a part at a time, so that a window can take them between its events: startReading
    // empties the model, each readRules adds up to limit rules after those read, by their stored
    // order, and returns false once the last has come. Between two parts the year's file is not
    // held: a change written meanwhile is not kept from it.
    void startReading();
    bool readRules(int limit);
    // The parts after those read, of partSize rules, read on a thread of their own, each added as
    // it comes on the model's thread while its events go on; then ended. A database failure ends
    // the reading (the rules read stay) and goes to failed.
    void readRestAhead(int partSize, std::function<void()> ended, std::function<void(const DbError&)> failed);
    // Whether rules are still to be read.
    bool reading() const { return m_reading || m_feed; }
    // Ends a read still going on (the rules read stay).
    void stopReading();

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

Q_SIGNALS:
    // A group or subject code was refused because the year holds none of that code.
    void valueRefused(const QModelIndex& index, const QString& code);

private:
    // The eleven columns as text, each kept once in m_texts: a rule holds their places there.
    struct Rule {
        qint64 rowId = 0;
        std::array<quint32, ColumnCount> fields{};
    };
    Rule& rule(int row);
    const Rule& rule(int row) const;
    const QString& field(int row, int column) const { return m_texts.at(rule(row).fields[column]); }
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

    // The rules in the blocks they were read in, and the row after each block's last.
    std::vector<std::vector<Rule>> m_blocks;
    std::vector<int> m_blockEnds;
    SharedTexts m_texts;
    QStringList m_captions;
    std::vector<Pending> m_pending;
    // A read a part at a time: the year's file, the last rule read and the places of the values
    // read so far, by their stored bytes; the reading of the parts on a thread of its own.
    struct Part;
    struct Reading;
    struct Feed;
    void takePart(Part& part);
    void takeFedPart(unsigned run, Part& part, const std::shared_ptr<const DbError>& failure);
    std::unique_ptr<Reading> m_reading;
    std::unique_ptr<Feed> m_feed;
    unsigned m_run = 0;
    std::vector<quint32> m_readPlaces{0};   // the places here of the reading's places
};

} // namespace orv

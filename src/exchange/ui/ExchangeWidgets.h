#pragma once
#include "platform/Progress.h"

#include <QObject>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orv::exchange {

// Small building blocks of the import and export windows.

QLabel* label(QWidget* parent, const char* name, const QString& text);
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip = {});
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text = {}, const QString& tip = {});
QGroupBox* frame(QWidget* parent, const char* name, const QString& title);
// A read-only list grid with the given column captions.
QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& headers);
// Appends one row of texts to a grid.
void addGridRow(QTableWidget* grid, const QStringList& cells);

// What a key filter does with a typed character.
enum class KeyAction { Accept, Refuse, RefuseAndMoveOn };

// Filters the characters typed into a line edit (Backspace as character 8); keys that only move,
// confirm or delete forward pass untouched. RefuseAndMoveOn moves the focus on as Tab would.
void installKeyFilter(QLineEdit* field, std::function<KeyAction(QChar key, const QString& text)> filter);

// A window's progress bar as the long runs drive it (repainted at each step, since the runs
// hold the window's thread).
class WidgetProgress : public ProgressBar {
public:
    explicit WidgetProgress(QProgressBar* bar) : m_bar(bar) {}
    void setMaximum(double max) override;
    void setValue(double value) override;
    double maximum() const override;
    double value() const override;

private:
    QProgressBar* m_bar;
};

// Waits the given seconds while the window's pending events are processed (so that a status
// line repaints).
void waitSeconds(int seconds);

} // namespace orv::exchange

#pragma once
#include "platform/Progress.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

class QWidget;

namespace orv {

// Widgets and window steps that the company and fiscal-year windows share.

// A progress bar of a window as the long runs drive it.
class CompanyProgressBar : public ProgressBar {
public:
    explicit CompanyProgressBar(QProgressBar* bar) : m_bar(bar) {}
    void setMaximum(double max) override;
    void setValue(double value) override;
    double maximum() const override { return m_max; }
    double value() const override { return m_value; }

private:
    QPointer<QProgressBar> m_bar;
    double m_max = 0;
    double m_value = 0;
};

// A list whose value is picked with the mouse only: every typed key is swallowed (Tab still
// moves on).
void makePickOnly(QComboBox* box);

// Typed characters pass into the field only when accept says so, after map (when given);
// Backspace counts as a character. Keys that type nothing (arrows, Tab, Delete) pass.
void filterTypedChars(QLineEdit* field, const std::function<bool(QChar)>& accept,
                      const std::function<QChar(QChar)>& map = {});

// A field that shows a value and takes no key at all.
void makeDisplayOnly(QLineEdit* field);

// The check box's value: 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box);
void setCheckValue(QCheckBox* box, int value);

// Closes the company and fiscal-year property windows and shows them again, so that they
// reload the session's company and the year's settings.
void showPropertyWindows();

} // namespace orv

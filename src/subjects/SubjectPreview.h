#pragma once
#include "budget/SubjectSchedule.h"

#include <QList>

namespace orv {

// The budget a subject gives over the months of the open fiscal year, as generation gives it:
// twelve rows in fiscal order (calendar month and amount) and their total.
struct SubjectPreview {
    struct Row {
        int month = 0;   // calendar month 1..12
        Currency amount;
    };
    QList<Row> rows;
    Currency total;
};

SubjectPreview previewSubject(const SubjectTerms& subject, const FiscalYearFrame& year);

} // namespace orv

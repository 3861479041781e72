#pragma once
#include "budget/SubjectSchedule.h"
#include "subjects/SubjectStore.h"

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
// The same for the subject the editor holds in its boxes (the record it would store), its value
// as typed: the record keeps the value to four decimals, the preview takes every digit typed.
SubjectPreview previewSubject(const SubjectRecord& subject, double typedValue, const FiscalYearFrame& year);

} // namespace orv

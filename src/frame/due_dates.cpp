/*
 * Turns stored due dates from the working date onward into display lines and joins the nearest
 * into one highlight; without the table both stay empty.
 */
#include "frame/due_dates.h"

#include "frame/kh.h"

namespace vorn {
namespace {

// Inclusive: on the 10th, the 10th, 11th and 12th are highlighted.
constexpr int highlighted_days = 2;

}

DueDates due_dates(Kh& kh) {
    Kh reader(kh.station());
    const Table* table = reader.use(TERMINY::table.alias, TERMINY::table.file, {.read_only = true});
    if (!table)
        return {};

    DueDates due;
    for (const Row& row : table->rows([&](const Row& row) { return row[TERMINY::TERMIN] >= kh.datum(); })) {
        const Date date = row[TERMINY::TERMIN];
        // Width 2 pads with spaces, so 5 March gives " 5. 3. ", as long as "15.12. ".
        const QString day_and_month = QString("%1.%2. ").arg(date.day(), 2).arg(date.month(), 2);
        due.lines << den_v_tydnu(date).left(2) + " " + day_and_month + row[TERMINY::POPIS];
        if (date <= kh.datum() + highlighted_days)
            due.highlight +=
                (due.highlight.isEmpty() ? " " + day_and_month : "& ") + row[TERMINY::POPIS].trimmed() + " ";
    }
    return due;
}

QString den_v_tydnu(Date date) {
    const char* const names[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
    // The index needs a day number from 1 (Monday) to 7, so the empty date is turned away first.
    return date.is_empty() ? QString() : names[date.day_of_week() - 1];
}

}

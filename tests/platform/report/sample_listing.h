/*
 * Supplies report tests with rows to print and a layout to print them by, both kept in memory or
 * in a temporary folder that lives as long as the struct. Rows are posted first, then a job is
 * made over them.
 */
#pragma once

#include "platform/report/layout_files.h"
#include "platform/report/output.h"
#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/temp_folder.h"

namespace vorn::reports {

/// Postings, and a layout that lists them by account.
struct SampleListing {
    static constexpr auto UCET = fields::number("UCET", 5);
    static constexpr auto POZN = fields::memo("POZN");
    static constexpr auto MD = fields::decimal("MD");

    SampleListing() {
        folder.write("listing.toml", R"x(
title = "Účetní deník"
selection = "Období: {obdobi|9999/99}"
groups = [{ by = "ucet", header = "Účet {ucet} {UCTY.pozn}", footer = "Celkem za {ucet}" }]
columns = [
  { head = "Číslo", value = "row_number" },
  { head = "Text", value = "pozn", stretch = true },
  { head = "Má dáti", value = "md", total = true },
  { head = "Zůstatek", name = "balance", value = "running(md, 1)" },
]
)x");
        // The one account with a name; a posting to another finds no row in the lookup.
        names.append(names.blank().set(UCET, 21100).set(POZN, "Pokladna"));
    }

    void post(int account, Decimal amount, int times = 1, const QString& text = "Příjem") {
        for (int time = 0; time < times; ++time)
            rows.append(rows.blank().set(UCET, account).set(MD, amount).set(POZN, text));
    }

    PrintJob job() const { return with_values(PrintJob("listing", rows)); }

    // Adds what the layout's texts refer to: 201403 through the picture 9999/99 gives 2014/03, and
    // `ucty` finds an account's name by its number.
    PrintJob with_values(PrintJob job) const {
        job.value("Obdobi", 201403).value("qqnazevfm", "Žluťoučký kůň s.r.o.").value("khtext", "VORN");
        return job.value("printed_at", "15.01.2014").lookup("ucty", names, "ucet", "ucet");
    }

    // Each call overwrites the same file, so a layout is read before the next is written.
    Layout layout(const QByteArray& text = "extends = 'listing'") const {
        return read_layout(folder.write("tested.toml", text));
    }

    TempFolder folder;
    MemoryRows rows{Schema::make({UCET, POZN, MD})};
    MemoryRows names{Schema::make({UCET, POZN})};
};

}

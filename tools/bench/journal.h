#pragma once

#include "platform/xbase/table.h"

namespace vorn {

class Station;
struct TestInstallation;

/// The lines of the large journal of the measures: a million, two thousand under `--small`.
int large_journal();

/// Line `index` (from 0) of a made-up journal of 2014. Two lines in a row make one balanced document.
Row journal_line(const RowSet& journal, int index);
/// The DID of that line. The identities are unique to a document, and not in the order of the lines.
QString journal_document(int index);
/// Appends that many lines to a table shaped like HLAKNIF.
void fill_journal(Table& journal, int lines);
/// Appends one made-up invoice for every `invoice_lines` lines of such a journal to a table shaped like FAKTURY, half
/// of them issued and half received, a third of them paid, and their partners to one shaped like AFM.
void fill_invoices(Table& invoices, Table& partners, int lines);
constexpr int invoice_lines = 5;
/// Fills the installation's journal with that many lines, copies them into the SQLite file "reference.db" beside it and
/// closes the tables, so that a measure opens them as a user would. Answers the reference's path.
QString journal_with_reference(TestInstallation& installation, int lines);
/// Opens the firm of a data folder given on the command line, as the bench commands that work on a user's firm do.
void open_data_folder(Station& station, const QString& folder);

}

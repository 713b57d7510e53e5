#pragma once

#include "platform/xbase/row.h"

#include <QString>

namespace vorn {

class Kh;
class Table;

/// The opening state of the ledger: invoices unpaid at the start of the year, collected in FA_POC and stored into
/// FAKTURY ahead of the year's own invoices.
namespace opening_state {

/// The last period before the year that begins with `first_period` (YYYYMM).
int max_period(int first_period);

/// A new invoice of the direction "O" or "D", with the main kind, its account and the last day of `max_period`.
Row new_invoice(Kh& kh, const Row& blank, const QString& direction, int max_period);

/// What the next invoice of an entry run keeps of the one just confirmed.
struct Keep {
    bool book_number = false;
    bool partner = false;
    bool text = false;
};
void prepare_next(Row& invoice, const Keep& keep);

/// Takes the kind's advance flag and account, as choosing it in the editor does; false for an unknown kind.
bool choose_kind(Kh& kh, Row& invoice, const QString& kind);

/// Takes the name, the company number and the main bank account of a partner of the address book. The invoice keeps
/// its bank account when that is one of the partner's six.
void take_partner(Row& invoice, const Row& partner);
/// Fills in the partner of a typed company number when the invoice has none yet; false when nothing changed.
bool take_company_number(Kh& kh, Row& invoice);

/// What the editor says of an invoice it cannot confirm; empty when it can. The period goes back to `max_period`
/// when it lies in the year.
QString refusal(Row& invoice, int first_period, int max_period);

/// Prints the list of `filter`'s direction, ordered by direction, currency, period and book number.
void print_list(Kh& kh, const Table& list, const QString& filter);

/// Numbers and stores the rows of `filter` ("-" all, "D", "O") of the open FA_POC into FAKTURY, which it opens
/// exclusively, and takes them out of FA_POC. The invoice book is written anew in one step, so that it is either
/// wholly old or wholly new. A store that was interrupted is finished by the next one, and no invoice is stored twice.
/// False when FAKTURY could not be opened; then nothing changed.
bool store(Kh& kh, Table& list, const QString& filter);
/// Takes out of the open FA_POC the rows that an interrupted store left there although it had stored them.
void finish_interrupted_store(Kh& kh, Table& list);

}
}

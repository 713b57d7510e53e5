#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The records of proceedings read from the text of the insolvency register's result page.
namespace INSOLV1 {
// clang-format off
#define VORN_LIST(F) \
    F(SPIS_ZN, text, 60) \
    F(JMENO, text, 40) \
    F(ICO, text, 12) \
    F(RC, text, 20) \
    F(DAT_NAR, text, 20) \
    F(ADRESA, text, 60) \
    F(STAV, text, 20) \
    F(DATUM, text, 20)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Each record with what its company number's customer owes on open issued invoices.
namespace INSOLV0 {
// clang-format off
#define VORN_LIST(F) \
    F(SPIS_ZN, text, 60) \
    F(JMENO, text, 40) \
    F(ICO, text, 12) \
    F(RC, text, 20) \
    F(DAT_NAR, date) \
    F(ADRESA, text, 60) \
    F(STAV, text, 20) \
    F(DATUM, date) \
    F(POCET, number, 4) \
    F(DLUZI, decimal, 14, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Reads the records of the pasted text: seven lines each, from a line that begins "Spisová značka:". Lines out of
/// their order leave their fields empty. The text is only read: nothing in it is fetched or run.
MemoryRows read_register_text(const QString& text);

/// The records matched against the customers with open issued invoices, by partner number first and then by the
/// company number on the invoices; a match sums every group of invoices with that number.
struct InsolvencyMatch {
    MemoryRows rows{INSOLV0::columns};
    int matches = 0;
};
InsolvencyMatch match_debtors(Kh& kh, const RowSet& records);

void tisk_insolvence(Kh& kh, const MemoryRows& matched);

}

#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// A posting whose source document is gone, as the administrator is shown it before it is purged.
namespace CISTIT_HK {
#define VORN_LIST(F)                                                                                                   \
    F(DOKLAD, text, 20)                                                                                                \
    F(OBDOBI, number, 6)                                                                                               \
    F(DAT, date)                                                                                                       \
    F(UCET, number, 8)                                                                                                 \
    F(STR, number, 3)                                                                                                  \
    F(MD, decimal, 14, 2)                                                                                              \
    F(DAL, decimal, 14, 2)                                                                                             \
    F(DTYP, text, 2)                                                                                                   \
    F(DID, text, 11)                                                                                                   \
    F(RECNO, long_number, 10)                                                                                          \
    F(KNIHA, logical)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The journal and ledger lines whose source document is gone, in the order of their tables.
MemoryRows orphan_postings(Kh& kh);
/// Deletes the listed lines whose document is still missing, all at once.
void purge_postings(Kh& kh, const MemoryRows& listed);

/// The VAT records of other documents whose header is gone.
MemoryRows orphan_vat_records(Kh& kh);
/// Deletes the listed records, each found by its record number, whose header is still missing.
void purge_vat_records(Kh& kh, const MemoryRows& listed);

enum class Resorting { Done, Refused, HeaderMissing };
/// Rewrites the ledger lines of other documents in the order of their headers, and with `headers` the headers in the
/// order of their periods first. Nothing changes unless it can be done whole.
Resorting setridit_hk(Kh& kh, bool headers);

/// Gives the journal lines without a note of their own the text of their document again.
void nastav_pozn(Kh& kh);

}

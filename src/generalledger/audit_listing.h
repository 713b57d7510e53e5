#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/base/decimal.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// One posting line of a listed document, with the document's header and VAT.
namespace KONTROLA {
// clang-format off
#define VORN_LIST(F) \
    F(OBDOBI, number, 6) F(UCET, number, 8) F(STR, number, 3) F(MD, decimal, 16, 2) F(DAL, decimal, 16, 2) \
    F(POZN, text, 30) F(DTYP, text, 2) F(DID, text, 11) \
    F(TRIDIT, text, 1)       /* "1" cash, "2" bank, "3" received, "4" issued, "5" settlements, "6" other */ \
    F(PORADI, number, 10)    /* in the order collected */ \
    F(NAZ_UCT, text, 30) F(NAZ_STR, text, 20) \
    F(AGENDA, text, 15) \
    F(DOBDOBI, number, 6) F(DDRUH, text, 2) F(DINTCIS, long_number, 10) F(DPOR, number, 5) \
    F(DCASTKA, decimal, 14, 2) \
    F(MENA_ANO, logical) F(MENA, text, 3) F(DCASTKAM, decimal, 14, 2) F(DKURS, decimal, 14, 3) \
    F(DATUM1, date) F(DATUM2, date) F(POPIS, text, 60) \
    F(DPH_ANO, logical) F(DDD, text, 2) \
    F(CASTKA0, decimal, 14, 2) F(CASTKA1, decimal, 14, 2) F(CASTKA2, decimal, 14, 2) \
    F(DAN1, decimal, 14, 2) F(DAN2, decimal, 14, 2) \
    F(DROZDIL, decimal, 14, 2) /* a bank item less its bases and VAT */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Material for checking postings: every document of the chosen books with a posting in an amount range, listed with
/// all its posting lines, its header and its VAT.
struct AuditListing {
    enum class Side { Either = 1, Costs, Revenues };

    static AuditListing proposed(Kh& kh);

    bool qualifies(const Decimal& amount) const;
    /// Whether a line with these amounts is sought on the chosen side: the cost side is a debit or a negative credit.
    bool on_side(const Decimal& md, const Decimal& dal) const;
    MemoryRows rows(Kh& kh) const;
    /// Prints, or with a file writes the workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;

    Decimal castka1{10'000};
    Decimal castka2{999'999'999};
    NumberRange periods;
    Side strana = Side::Either;
    bool po_ano = true;
    bool ba_ano = true;
    bool df_ano = true;
    bool of_ano = true;
    bool od_ano = true;
    bool po_bezuhr = true;
    bool ba_bezuhr = true;
    bool df_bezuhr = true;
    bool of_bezuhr = true;
};

}

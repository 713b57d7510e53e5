#pragma once

#include "generalledger/account_sums.h"
#include "generalledger/ledger_selection.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;
struct Firm;

/// One posting on the account, from the journal or from the general-ledger lines, beside its source document.
namespace POHYBY {
// clang-format off
#define VORN_LIST(F) \
    F(SOUB, logical)         /* a general-ledger line; else a journal line */ \
    F(OBDOBI, number, 6) \
    F(UCET, number, 8) \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal, 16, 2) \
    F(DAL, decimal, 16, 2) \
    F(POZN, text, 30) \
    F(IPOZN, logical)        /* the journal line's text was typed by the user */ \
    F(DTYP, text, 2)         /* of the source document; "OD" for another document */ \
    F(DID, text, 11)         /* the source document, or the invoice that an offset or write-off settles */ \
    F(STYP, text, 2) \
    F(SID, text, 11) \
    F(SPARZN, text, 10)      /* pairing mark */ \
    F(SPARID, logical)       /* paired */ \
    F(PAP_ID, text, 11) \
    F(RECN, number, 9)       /* the record in its own table */ \
    F(DOKLAD, text, 15)      /* label of the source document */ \
    F(VARS, long_number, 10) /* its variable symbol */ \
    F(VARS2, text, 10)       /* an invoice's second symbol, a bank item's specific symbol */ \
    F(POZN2, text, 20)       /* its second text */ \
    F(PAP_ZKR, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Which postings of one account the movements list: a synthetic account with all its analytic ones, or one analytic
/// account, within a range of periods that is always cut to the accounting year.
struct MovementSelection {
    static constexpr int synthetic = 1;
    static constexpr int analytic = 2;

    /// From the opening period up to the latest posting period, all centres and jobs.
    static MovementSelection proposed(Kh& kh);

    LedgerSelection range(const Firm& firm) const;
    /// Every row of the account and centre up to the end of the range, whatever its job.
    LedgerSelection up_to_end(const Firm& firm) const;
    /// The same rows before the range, for the sums brought forward.
    LedgerSelection before(const Firm& firm) const;
    /// "Období=2014/01-2014/06 & středisko=10 & zakázka=A*".
    QString podm_tx(const Firm& firm) const;
    /// The account as the prints name it; empty when it is not in the chart.
    QString account_line(Kh& kh) const;
    int account() const { return typ_uct == synthetic ? sucet : aucet; }

    int typ_uct = synthetic;
    int sucet = 0;
    int aucet = 0;
    int obd1 = 0;
    int obd2 = 0;
    int str = every_centre;
    QString zak = "*";
    bool otevzak = false; ///< Leave out the rows of closed jobs.
};

/// The movements: journal lines in period and record order, then general-ledger lines, each completed from its
/// document.
MemoryRows account_movements(Kh& kh, const MovementSelection& selection);
/// The sums of both sides before the range; the closed jobs stay in.
Sides sums_before(Kh& kh, const MovementSelection& selection);

/// Writes one field of the movement's own record, and the same into the movement.
void write_movement(Kh& kh, Row& movement, const AnyField& field, const Value& value);
/// Gives the movement's record a PAP operation, or none.
void set_movement_pap(Kh& kh, Row& movement, const QString& pap_id);
/// The movement's record as it is stored now.
Row movement_record(Kh& kh, const Row& movement);

/// The prints and exports of the movements. `shown` are the rows as the list shows them, `all` the whole selection.
struct MovementPrints {
    Kh& kh;
    const MovementSelection& selection;

    /// "Opis položek": brought forward when in the order of the selection, with sums per symbol when asked.
    void opis_pohybu(const RowSet& shown, bool in_selection_order, bool by_symbol) const;
    /// "S daty úhrad": beside each row the payment of its document; to a file when one is named.
    bool data_uhrad(const RowSet& shown, const QString& file = {}) const;
    void prehled_vs(const RowSet& all) const;
    /// " obd.": the sums per period.
    void po_obdobich(const RowSet& all) const;
    bool xls(const RowSet& all, const QString& file) const;
    /// The lines of another accounting document; false when it is not among the other documents.
    bool opis_dokladu(const QString& id) const;
};

}

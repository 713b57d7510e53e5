#include "cash/cash_document.h"

#include "cash/cash_lines.h"
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/plafa.h"
#include "dictionary/pokl.h"
#include "frame/kh.h"
#include "posting/hlaknif.h"
#include "posting/paired_invoices.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

using namespace POKLADNA;

Amounts signed_amount(const Row& document) {
    return {document[CASPOP] - document[CASPOV], document[CASPOPM] - document[CASPOVM]};
}

/// What a row adds to the desk's balance: a crown desk counts its crowns twice.
Amounts moved_by(const Row& document) {
    const Amounts moved = signed_amount(document);
    return document[CIZMPO] ? moved : Amounts::domestic(moved.crowns);
}

}

CashDocument::CashDocument(Kh& kh, QString id, bool correction)
    : pokladna(kh), kh_(kh), id_(std::move(id)), correction_(correction) {}

bool CashDocument::nacti() {
    if (!pokladna.nacti(id_))
        return false;
    shown_amount_ = pokladna.row;
    read_ = pokladna.row;
    return true;
}

Decimal CashDocument::caspokm() const {
    return pokladna[CASPOZM] + pokladna[CASPOPM] - pokladna[CASPOVM];
}

std::vector<PairedInvoice> CashDocument::faktury() const {
    return paired_invoices(kh_, id_);
}

std::vector<int> CashDocument::persons() const {
    return {pokladna[POKLADNA::UZIVATEL], pokladna[UZ_UCT], pokladna[UZ_SCHV], pokladna[UZ_ROZP]};
}

void CashDocument::amount_typed(const Field<Decimal>& typed) {
    // What was typed replaced the amount already; the remainder is compared with the one before.
    const Amounts before = signed_amount(shown_amount_);
    const bool untouched = pokladna[ZBYPOM] == before.currency && pokladna[ZBYPO] == before.crowns;
    if (pokladna.row[typed] != 0)
        clear_other_side(pokladna.row, typed);
    rate_typed();
    // Of a document that nothing was posted or paired from yet, the whole amount stays to be posted.
    if (untouched)
        pokladna.set(ZBYPO, pokladna[CASPOP] - pokladna[CASPOV]).set(ZBYPOM, pokladna[CASPOPM] - pokladna[CASPOVM]);
    shown_amount_ = pokladna.row;
}

void CashDocument::rate_typed() {
    const QString currency = pokladna[MENAPO];
    const Decimal rate = is_foreign() ? pokladna[KURSPO] : Decimal(1);
    const bool untouched = pokladna[ZBYPOM] == pokladna[CASPOPM] - pokladna[CASPOVM];
    pokladna.set(CASPOP, mena_kc(kh_, pokladna[CASPOPM], currency, rate));
    pokladna.set(CASPOV, mena_kc(kh_, pokladna[CASPOVM], currency, rate));
    // Nothing of it is posted or paired yet, so all of it is still to post.
    if (is_foreign() && untouched)
        pokladna.set(ZBYPO, pokladna[CASPOP] - pokladna[CASPOV]);
}

void CashDocument::partner_chosen(const Row& partner) {
    if (partner[AFM::FCIS] == pokladna[CFMPO])
        pokladna.set(NAZPO, partner[AFM::FNA1]).set(DIC, partner[AFM::FDIC]);
}

bool CashDocument::uloz() {
    if (!correction_) {
        if (!pokladna.uloz_dph()) {
            shown_amount_ = pokladna.row;
            return false;
        }
        kh_.oznam("Opravte si zaúčtování.");
        return true;
    }
    // What the user typed, before the store reads the document again.
    const bool posting_may_differ = pokladna.book().posting_may_differ(read_, pokladna.row);
    if (!store_correction())
        return false;
    if (posting_may_differ)
        kh_.oznam("Podkud se změnila částka na dokladu nebo částky daní,#opravte si zaúčtování !");
    return true;
}

bool CashDocument::store_correction() {
    // A document in crowns holds its amounts in both; the crowns follow what was typed.
    if (!is_foreign())
        pokladna.set(CASPOP, pokladna[CASPOPM]).set(CASPOV, pokladna[CASPOVM]).set(ZBYPO, pokladna[ZBYPOM]);
    // Another station may be posting or pairing the document: what it changes meanwhile stays, and only what was
    // typed here is laid over it. Where it changed the same fields, the user decides.
    bool followed = true;
    const bool stored = pokladna.store_stored({.follow = [&](const EditMerge&, const Row& before, Row& after) {
        cash_remainder.set(after, cash_remainder.of(after));
        rewrite_journal_texts(kh_, id_, journal_text(kh_, after));
        // The balances follow the amount from what was stored, which another station may have corrected meanwhile.
        const Amounts was = signed_amount(before);
        const Amounts is = signed_amount(after);
        const bool moved = was.crowns != is.crowns || (after[CIZMPO] && was.currency != is.currency);
        if (moved)
            followed = after[IDH].isEmpty() ? propagate_balance(after) : adjust_head(after, before);
        return Verdict::stores();
    }});
    if (!stored) {
        // After "Ne" the window shows the document as the other station stored it, with the other edits.
        shown_amount_ = pokladna.row;
        return false;
    }
    nacti();
    if (!followed)
        kh_.oznam("Opravte zůstatek v pokladně ručně !");
    return true;
}

bool CashDocument::propagate_balance(const Row& corrected) {
    Table& documents = kh_.table(POKLADNA::table);
    const QString desk_code = corrected[OZNPO];
    Amounts running =
        Amounts{corrected[CASPOZ], corrected[CIZMPO] ? corrected[CASPOZM] : corrected[CASPOZ]} + moved_by(corrected);
    const auto is_later_of_desk = [&](const Row& row) {
        return row.number() > corrected.number() && row[OZNPO] == desk_code && row[IDH].isEmpty();
    };
    for (const Row& later : documents.rows(is_later_of_desk)) {
        Row row = lock_for_update(documents, later);
        documents.update(row.set(CASPOZ, running.crowns).set(CASPOZM, running.currency));
        running = Amounts{running.crowns, row[CIZMPO] ? running.currency : running.crowns} + moved_by(row);
    }
    Table& desks = kh_.table(POKL::table);
    const auto desk = desks.find(POKL::DRUPO, desk_code);
    if (!desk)
        return false;
    desks.update(lock_for_update(desks, *desk).set(POKL::ZUSTPO, running.crowns).set(POKL::ZUSTMPO, running.currency));
    return true;
}

bool CashDocument::adjust_head(const Row& part, const Row& before) {
    Table& documents = kh_.table(POKLADNA::table);
    const auto head = documents.find(ID, part[IDH]);
    if (!head)
        return false;
    const Amounts difference = signed_amount(part) - signed_amount(before);
    Row row = lock_for_update(documents, *head);
    cash_remainder.reduce(row, part[CIZMPO] ? difference : Amounts::domestic(difference.crowns));
    documents.update(row);
    kh_.row_changed(row[ID]);
    return true;
}

void CashDocument::rozparovat(const QString& invoice_id) {
    pokladna.rozparovat(invoice_id);
    nacti();
    kh_.row_changed(id_);
    kh_.row_changed(invoice_id);
}

}

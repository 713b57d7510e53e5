/*
 * Turns documents and posting lines into journal rows that share one operation. new_operation()
 * gathers the header from a document, the Hlaknif constructor makes sure that the operation has
 * its OPERACE row, and the uloz() overloads all end in the one that applies the account rules,
 * stamps the header and appends the line. The difference of debits and credits builds up in
 * rozdil_ on the way. The choice of text stands apart from this, so it can also be used for lines
 * already stored.
 */
#include "posting/hlaknif.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

IdKind kind_of(const Row& document) {
    // The row's table is recognised by a field that only it has. The invoice field is read last,
    // once the other two tables are ruled out; any side other than received counts as issued.
    if (document.has_field(POKLADNA::OZNPO))
        return IdKind::Cash;
    if (document.has_field(PLATBY::BANPL))
        return IdKind::Bank;
    return document[FAKTURY::SMEFA] == invoice_side::received ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice;
}

}

void PostingTime::apply_to(Operation& operation) const {
    // Zero or empty means no override. With period 202403 and no date or description, only obdobi
    // changes.
    if (period != 0)
        operation.obdobi = period;
    if (!date.is_empty())
        operation.dat = date;
    if (!popis.isEmpty())
        operation.popis = popis;
}

QString journal_type(const Row& document) {
    switch (kind_of(document)) {
    case IdKind::Cash:
        return document_type::cash;
    case IdKind::Bank:
        return document_type::bank;
    case IdKind::ReceivedInvoice:
        return document_type::received_invoice;
    default:
        return document_type::issued_invoice;
    }
}

QString journal_text(Kh& kh, const Row& document) {
    return journal_text(kh.dod(), document, CashSideRule::AsTyped);
}

QString journal_text(const Row& dod, const Row& document, CashSideRule side) {
    const IdKind kind = kind_of(document);
    if (kind == IdKind::Bank)
        return document[PLATBY::ADRPL];

    // The special text needs both the firm's switch and a text that is not blank: with the switch
    // on and an empty NAZ2PO, a cash document still gets NAZPO.
    const auto choose = [&](bool wanted, const Field<QString>& special, const Field<QString>& usual) {
        return document[wanted && !is_blank(document[special]) ? special : usual];
    };
    if (kind == IdKind::Cash) {
        // Receipts and expenses have separate switches in DOD, so the direction must be settled
        // before the text can be chosen.
        const bool receipt =
            side == CashSideRule::AsTyped ? is_cash_receipt_as_typed(document) : is_cash_receipt(document);
        return choose(dod[receipt ? DOD::DPOZNPOP : DOD::DPOZNPOV], POKLADNA::NAZ2PO, POKLADNA::NAZPO);
    }
    return choose(dod[kind == IdKind::ReceivedInvoice ? DOD::DPOZNDF : DOD::DPOZNOF], FAKTURY::AD1FA, FAKTURY::AD2FA);
}

Operation new_operation(Kh& kh, const Row& document, const QString& description, int period) {
    // The document's id is read through FAKTURY::ID whatever table the row is from, so the three
    // tables must share that field. styp and sid stay empty; a caller that settles an invoice has
    // to fill them in.
    return {.id = kh.new_id(kind_of(document), kh.table(OPERACE::table)),
            .popis = description,
            .dat = kh.datum(),
            .obdobi = period,
            .dtyp = journal_type(document),
            .did = document[FAKTURY::ID],
            .pozn = journal_text(kh, document)};
}

Hlaknif::Hlaknif(Kh& kh, const PostingLocks& locks, Operation operation)
    : kh_(kh), operation_(std::move(operation)), own_texts_allowed_(kh.dod()[DOD::ED_POZN]) {
    invariant(bool(locks), "Do deníku nelze zapisovat bez jeho uzamčení.");

    Table& operations = kh_.table(OPERACE::table);
    // Looking the id up first lets a second Hlaknif continue an existing operation without adding
    // another OPERACE row.
    if (!operations.find(OPERACE::ID, operation_.id))
        operations.append(operations.blank()
                              .set(OPERACE::ID, operation_.id)
                              .set(OPERACE::UZIVATEL, kh_.user().uz_cislo)
                              .set(OPERACE::CAS, kh_.now())
                              .set(OPERACE::POPIS, operation_.popis));
}

void Hlaknif::uloz(const Assignment& assignment, const Decimal& md, const Decimal& dal, const QString& sparzn,
                   const QString& own_text) {
    Table& journal = kh_.table(HLAKNIF::table);
    Row line = journal.blank();
    line.set(HLAKNIF::MD, md).set(HLAKNIF::DAL, dal).set(HLAKNIF::SPARZN, sparzn);
    // Tested on the filled row, before the account rules are applied, so a line of 0 and 0 leaves
    // no trace in the journal.
    if (!has_amount(line))
        return;
    // The rules adjust the centre and job silently. Whether the account and the job exist is not
    // checked here but in Kontrola::ok().
    assign(line, with_account_rules(kh_, assignment));
    stamp(line, own_text);
    journal.append(line);
    // A debit of 500 followed by a credit of 300 leaves 200; a complete operation must end at 0.
    rozdil_ += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
}

void Hlaknif::uloz(const Assignment& assignment, Side side, const Decimal& amount) {
    // The sign is kept: -100 on Dal is written as a credit of -100, not as a debit of 100.
    uloz(assignment, side == Side::Md ? amount : 0, side == Side::Dal ? amount : 0);
}

void Hlaknif::uloz(const Doklad& doklad) {
    for (const Row& line : doklad.lines.rows())
        uloz(assignment_of(line), line[DOKLAD::MD], line[DOKLAD::DAL], line[DOKLAD::SPARZN], line[DOKLAD::POZN]);
}

void Hlaknif::stamp(Row& line, const QString& own_text) const {
    // IPOZN records that the text is the line's own, which is how rewrite_journal_texts() knows to
    // leave it alone. A text given while the firm does not allow own texts is replaced by the
    // operation's.
    const bool has_own_text = own_texts_allowed_ && !is_blank(own_text);
    line.set(HLAKNIF::ID_OPERACE, operation_.id)
        .set(HLAKNIF::DAT, operation_.dat)
        .set(HLAKNIF::OBDOBI, operation_.obdobi)
        .set(HLAKNIF::DTYP, operation_.dtyp)
        .set(HLAKNIF::DID, operation_.did)
        .set(HLAKNIF::STYP, operation_.styp)
        .set(HLAKNIF::SID, operation_.sid)
        .set(HLAKNIF::POZN, has_own_text ? own_text : operation_.pozn)
        .set(HLAKNIF::IPOZN, has_own_text)
        .set(HLAKNIF::UZIVATEL, kh_.user().uz_cislo);
}

}

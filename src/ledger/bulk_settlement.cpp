/*
 * Settles a chain's payment file against the invoice book in steps that share one
 * `BulkSettlement`. `prepare_bulk_settlement` matches rows to invoices and stores the invoice ID
 * in `IDFA`, `check_bulk_accounts` tests the accounts, and `post_bulk_settlement` books off the
 * rows that have an ID. The posting does not check the accounts beforehand, so the check belongs
 * before it. Renaming the file is a separate last step.
 */
#include "ledger/bulk_settlement.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"

#include <QFileInfo>

namespace vorn {
namespace {

using namespace XFA_AHOLD;

/// Among the invoices of the row's side with its symbol, the first one still open, else the first one stored. The chain
/// pays in crowns: of a crown and a foreign invoice of one symbol that are both open, the crown one is taken.
std::optional<Row> invoice_of(Kh& kh, const Row& row) {
    if (row[VS] == 0)
        return std::nullopt;
    std::optional<Row> first;
    std::optional<Row> first_open;
    for (const Row& invoice : kh.table(FAKTURY::table).find_all(FAKTURY::CISFA, row[VS])) {
        if (invoice[FAKTURY::SMEFA] != row[SMER])
            continue;
        // An open crown invoice ends the search at once, while an open foreign one is only
        // remembered. If the book holds a settled, an open foreign and an open crown invoice in
        // that order, the crown one is taken; without it, the foreign one.
        if (!invoice[FAKTURY::ZRUFA] && !invoice[FAKTURY::CIZMFA])
            return invoice;
        if (!invoice[FAKTURY::ZRUFA] && !first_open)
            first_open = invoice;
        if (!first)
            first = invoice;
    }
    return first_open ? first_open : first;
}

/// The lines of one row: the invoice's account by what it loses, the counter and discount accounts by what the payer
/// says, and a rounding line where the two differ.
Doklad lines_of(Kh& kh, const BulkSettlement& settlement, const Row& invoice, const Row& row, const Decimal& taken) {
    // The invoice's account is posted on the side that reduces it, Md for a received invoice and
    // Dal for an issued one; the other accounts take the opposite side.
    const bool received = invoice[FAKTURY::SMEFA] == invoice_side::received;
    const Side own = received ? Side::Md : Side::Dal;
    Doklad lines(kh);
    lines.pridej_radek({invoice[FAKTURY::ANUFA], invoice[FAKTURY::STRFA]}, own, taken, settlement.sparzn);
    lines.pridej_radek(settlement.counter, opposite(own), row[ZAPOC], settlement.sparzn);
    lines.pridej_radek(settlement.discount, opposite(own), row[PL_SKONTO], settlement.sparzn);
    // The sides differ only when `taken` is not what was paid. For a remainder of 1000.00 paid
    // with 999.60, the invoice loses 1000.00 and 0.40 goes to the rounding account.
    if (!lines.rozdil().is_zero()) {
        const Row dod = kh.dod();
        lines.pridej_rozdil({dod[DOD::DUCZ], dod[DOD::DSTZ]});
    }
    return lines;
}

}

BulkSettlement prepare_bulk_settlement(Kh& kh, ChainFileContent content, const Date& datum) {
    BulkSettlement settlement;
    settlement.path = content.path;
    settlement.sparzn = content.sparzn.left(10);
    settlement.datum = datum;
    const Row dod = kh.dod();
    settlement.counter = {dod[DOD::AHO_UCT], dod[DOD::AHO_STR]};
    settlement.discount = {dod[DOD::AHOS_UCT], dod[DOD::AHOS_STR]};

    // The totals include rows without an invoice, so they agree with the file and not with what
    // will be posted.
    for (Row row : content.rows.rows()) {
        (row[SMER] == invoice_side::issued ? settlement.celkem_o : settlement.celkem_d) += row[ZAPOC];
        if (const auto invoice = invoice_of(kh, row)) {
            ++settlement.nalezeno;
            row.set(IDFA, (*invoice)[FAKTURY::ID]).set(AD1FA, (*invoice)[FAKTURY::AD1FA]);
            // A settled invoice counts as having nothing left, whatever remainder it stores.
            row.set(ZBYFA, (*invoice)[FAKTURY::ZRUFA] ? Decimal(0) : (*invoice)[FAKTURY::ZBYFA]);
            // Up to one crown over is not counted as overpaid: against a remainder of 100, a
            // payment of 101 passes and 101.01 counts.
            if (row[ZBYFA] + 1 < row[ZAPOC] + row[PL_SKONTO])
                ++settlement.preplac;
        } else {
            ++settlement.nenalezeno;
        }
        settlement.rows.append(row);
    }
    return settlement;
}

bool check_bulk_accounts(Kh& kh, BulkSettlement& settlement) {
    Kontrola kontrola(kh);
    const auto fits = [&](Assignment& assignment) { return kontrola.ok(assignment) || kh.refuse(kontrola.hlaseni()); };
    if (settlement.nalezeno == 0)
        return true;
    if (!fits(settlement.counter))
        return false;
    // Discounts of rows without an invoice are left out, as those rows are not posted.
    if (!settlement.rows.sum(PL_SKONTO, [](const Row& row) { return !row[IDFA].isEmpty(); }).is_zero() &&
        !fits(settlement.discount))
        return false;
    const Row dod = kh.dod();
    Assignment rounding{dod[DOD::DUCZ], dod[DOD::DSTZ]};
    // With no tolerance `taken` always equals what was paid, so no rounding line arises and its
    // account need not be valid.
    return dod[DOD::DCAZA].is_zero() || fits(rounding);
}

QStringList post_bulk_settlement(Kh& kh, const PostingLocks& locks, const BulkSettlement& settlement) {
    const Decimal tolerance = kh.dod()[DOD::DCAZA];
    QStringList settled;
    for (const Row& row : settlement.rows.rows()) {
        if (row[IDFA].isEmpty())
            continue;
        // The invoice is read afresh for each row, so a second row for the same invoice sees the
        // remainder left by the first.
        const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, row[IDFA]);
        if (!invoice)
            continue;
        const Decimal paid = row[ZAPOC] + row[PL_SKONTO];
        const Decimal remainder = (*invoice)[FAKTURY::ZBYFA];
        // The comparison is strict: with a tolerance of 1, a difference of 0.99 takes the whole
        // remainder, while a difference of 1 takes just what was paid.
        const Decimal taken = (remainder - paid).abs() < tolerance ? remainder : paid;

        PlaFa pairing(kh);
        pairing.nacti_faktury(*invoice);
        pairing.fa.snizit = Amounts::domestic(taken);
        // The pairing keeps what the chain paid with its discount, so that a rounding shows beside it.
        if (pairing.ulozit_write_off(locks, lines_of(kh, settlement, *invoice, row, taken), "Hromad.odúčt. ze salda",
                                     {.date = settlement.datum}, Amounts::domestic(paid)))
            settled.push_back(row[IDFA]);
    }
    return settled;
}

bool rename_settled_file(Kh& kh, const QString& path) {
    const QFileInfo file(path);
    // Only the last extension is replaced: "a.b.txt" becomes "a.b.BAK", and a name without one
    // gets ".BAK" added.
    const QString target =
        file.suffix().isEmpty() ? path + ".BAK" : path.left(path.size() - file.suffix().size()) + "BAK";
    // Letter case is ignored, so "a.bak" counts as already renamed.
    if (target.compare(path, Qt::CaseInsensitive) == 0)
        return true;
    kh.notice("Přejmenovávám soubor " + path);
    try {
        move_file(path, target);
    } catch (const FileError& fault) {
        // A failed rename undoes nothing: what was posted stays posted.
        return kh.refuse(QString::fromUtf8(fault.what()) + "\nSoubor " + path + " nebyl přejmenován.");
    }
    return true;
}

}

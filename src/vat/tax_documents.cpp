/*
 * Gathers the tax documents of a VAT return from invoices, cash, bank, other tax documents and
 * document records into one set of rows. Each source is first brought to a common TaxDocument,
 * which zaradd then splits into one row per tax rate. A document counts by its own period unless
 * it is assigned to another return, so rows keep the amounts for the return apart from those for
 * the accounts. Regular and corrective returns share one way of collecting, and additional returns
 * have another. Kinds that are not declared are removed after collecting, just before the sort.
 */
#include "vat/tax_documents.h"

#include "dictionary/afm.h"
#include "dictionary/dandok.h"
#include "dictionary/dane_id.h"
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "dictionary/idoklady.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/text.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

// Periods are numbers of the form year * 100 + month: 202402 gives 29 February 2024.
Date last_day_of(int period) {
    return Date(period / 100, period % 100, 1).last_of_month();
}

/// An advance invoice asks for a payment and taxes nothing: the tax document is that of the payment received.
bool is_tax_document(const Row& invoice) {
    return !invoice[FAKTURY::ZALOHOVA];
}

/// An issued credit note waits for its confirmation before it enters a regular return.
bool is_unconfirmed_credit_note(const Row& invoice) {
    // The total must be negative and DOBROPIS exactly 1. The test is applied by collect_regular,
    // which also serves corrective returns, and not by collect_additional.
    return invoice[FAKTURY::SMEFA] == "O" && invoice[FAKTURY::CASFA].sign() < 0 && invoice[FAKTURY::DOBROPIS] == 1;
}

TaxDocument of_invoice(const Row& row) {
    // The date of taxable supply is used when filled in, otherwise PRIFA. The partner is passed
    // along so that zaradd can look up a VAT id missing on the invoice.
    return {.accounting_period = row[FAKTURY::OBDFA],
            .assignment = row[FAKTURY::DDPRIZ],
            .return_period = row[FAKTURY::DDOBDFA],
            .book = row[FAKTURY::SMEFA],
            .mark = row[FAKTURY::DRUFA],
            .number = row[FAKTURY::SBOFA],
            .date = row[FAKTURY::DUZPFA].is_empty() ? row[FAKTURY::PRIFA] : row[FAKTURY::DUZPFA],
            .document_number = row[FAKTURY::CISFA],
            .kind = row[FAKTURY::DDDFA],
            .base0 = row[FAKTURY::CASFA0],
            .base1 = row[FAKTURY::CASFA1],
            .base2 = row[FAKTURY::CASFA2],
            .vat1 = row[FAKTURY::DANFA1],
            .vat2 = row[FAKTURY::DANFA2],
            .dic = row[FAKTURY::DIC],
            .partner = row[FAKTURY::CFMFA]};
}

TaxDocument of_cash(const Row& row) {
    return {.accounting_period = row[POKLADNA::OBDPO],
            .assignment = row[POKLADNA::DDPRIZ],
            .return_period = row[POKLADNA::DDOBDPO],
            .book = "P",
            .mark = row[POKLADNA::OZNPO],
            .number = row[POKLADNA::CVUPO],
            .date = row[POKLADNA::DATPO],
            .document_number = row[POKLADNA::CISPO],
            .kind = row[POKLADNA::DDDPO],
            .base0 = row[POKLADNA::CASPO0],
            .base1 = row[POKLADNA::CASPO1],
            .base2 = row[POKLADNA::CASPO2],
            .vat1 = row[POKLADNA::DANPO1],
            .vat2 = row[POKLADNA::DANPO2],
            .dic = row[POKLADNA::DIC],
            .partner = row[POKLADNA::CFMPO]};
}

TaxDocument of_bank(const Row& row) {
    // No partner is set, so a bank document without a VAT id of its own stays without one in
    // zaradd.
    return {.accounting_period = row[PLATBY::OBDPL],
            .assignment = row[PLATBY::DDPRIZ],
            .return_period = row[PLATBY::DDOBDPL],
            .book = "B",
            .mark = row[PLATBY::BANPL],
            .number = row[PLATBY::CVUPL],
            .date = row[PLATBY::DATPL],
            .document_number = row[PLATBY::CISPL],
            .kind = row[PLATBY::DDDPL],
            .base0 = row[PLATBY::CASPL0],
            .base1 = row[PLATBY::CASPL1],
            .base2 = row[PLATBY::CASPL2],
            .vat1 = row[PLATBY::DANPL1],
            .vat2 = row[PLATBY::DANPL2],
            .dic = row[PLATBY::DIC]};
}

/// An other tax document counts in the month given.
TaxDocument of_other_tax_document(const Row& row, int period) {
    // The record may span several months and has no day of its own here, so the row is dated to
    // the end of the month it is counted in. The number within the book stays unset.
    return {.accounting_period = period,
            .assignment = row[DANEJ::DDPRIZ],
            .return_period = row[DANEJ::DDOBD],
            .book = "J",
            .mark = "J" + row[DANEJ::SMEDD],
            .date = last_day_of(period),
            .document_number = row[DANEJ::CISDD],
            .kind = row[DANEJ::DRUDD],
            .base0 = row[DANEJ::CASDD0],
            .base1 = row[DANEJ::CASDD1],
            .base2 = row[DANEJ::CASDD2],
            .vat1 = row[DANEJ::DANDD1],
            .vat2 = row[DANEJ::DANDD2],
            .dic = row[DANEJ::DIC]};
}

TaxDocument of_document_record(const Row& row, const Row& header) {
    // Mark and number come from the header and the rest from the tax record, which is why the
    // callers skip a record whose header is not found.
    return {.accounting_period = row[DANE_ID::OBDOBI],
            .assignment = row[DANE_ID::DDPRIZ],
            .return_period = row[DANE_ID::DDOBD],
            .book = "I",
            .mark = header[IDOKLADY::DRUH],
            .number = header[IDOKLADY::DOKLAD],
            .date = row[DANE_ID::DUZP],
            .document_number = row[DANE_ID::CISDD],
            .kind = row[DANE_ID::DRUDD],
            .base0 = row[DANE_ID::CASDD0],
            .base1 = row[DANE_ID::CASDD1],
            .base2 = row[DANE_ID::CASDD2],
            .vat1 = row[DANE_ID::DANDD1],
            .vat2 = row[DANE_ID::DANDD2],
            .dic = row[DANE_ID::DIC]};
}

/// A return period of 0 leaves a document in the return of its own period, whatever its assignment says.
int effective_assignment(int assignment, int return_period) {
    // Assignment 2 with return period 0 gives 0, so the document is treated as unassigned; with
    // 202404 it stays 2.
    return return_period == 0 ? 0 : assignment;
}

}

std::vector<int> months_of(PeriodRange range) {
    std::vector<int> months;
    // Both ends are included, and a range whose start lies after its end gives no months. The step
    // goes through addobd because adding 1 to 202312 would not give 202401.
    for (int period = range.from; period <= range.to; period = addobd(period, 0, 1))
        months.push_back(period);
    return months;
}

TaxCollection::TaxCollection(Kh& kh, PeriodRange range, ReturnKind kind) : kh_(kh), range_(range), kind_(kind) {}

Order TaxCollection::klic() {
    // Sorts by tax side, then rate, kind of document, mark and number within the book.
    return {DANE::np, DANE::saz, DANE::drd, DANE::dru, DANE::sbo};
}

MemoryRows TaxCollection::doklady(bool kept_out) {
    MemoryRows dane(DANE::columns);
    // An additional return takes just the documents assigned to it, so the warning about documents
    // placed elsewhere concerns the other kinds alone.
    if (kind_ == ReturnKind::Additional) {
        collect_additional(dane);
    } else {
        warn_about_other_returns();
        collect_regular(dane);
    }
    // Runs on the finished rows, since the collecting functions do not look at whether a kind is
    // declared.
    keep_declared(dane, kept_out);
    dane.sort(klic());
    return dane;
}

void TaxCollection::warn_about_other_returns() const {
    // Posted here, but assigned to a return that this one is not.
    const auto elsewhere = [this](int period, int assignment, int return_period) {
        // For a return of 202403, a document posted in 202403 and assigned to 202404 is counted
        // here. One with assignment 1 and return period 0 is not, as it stays in its own period.
        const int assigned = effective_assignment(assignment, return_period);
        return range_.contains(period) && ((assigned == 1 && !range_.contains(return_period)) || assigned == 2);
    };
    const auto count = [&](const TableDeclaration& table, const RowFilter& filter) {
        return kh_.table(table).count(filter);
    };
    const int cash = count(POKLADNA::table, [&](const Row& row) {
        return row[POKLADNA::TYPPO] == payment_type::tax_document &&
               elsewhere(row[POKLADNA::OBDPO], row[POKLADNA::DDPRIZ], row[POKLADNA::DDOBDPO]);
    });
    const int bank = count(PLATBY::table, [&](const Row& row) {
        return row[PLATBY::TYPPL] == payment_type::tax_document &&
               elsewhere(row[PLATBY::OBDPL], row[PLATBY::DDPRIZ], row[PLATBY::DDOBDPL]);
    });
    const auto invoices_of = [&](const char* side) {
        // Advance invoices are left out, as they would not enter this return in any case.
        return count(FAKTURY::table, [&](const Row& row) {
            return row[FAKTURY::SMEFA] == side && is_tax_document(row) &&
                   elsewhere(row[FAKTURY::OBDFA], row[FAKTURY::DDPRIZ], row[FAKTURY::DDOBDFA]);
        });
    };
    const int received = invoices_of("D");
    const int issued = invoices_of("O");
    const int other = count(DANEJ::table, [&](const Row& row) {
        return elsewhere(row[DANEJ::OBDOBI1], row[DANEJ::DDPRIZ], row[DANEJ::DDOBD]);
    });
    // Nothing is shown when no document lies elsewhere; otherwise all five counts are listed,
    // zeros included.
    if (cash + bank + received + issued + other == 0)
        return;
    kh_.warn(QStringList{kh_.tx("Některé doklady jsou zařazeny do jiného zdaňovacího období"),
                         kh_.tx("nebo do dodatečného daňového přiznání"),
                         kh_.tx("a nebudou tedy zahrnuty do tohoto daňového přiznání:"), QString(),
                         kh_.tx("Pokladní doklady: ") + QString::number(cash),
                         kh_.tx("Doklady v bance: ") + QString::number(bank),
                         kh_.tx("Dodavatelské faktury: ") + QString::number(received),
                         kh_.tx("Odběratelské faktury: ") + QString::number(issued),
                         kh_.tx("Jiné daňové doklady: ") + QString::number(other)}
                 .join('\n'));
}

void TaxCollection::collect_regular(MemoryRows& dane) const {
    // Deliberately wider than the return: a document posted in the range but assigned elsewhere is
    // taken too. zaradd puts it in class 2, where it carries only its accounting VAT and adds
    // nothing to the return.
    const auto taken = [this](int period, int assignment, int return_period) {
        return range_.contains(period) ||
               (effective_assignment(assignment, return_period) == 1 && range_.contains(return_period));
    };
    const Table& other = kh_.table(DANEJ::table);
    // An unassigned record counts in each month from OBDOBI1 to OBDOBI2. One valid from 202401 to
    // 202403 gives three sets of rows in a quarterly return, each with the full amounts, and a
    // single set in a return for 202402. A record with assignment 1 counts once, in its return
    // period.
    for (const int month : months_of(range_)) {
        other.scan([&](const Row& row) {
            const int assigned = effective_assignment(row[DANEJ::DDPRIZ], row[DANEJ::DDOBD]);
            const bool counts = assigned == 0   ? month >= row[DANEJ::OBDOBI1] && month <= row[DANEJ::OBDOBI2]
                                : assigned == 1 ? row[DANEJ::DDOBD] == month
                                                : false;
            if (row[DANEJ::DDPRIZ] < 2 && counts)
                zaradd(dane, of_other_tax_document(row, month));
        });
    }
    const Table& headers = kh_.table(IDOKLADY::table);
    kh_.table(DANE_ID::table).scan([&](const Row& row) {
        const int assigned = effective_assignment(row[DANE_ID::DDPRIZ], row[DANE_ID::DDOBD]);
        // Narrower than the test used for invoices and payments: a record posted in the range but
        // assigned to a return outside it is not collected at all, so this source gives no class 2
        // rows.
        const bool counts = (assigned == 0 && range_.contains(row[DANE_ID::OBDOBI])) ||
                            (assigned == 1 && range_.contains(row[DANE_ID::DDOBD]));
        if (!counts)
            return;
        if (const auto header = headers.find(IDOKLADY::ID, row[DANE_ID::ID_IDOKL]))
            zaradd(dane, of_document_record(row, *header));
    });
    kh_.table(FAKTURY::table).scan([&](const Row& row) {
        if (taken(row[FAKTURY::OBDFA], row[FAKTURY::DDPRIZ], row[FAKTURY::DDOBDFA]) && is_tax_document(row) &&
            !is_unconfirmed_credit_note(row))
            zaradd(dane, of_invoice(row));
    });
    kh_.table(POKLADNA::table).scan([&](const Row& row) {
        // The book also holds payments that are not tax documents; the type keeps them out.
        if (row[POKLADNA::TYPPO] == payment_type::tax_document &&
            taken(row[POKLADNA::OBDPO], row[POKLADNA::DDPRIZ], row[POKLADNA::DDOBDPO]))
            zaradd(dane, of_cash(row));
    });
    kh_.table(PLATBY::table).scan([&](const Row& row) {
        if (row[PLATBY::TYPPL] == payment_type::tax_document &&
            taken(row[PLATBY::OBDPL], row[PLATBY::DDPRIZ], row[PLATBY::DDOBDPL]))
            zaradd(dane, of_bank(row));
    });
}

void TaxCollection::collect_additional(MemoryRows& dane) const {
    // The document's own period plays no part here. Only assignment 2 with a return period inside
    // the range counts, so an unassigned document never enters an additional return.
    const auto taken = [this](int assignment, int return_period) {
        return assignment == 2 && return_period != 0 && range_.contains(return_period);
    };
    kh_.table(DANEJ::table).scan([&](const Row& row) {
        // The record is counted once, in its return period, however many months it is valid for.
        // That period also stands in as its accounting period.
        if (taken(row[DANEJ::DDPRIZ], row[DANEJ::DDOBD]))
            zaradd(dane, of_other_tax_document(row, row[DANEJ::DDOBD]));
    });
    const Table& headers = kh_.table(IDOKLADY::table);
    kh_.table(DANE_ID::table).scan([&](const Row& row) {
        if (!taken(row[DANE_ID::DDPRIZ], row[DANE_ID::DDOBD]))
            return;
        if (const auto header = headers.find(IDOKLADY::ID, row[DANE_ID::ID_IDOKL]))
            zaradd(dane, of_document_record(row, *header));
    });
    kh_.table(FAKTURY::table).scan([&](const Row& row) {
        if (taken(row[FAKTURY::DDPRIZ], row[FAKTURY::DDOBDFA]) && is_tax_document(row))
            zaradd(dane, of_invoice(row));
    });
    kh_.table(POKLADNA::table).scan([&](const Row& row) {
        if (row[POKLADNA::TYPPO] == payment_type::tax_document && taken(row[POKLADNA::DDPRIZ], row[POKLADNA::DDOBDPO]))
            zaradd(dane, of_cash(row));
    });
    kh_.table(PLATBY::table).scan([&](const Row& row) {
        if (row[PLATBY::TYPPL] == payment_type::tax_document && taken(row[PLATBY::DDPRIZ], row[PLATBY::DDOBDPL]))
            zaradd(dane, of_bank(row));
    });
}

void TaxCollection::keep_declared(MemoryRows& dane, bool kept_out) const {
    const Table& kinds = kh_.table(DANDOK::table);
    const auto is_kept_out = [&](const Row& row) {
        // A kind missing from DANDOK is not treated as kept out, so its rows stay in the return,
        // where zaradd has marked them "X".
        const auto kind = kinds.find(DANDOK::DRUDD, row[DANE::drd]);
        return kind && (*kind)[DANDOK::NEPRIZNAT];
    };
    if (kept_out) {
        // Removes the rows of known kinds that are declared. What remains are the kinds marked
        // NEPRIZNAT and the rows whose kind is unknown.
        dane.remove_where(
            [&](const Row& row) { return kinds.find(DANDOK::DRUDD, row[DANE::drd]) && !is_kept_out(row); });
        return;
    }
    const int removed = dane.remove_where(is_kept_out);
    // The user is told only when something was removed.
    if (removed > 0)
        kh_.inform(kh_.tx("Počet daňových dokladů mimo přiznání je: ") + QString::number(removed).rightJustified(10) +
                   ".");
}

int TaxCollection::period_class(const TaxDocument& document) const {
    // Class 0 counts in both the return and the accounts, 1 in the return alone, 2 in the accounts
    // alone. For a return of 202401, a document posted in 202312 and assigned to 202401 is class
    // 1, and one posted in 202401 and assigned to 202402 is class 2.
    const int assigned = effective_assignment(document.assignment, document.return_period);
    if (assigned == 0)
        return 0;
    // A document kept for an additional return never counts in a regular or corrective one.
    if (assigned == 2 && kind_ != ReturnKind::Additional)
        return 2;
    if (!range_.contains(document.return_period))
        return 2;
    // The return period is known to be in the range here, so what is left to decide is whether the
    // accounting period is there as well.
    return range_.contains(document.accounting_period) ? 0 : 1;
}

void TaxCollection::zaradd(MemoryRows& dane, const TaxDocument& document) const {
    const auto kind = kh_.table(DANDOK::table).find(DANDOK::DRUDD, document.kind);
    QString dic = document.dic.trimmed().toUpper();
    // The id on the document wins; the partner's is read only when that one is blank and a partner
    // is set.
    if (dic.isEmpty() && document.partner != 0)
        if (const auto partner = kh_.table(AFM::table).find(AFM::FCIS, document.partner))
            dic = (*partner)[AFM::FDIC].trimmed().toUpper();
    const int tridit = period_class(document);
    const int assigned = effective_assignment(document.assignment, document.return_period);

    // Holds what the rows of all rates share. An unknown kind gets "X" as its side. The state is
    // the first two letters of the VAT id, so "SK123" gives "SK", and a document without an id
    // counts as Czech.
    const Row common = dane.blank()
                           .set(DANE::tridit, tridit)
                           .set(DANE::obd_uc, document.accounting_period)
                           .set(DANE::obd, assigned == 0 ? document.accounting_period : document.return_period)
                           .set(DANE::np, kind ? (*kind)[DANDOK::SMEDD] : QString("X"))
                           .set(DANE::sme, document.book)
                           .set(DANE::dru, document.mark)
                           .set(DANE::stat, dic.isEmpty() ? QString("CZ") : dic.left(2))
                           .set(DANE::dic, dic)
                           .set(DANE::sbo, document.number)
                           .set(DANE::dat, document.date)
                           .set(DANE::cis, document.document_number)
                           .set(DANE::drd, document.kind);
    const auto add = [&](const Decimal& rate, const Decimal& base, const Decimal& vat) {
        Row row = common;
        row.set(DANE::saz, rate);
        // Base and VAT of the return are left blank in class 2, and the accounting VAT below in
        // class 1. With a VAT of 210, class 0 fills both dan and dan_uc with 210, class 1 only dan
        // and class 2 only dan_uc. Summing either column therefore needs no look at the class.
        if (tridit != 2)
            row.set(DANE::cas, base).set(DANE::dan, vat);
        if (tridit != 1)
            row.set(DANE::dan_uc, vat);
        dane.append(row);
    };
    // The rates are the firm's settings, not values kept on the document.
    const Firm& firm = kh_.firm();
    // The untaxed part gets a row at rate 0 without VAT. A document whose amounts are all zero
    // adds no row at all.
    if (!document.base0.is_zero())
        add(0, document.base0, 0);
    // Either amount is enough, so a correction of the VAT alone, with base 0 and VAT 5.00, still
    // gets its row.
    if (!document.base1.is_zero() || !document.vat1.is_zero())
        add(firm.cfsd1, document.base1, document.vat1);
    if (!document.base2.is_zero() || !document.vat2.is_zero())
        add(firm.cfsd2, document.base2, document.vat2);
}

}

/*
 * Builds the lists and checks run over staged invoices before they are booked, as rows in memory
 * that go to tiskw under the name of a report. The functions that return rows ask the user nothing
 * and print nothing; their callers put the question, call them and print. opis and overeni_platcu
 * renumber the staging first, because their rows carry SBOFA or are chosen by it, while the other
 * prints take the numbers as they stand. Register checks end in ask_register, which needs no
 * staging and so also serves rows from elsewhere.
 */
#include "invoices/staging_prints.h"

#include "dictionary/anucty.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/str.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "invoices/staging.h"
#include "platform/report/print_job.h"
#include "platform/xbase/memory_rows.h"
#include "posting/kinds.h"
#include "posting/routing_sheets.h"
#include "posting/tax_fields.h"
#include "vat/bank_account.h"
#include "vat/overeni_dic.h"

#include <map>

namespace vorn::staging_prints {
namespace {

using namespace FAKTURYR;

// Columns added to the staging schema for the printed list; DD carries the VAT mark that list_rows
// sets.
inline constexpr auto DD = fields::text("DD", 2);
inline constexpr auto UC = fields::text("UC", 2);

// A number of 0 marks an invoice whose period cannot be booked yet, so both numbered selections
// leave it out even when it is ticked.
bool chosen(const Row& row, Selection selection) {
    switch (selection) {
    case Selection::All:
        return true;
    case Selection::Numbered:
        return row[SBOFA] != 0;
    case Selection::TickedAndNumbered:
        return row[SBOFA] != 0 && row[VYBER];
    case Selection::Ticked:
        return row[VYBER];
    }
    // Reached only by a value outside the enumeration, which chooses nothing.
    return false;
}

/// Whether the VAT breakdown of a staged invoice misses its amount by more than a crown.
bool vat_is_wrong(Kh& kh, const Row& row, bool received) {
    // Without cfdph there is no breakdown to compare, and invoices flagged ZALOHOVA are exempt, so
    // neither is ever marked.
    if (!kh.firm().cfdph || row[ZALOHOVA])
        return false;
    const TaxKind kind = TaxKind::find(kh, row[DDDFA]);
    // An unknown tax kind gives no ground for a sum, so the invoice is marked rather than passed
    // over.
    if (!kind.exists)
        return true;
    // The sign of the difference does not matter, and a difference equal to the tolerance still
    // passes because the comparison is strict.
    return (invoice_tax.parts(row, received && kind.vyp_dph) - row[CASFA]).abs() > TaxFields::tolerance;
}

}

MemoryRows list_rows(Kh& kh, const Staging& staging) {
    MemoryRows rows(staging.invoices().schema()->extended({Column(DD), Column(UC)}));
    for (const Row& staged : staging.rows()) {
        // The row starts as a blank of the wider schema so that it has the added columns; the
        // staged row itself is not touched.
        Row row = rows.blank().copy_from(staged);
        rows.append(row.set(DD, vat_is_wrong(kh, staged, staging.is_received()) ? "!*" : ""));
    }
    return rows;
}

void opis(Kh& kh, Staging& staging) {
    staging.ocisluj();
    if (!kh.ask(kh.tx("Vytisknout seznam pořízených faktur ?")))
        return;
    const MemoryRows rows = list_rows(kh, staging);
    // A single row with CIZMFA set switches the whole list to the other report.
    const bool foreign = rows.first([](const Row& row) { return row[CIZMFA]; }).has_value();
    tiskw(kh, PrintJob(foreign ? "r0faktrz" : "r0faktrw", rows).value("smefa", QString(staging.mode().side)));
}

// Writes one row for each match, with the staged invoice in the left columns and its match in the
// right ones. Two staged invoices with the same symbol each find the other and give two rows;
// three give six.
MemoryRows duplicate_rows(Kh& kh, const Staging& staging) {
    MemoryRows rows(POMVS1::columns);
    const std::vector<Row> staged = staging.rows();
    const Table& book = kh.table(FAKTURY::table);
    const QString side = staging.mode().side;
    for (size_t index = 0; index < staged.size(); ++index) {
        const Row& invoice = staged[index];
        const auto add = [&](const QString& type, int period, const QString& kind, int number, const Decimal& amount,
                             const QString& partner) {
            rows.append(rows.blank()
                            .set(POMVS1::POR, invoice.number())
                            .set(POMVS1::RVARS, invoice[CISFA])
                            .set(POMVS1::RCAST, invoice[CASFA])
                            .set(POMVS1::RADR1, invoice[AD1FA])
                            .set(POMVS1::TYP, type)
                            .set(POMVS1::OBDOBI, period)
                            .set(POMVS1::DRUH, kind)
                            .set(POMVS1::SBORNIK, number)
                            .set(POMVS1::CASTKA, amount)
                            .set(POMVS1::ADR1, partner));
        };
        // The percentage counts invoices already finished: with four it shows 0, 25, 50 and 75.
        // The division is reached only inside the loop, so the list is not empty here.
        kh.notice(kh.tx("Prohledávám faktury:") + QString::number(int(index * 100 / staged.size())).rightJustified(4) +
                  " %");
        // The symbol is looked up across the whole book, so matches of the other side have to be
        // dropped here.
        for (const Row& booked : book.find_all(FAKTURY::CISFA, invoice[CISFA]))
            if (booked[FAKTURY::SMEFA] == side)
                add("Sborník", booked[FAKTURY::OBDFA], booked[FAKTURY::DRUFA], booked[FAKTURY::SBOFA],
                    booked[FAKTURY::CASFA], booked[FAKTURY::AD1FA]);
        // The record number keeps an invoice from matching itself. A staged match has no booked
        // period, hence the 0.
        for (const Row& other : staged)
            if (other.number() != invoice.number() && other[CISFA] == invoice[CISFA])
                add("Pořízení", 0, other[DRUFA], other[SBOFA], other[CASFA], other[AD1FA]);
    }
    kh.notice({});
    return rows;
}

void duplicates(Kh& kh, const Staging& staging) {
    if (!kh.ask(kh.tx("Vyhledat duplicity var.s. nových a uložených faktur ?"))) {
        kh.stop(kh.tx("Duplicity nebyly vyhledávány !"));
        return;
    }
    const MemoryRows rows = duplicate_rows(kh, staging);
    if (rows.is_empty())
        kh.stop(kh.tx("Nebyly nalezeny žádné duplicity ve VS."));
    else
        tiskw(kh, PrintJob("r0kontvs", rows));
}

// Adds up both amounts of the posting lines under a key of side, kind, account and centre. The map
// keeps its keys sorted, so the rows come out in that order without a separate sort.
MemoryRows turnover_rows(Kh& kh, const Staging& staging) {
    std::map<std::tuple<QString, QString, int, int>, std::pair<Decimal, Decimal>> sums;
    const Table& lines = kh.table(staging.mode().file.lines);
    for (const Row& invoice : staging.rows()) {
        if (!invoice[MUC])
            continue;
        // Whatever is not the received side is summed under "O". Upper case lets kinds "fa" and
        // "FA" share one sum.
        const QString side = invoice[SMEFA].toUpper() == invoice_side::received ? "D" : "O";
        for (const Row& line : lines.find_all(DOKLFR::KODDO, invoice[KODFA])) {
            // The first line of a key creates its pair of sums and later lines add to it: debits
            // of 100 and 50 on the same account and centre give one row with 150.
            auto& [md, dal] = sums[{side, invoice[DRUFA].toUpper(), line[DOKLFR::UCET], line[DOKLFR::STR]}];
            md += line[DOKLFR::MD];
            dal += line[DOKLFR::DAL];
        }
    }
    MemoryRows rows(DOKPOM::columns);
    for (const auto& [key, amounts] : sums) {
        const auto& [side, kind, account, centre] = key;
        // An account or centre absent from its code list only leaves the name empty; the row
        // stays, so the totals remain complete.
        const auto account_row = kh.table(ANUCTY::table).find(ANUCTY::AUCET, account);
        const auto centre_row = kh.table(STR::table).find(STR::SCIS, centre);
        rows.append(rows.blank()
                        .set(DOKPOM::SMEFA, side)
                        .set(DOKPOM::DRUFA, kind)
                        .set(DOKPOM::UCET, account)
                        .set(DOKPOM::STR, centre)
                        .set(DOKPOM::MD, amounts.first)
                        .set(DOKPOM::DAL, amounts.second)
                        .set(DOKPOM::NAZ_UCT, account_row ? (*account_row)[ANUCTY::ANAZEV] : QString())
                        .set(DOKPOM::NAZ_STR, centre_row ? (*centre_row)[STR::SNAZ] : QString()));
    }
    return rows;
}

void turnovers(Kh& kh, const Staging& staging) {
    if (kh.ask(kh.tx("Vytisknout celkové obraty na účtech ?")))
        tiskw(kh, PrintJob("r0obratw", turnover_rows(kh, staging))
                      .lookup("DRUFAKT", kh.table(DRUFAKT::table), "DRUFA", "drufa"));
}

// Sheets are only collected in the loop and printed after it, which is why a failure halfway
// leaves nothing on paper. When no invoice is chosen nothing is printed and the result is still
// true.
bool pruvodky(Kh& kh, Staging& staging, Selection selection) {
    RoutingSheets sheets(kh);
    Faktura invoice(kh, staging.mode().file);
    for (const Row& row : staging.rows()) {
        if (!chosen(row, selection))
            continue;
        // One Faktura is loaded anew for each row, so the check and the sheet both work on the
        // invoice read last.
        invoice.nacti(row[ID]);
        if (!invoice.zkontroluj())
            return kh.refuse(Staging::failure(invoice.row, invoice.kontrola_chyba));
        sheets.pruvodka(invoice);
    }
    if (!sheets.is_empty())
        sheets.print();
    return true;
}

MemoryRows register_rows(Kh& kh, const Staging& staging, Selection selection) {
    MemoryRows rows(OVERENI::columns);
    for (const Row& staged : staging.rows())
        if (chosen(staged, selection))
            rows.append(rows.blank().copy_from(staged));
    return ask_register(kh, rows);
}

void print_register(Kh& kh, const RowSet& rows, const QString& description) {
    tiskw(kh, PrintJob("rovereni", rows).value("tx_popis", kh.tx(description)));
}

void overeni_platcu(Kh& kh, Staging& staging, Selection selection) {
    staging.ocisluj();
    print_register(kh, register_rows(kh, staging, selection));
}

// Works in two passes around a single request: the first collects the VAT ids, the second reads
// the answers. Every given row comes back in its original order, also when it could not be asked
// about.
MemoryRows ask_register(Kh& kh, const MemoryRows& rows) {
    OvereniDic check(kh);
    check.ulozit_xml = true;
    MemoryRows asked(OVERENI::columns);
    rows.scan([&](const Row& given) {
        Row row = given;
        const BankAccount account = rozloz_ucet(row[OVERENI::UCTFA]);
        const QString id = row[OVERENI::DIC].trimmed();
        // "CZ12345678" gives "12345678", cut to the ten characters that DIC1 holds. An id without
        // the prefix gives an empty text, is not sent, and its row returns unmarked.
        const QString bare = id.startsWith("CZ") ? id.mid(2).trimmed().left(10) : QString();
        if (!bare.isEmpty())
            check.pridej_dic(bare);
        asked.append(row.set(OVERENI::DIC1, bare)
                         .set(OVERENI::XPREDC, account.predcis)
                         .set(OVERENI::XUCET, account.ucet)
                         .set(OVERENI::XBANKA, account.banka));
    });
    // Must stand between the passes: all ids have to be added before it, and find has answers only
    // after it.
    check.overit();
    MemoryRows answered(OVERENI::columns);
    for (Row row : asked.rows()) {
        const VatPayer* payer = row[OVERENI::DIC1].isEmpty() ? nullptr : check.find(row[OVERENI::DIC1]);
        // A payer found with neither status leaves OVERENO unset, so the print can tell no answer
        // from a good one.
        if (payer && (payer->is_reliable() || payer->is_unreliable()))
            row.set(OVERENI::OVERENO, true).set(OVERENI::NESPOLEH, payer->is_unreliable());
        // Judged apart from reliability; an account whose main number came out as 0 is never
        // accepted.
        if (payer)
            row.set(OVERENI::UCET_OK, row[OVERENI::XUCET] != 0 && payer->over_ucet(row[OVERENI::UCTFA]));
        answered.append(row);
    }
    return answered;
}

}

// The carry-over of the documents that belong to the new year, and of the invoices still open, with their postings.

#include "dictionary/doklfr.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "dictionary/pdp_zaz.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/journal_rules.h"
#include "frame/kh.h"
#include "yeartransition/transition_run.h"

#include <set>

namespace vorn {
namespace {

int period_of(const Date& date) {
    return date.is_empty() ? 0 : date.year() * 100 + date.month();
}

/// Opens a step's old and new table; either that cannot be opened ends the run.
std::pair<Table&, Table&> open_pair(TransitionRun& run, const TableDeclaration& table) {
    run.kh.session().close_all();
    Table& novy = run.open_new(table);
    return {run.open_old(table), novy};
}

/// Runs a step's work on a table; what cannot be read or written there ends the run, naming it. So does an old
/// operation whose sides differ: it is not carried into the new year.
void at_table(const TableDeclaration& table, const std::function<void()>& work) {
    try {
        work();
    } catch (const TransitionStop&) {
        throw;
    } catch (const Error& error) {
        stop_at(table, error);
    } catch (const JournalRuleBroken& broken) {
        stop_at(table, broken);
    }
}

/// The carried rows first, then the new installation's own, as fresh rows of the new table.
void store(Table& novy, std::vector<Row> carried, const std::vector<Row>& own) {
    for (const Row& row : own)
        carried.push_back(novy.blank().copy_from(row));
    novy.replace_rows(carried);
}

/// The operations of carried journal rows, so that every row of the new journal still has its own.
void carry_operations(TransitionRun& run, const std::set<QString>& identities) {
    if (identities.empty() || !run.old_exists(OPERACE::table))
        return;
    auto [stary, novy] = open_pair(run, OPERACE::table);
    at_table(OPERACE::table, [&] {
        std::set<QString> missing = identities;
        novy.scan([&](const Row& row) { missing.erase(row[OPERACE::ID]); });
        if (missing.empty())
            return;
        Transaction transaction(run.kh.session());
        stary.scan([&](const Row& row) {
            if (missing.erase(row[OPERACE::ID]))
                novy.append(run.carried(novy, row));
        });
        transaction.commit();
    });
}

/// Carries the journal rows of a step's documents of the new year and names their documents again.
void carry_journal(TransitionRun& run, QChar document_type, const QString& count_text) {
    auto [stary, novy] = open_pair(run, HLAKNIF::table);
    int poc_chyb = 0;
    std::vector<Row> carried;
    std::set<QString> operations;
    at_table(HLAKNIF::table, [&] {
        stary.scan([&](const Row& old) {
            if (old[HLAKNIF::OBDOBI] < run.choice.nobdobi || !old[HLAKNIF::DTYP].startsWith(document_type))
                return;
            // What paired a cash document with an invoice stays behind: the pairing is made again in the new year.
            if (document_type == 'P' && old[HLAKNIF::STYP].startsWith('F'))
                return;
            Row row = run.carried(novy, old);
            if (row[HLAKNIF::DID].trimmed().isEmpty()) {
                const auto key = journal_key(old);
                const auto found = key ? run.kodyp.find(*key) : run.kodyp.end();
                if (found != run.kodyp.end())
                    row.set(HLAKNIF::DID, found->second);
                else
                    ++poc_chyb;
            }
            if (!row[HLAKNIF::ID_OPERACE].trimmed().isEmpty())
                operations.insert(row[HLAKNIF::ID_OPERACE]);
            carried.push_back(row);
        });
        store(novy, std::move(carried), novy.rows());
    });
    carry_operations(run, operations);
    run.kh.session().close_all();
    run.kh.inform(count_text + QString::number(poc_chyb).rightJustified(5) + ".");
}

bool is_carried_invoice(const Row& invoice, int nobdobi) {
    const bool open = !invoice[FAKTURY::ZRUFA] && invoice[FAKTURY::ZBYFA] != 0;
    const bool of_new_year = invoice[FAKTURY::OBDFA] >= nobdobi;
    const bool in_new_return = invoice[FAKTURY::DDPRIZ] >= 1 && invoice[FAKTURY::DDOBDFA] >= nobdobi;
    const bool unconfirmed_credit_note =
        invoice[FAKTURY::SMEFA] == "O" && invoice[FAKTURY::CASFA] < 0 && invoice[FAKTURY::DOBROPIS] == 1;
    return open || of_new_year || in_new_return || unconfirmed_credit_note;
}

/// The new installation's issued documents, and those of the old one from a period on; in the newer layout also their
/// item lines and invoice lines.
void carry_issued_documents(TransitionRun& run) {
    Kh& kh = run.kh;
    kh.session().close_all();
    const bool items_apart = run.old_exists(OPISY_ZB::table);
    const int from = items_apart ? run.choice.nobdobi - 100 : run.choice.nobdobi;
    const auto carried_documents = [&](Table& novy, Table& stary) {
        std::vector<Row> rows;
        stary.scan([&](const Row& old) {
            if (period_of(old[OPISY::ODATPL]) >= from)
                rows.push_back(run.carried(novy, old));
        });
        return rows;
    };
    if (!run.old_exists(OPISY::table))
        return;
    if (!items_apart) {
        auto [stary, novy] = open_pair(run, OPISY::table);
        at_table(OPISY::table, [&] { store(novy, carried_documents(novy, stary), novy.rows()); });
        kh.session().close_all();
        return;
    }
    const TableDeclaration* declarations[3] = {&OPISY::table, &OPISY_ZB::table, &OPISY_FA::table};
    if (!run.old_exists(OPISY_FA::table))
        return;
    Table* tables[6] = {};
    for (int table = 0; table < 3; ++table) {
        tables[table] = &run.open_new(*declarations[table], true, QString("NOVY%1").arg(table));
        tables[table + 3] = &run.open_old(*declarations[table], QString("STARY%1").arg(table));
    }
    std::set<QString> documents;
    at_table(OPISY::table, [&] {
        store(*tables[0], carried_documents(*tables[0], *tables[3]), tables[0]->rows());
        tables[0]->scan([&](const Row& row) { documents.insert(row[OPISY::ID]); });
    });
    for (int table = 1; table < 3; ++table)
        at_table(*declarations[table], [&] {
            std::vector<Row> lines;
            tables[table + 3]->scan([&](const Row& old) {
                if (documents.contains(old.value("ID_FA").to_text()))
                    lines.push_back(run.carried(*tables[table], old));
            });
            store(*tables[table], std::move(lines), tables[table]->rows());
        });
    kh.session().close_all();
}

}

void carry_cash(TransitionRun& run) {
    run.kh.notice("POKLADNA");
    auto [stary, novy] = open_pair(run, POKLADNA::table);
    at_table(POKLADNA::table, [&] {
        if (stary.first([](const Row& row) { return !row[POKLADNA::ZRUPO] && !row[POKLADNA::STAPO]; }))
            run.kh.stop("V pokladně jsou nazaúčtované platby a neproběhla záverka !");
        const int nobdobi = run.choice.nobdobi;
        std::vector<Row> carried;
        stary.scan([&](const Row& old) {
            if (old[POKLADNA::OBDPO] < nobdobi)
                return;
            Row row = run.carried(novy, old);
            if (row[POKLADNA::ID].trimmed().isEmpty())
                row.set(POKLADNA::ID, run.kh.new_id(IdKind::Cash));
            run.kodyp[cash_key(row)] = row[POKLADNA::ID];
            // A payment of an invoice comes back whole, to be paired again in the new year.
            if (row[POKLADNA::TYPPO] == "F")
                row.set(POKLADNA::ZBYPO, row[POKLADNA::CASPOP] - row[POKLADNA::CASPOV])
                    .set(POKLADNA::ZBYPOM, row[POKLADNA::CASPOPM] - row[POKLADNA::CASPOVM])
                    .set(POKLADNA::ZRUPO, false);
            carried.push_back(row);
        });
        store(novy, std::move(carried), novy.rows([&](const Row& own) { return own[POKLADNA::OBDPO] >= nobdobi; }));
    });
    carry_journal(run, 'P', "Počet chyb při doplnění ID v zaúčtování v pokladně ");
}

void carry_bank(TransitionRun& run) {
    run.kh.notice("BANKA");
    auto [stary, novy] = open_pair(run, PLATBY::table);
    at_table(PLATBY::table, [&] {
        const int nobdobi = run.choice.nobdobi;
        std::vector<Row> carried;
        stary.scan([&](const Row& old) {
            if (old[PLATBY::OBDPL] < nobdobi)
                return;
            Row row = run.carried(novy, old);
            if (row[PLATBY::ID].trimmed().isEmpty())
                row.set(PLATBY::ID, run.kh.new_id(IdKind::Bank));
            // Its postings stay in the old year: the whole item is open for posting again.
            row.set(PLATBY::ZBYPL, row[PLATBY::CASPL])
                .set(PLATBY::ZBYPLM, row[PLATBY::CASPLM])
                .set(PLATBY::ZRUPL, false);
            carried.push_back(row);
        });
        store(novy, std::move(carried), novy.rows([&](const Row& own) { return own[PLATBY::OBDPL] >= nobdobi; }));
    });
    run.kh.session().close_all();
}

void carry_invoices(TransitionRun& run) {
    run.kh.notice("FAKTURY");
    auto [stary, novy] = open_pair(run, FAKTURY::table);
    const int nobdobi = run.choice.nobdobi;
    at_table(FAKTURY::table, [&] {
        if (stary.first([&](const Row& row) { return row[FAKTURY::OBDFA] < nobdobi && !row[FAKTURY::ZUCFA]; }))
            run.kh.stop("Ve fakturách jsou nezaúčtované faktury !");
        std::vector<Row> carried;
        stary.scan([&](const Row& old) {
            if (!is_carried_invoice(old, nobdobi))
                return;
            Row row = run.carried(novy, old);
            if (row[FAKTURY::OBDFA] >= nobdobi)
                row.set(FAKTURY::ZBYFA, row[FAKTURY::CASFA])
                    .set(FAKTURY::ZBYFAM, row[FAKTURY::CASMFA])
                    .set(FAKTURY::ZRUFA, false);
            else
                row.set(FAKTURY::ZUCFA, true)
                    .set(FAKTURY::ZBYFAR, row[FAKTURY::ZBYFA])
                    .set(FAKTURY::ZBYFARM, row[FAKTURY::ZBYFAM]);
            if (row[FAKTURY::ID].trimmed().isEmpty())
                row.set(FAKTURY::ID,
                        run.kh.new_id(row[FAKTURY::SMEFA] == "D" ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice));
            run.kodyp[invoice_key(row)] = row[FAKTURY::ID];
            carried.push_back(row);
        });
        store(novy, std::move(carried), novy.rows([&](const Row& own) { return own[FAKTURY::OBDFA] >= nobdobi; }));
    });
    carry_journal(run, 'F', "Počet chyb při doplnění ID v zaúčtování ve fakturách ");
    for (const TableDeclaration* staging :
         {&FAKTURYR::table, &DOKLFR::table, &PDP_FR::table, &FAKTURYD::table, &DOKLFD::table, &PDP_FD::table,
          &FAKTURYN::table, &DOKLFN::table, &PDP_FN::table})
        run.xappe(*staging);
    carry_issued_documents(run);
    run.kh.session().close_all();
}

}

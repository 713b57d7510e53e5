/*
 * Carries staged invoices and their posting lines between installations as two tables, joined by
 * KODFA on the invoice and KODDO on the line. Both directions load the pair into memory and recode
 * it there before anything is written. Reading appends only after both files have been loaded,
 * then completes and renumbers the whole staging list.
 */
#include "invoices/transfer_files.h"

#include "dictionary/doklfr.h"
#include "dictionary/fakturyr.h"
#include "frame/kh.h"
#include "invoices/staging.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/memory_rows.h"

#include <map>

namespace vorn {
namespace {

struct Pair {
    std::vector<Row> invoices;
    std::vector<Row> lines;
};

/// Gives every invoice a new identity and link code, and its lines the new code; lines of no invoice are dropped.
void give_fresh_codes(Kh& kh, Pair& pair, const Table& staged) {
    // Maps each old link code to its new one. Both sides are trimmed, so "A1 " on an invoice still
    // meets "A1" on its line. If two invoices share an old code, emplace keeps the first and the
    // lines follow that one.
    std::map<QString, QString> codes;
    for (Row& invoice : pair.invoices) {
        const QString code = kh.unique_name();
        codes.emplace(invoice[FAKTURYR::KODFA].trimmed(), code);
        invoice.set(FAKTURYR::ID, kh.new_id(IdKind::Staged, staged)).set(FAKTURYR::KODFA, code);
    }
    std::erase_if(pair.lines, [&](Row& line) {
        const auto found = codes.find(line[DOKLFR::KODDO].trimmed());
        if (found == codes.end())
            return true;
        line.set(DOKLFR::KODDO, found->second);
        return false;
    });
}

}

void write_transfer_files(Kh& kh, const StagingMode& mode) {
    const auto folder = kh.prompts().choose_folder(kh.tx("Vyberte složku pro export:"));
    if (!folder)
        return;
    kh.notice(kh.tx("Připravuji data pro přenos"));
    const Table& staged = kh.table(mode.file.invoices);
    const Table& lines = kh.table(mode.file.lines);
    // The new codes are given to these rows in memory, not to the stored tables.
    Pair pair{staged.rows(), lines.rows()};
    give_fresh_codes(kh, pair, staged);

    const QString invoices_path = Paths::join_path(*folder, mode.transfer_files[0]);
    const QString lines_path = Paths::join_path(*folder, mode.transfer_files[1]);
    kh.notice(invoices_path);
    create_table(invoices_path, MemoryRows(staged.schema(), pair.invoices));
    kh.notice(lines_path);
    create_table(lines_path, MemoryRows(lines.schema(), pair.lines));
    kh.notice({});
}

void read_transfer_files(Kh& kh, Staging& staging) {
    const StagingMode& mode = staging.mode();
    // Gives the pair only when both files were read to the end; on any failure the user is told
    // and the rows gathered so far are discarded.
    const auto read_pair = [&](const QString& folder) -> std::optional<Pair> {
        const QString invoices_path = kh.paths().resolve(folder, mode.transfer_files[0]);
        const QString lines_path = kh.paths().resolve(folder, mode.transfer_files[1]);
        if (!kh.paths().file_exists(invoices_path) || !kh.paths().file_exists(lines_path)) {
            kh.stop(kh.tx("Na zvolené cestě jsem nenašel požadované soubory."));
            return std::nullopt;
        }
        kh.notice(kh.tx("Připravuji data "));
        Pair pair;
        // The link field serves twice: its presence is the test of the file's structure, and its
        // name picks the staging table whose blank row shapes the records.
        for (const auto& [path, rows, link] : {std::tuple{invoices_path, &pair.invoices, QString("KODFA")},
                                               std::tuple{lines_path, &pair.lines, QString("KODDO")}}) {
            // Our own staging table is opened outside the reading: a fault there is no unreadable file.
            const Table& target = kh.table(link == "KODFA" ? mode.file.invoices : mode.file.lines);
            try {
                const auto table = kh.session().open_file(path, {.read_only = true});
                if (!table->has_field(link)) {
                    kh.stop(kh.tx("Soubor nemá potřebnou strukturu:") + "\n" + path);
                    return std::nullopt;
                }
                // Copying into a blank of our own table gives the row our columns, whatever others
                // the file has.
                table->scan([&](const Row& row) { rows->push_back(target.blank().copy_from(row)); });
            } catch (const Error&) {
                kh.stop(kh.tx("Soubor nelze přečíst:") + "\n" + path);
                return std::nullopt;
            }
        }
        return pair;
    };

    if (const auto folder = kh.prompts().choose_folder(kh.tx("Vyberte složku pro import:"))) {
        if (auto pair = read_pair(*folder)) {
            Table& staged = staging.invoices();
            Table& lines = kh.table(mode.file.lines);
            // Has to come before the append: the codes in the files may already be in the staging
            // set, for instance when the same pair is read twice.
            give_fresh_codes(kh, *pair, staged);
            // One transaction covers both tables, so that invoices are not stored without their
            // lines.
            Transaction transaction(kh.session());
            for (const Row& invoice : pair->invoices)
                staged.append(invoice);
            for (const Row& line : pair->lines)
                lines.append(line);
            transaction.commit();
        }
    }
    kh.notice({});
    // Runs also after a cancelled choice or a failed reading, as it concerns the whole list.
    // Completing comes first because it can move an invoice to another period, on which its number
    // depends.
    staging.complete_read_invoices();
    staging.ocisluj();
}

}

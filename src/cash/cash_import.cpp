/*
 * Brings cash documents from foreign DBF files into the cash table and offers to pair them with
 * open invoices. import_cash holds the posting locks while one of two importers reads its files
 * into memory, picks one desk, locks its record and asks the user. Each then copies its new
 * documents in one transaction, posts what it can and carries the desk's balance and next number
 * in one Row written back at the end. The exchange route works out what is new from document
 * numbers, the DALK route from a mark in the source file that is set after the commit.
 */
#include "cash/cash_import.h"

#include "cash/exchange_settings.h"
#include "cash/foreign_table.h"
#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "ledger/automatic_pairing.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/picture.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/transaction.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"

#include <QFileInfo>

#include <map>

namespace vorn {
namespace {

using namespace POKLADNA;

constexpr auto operation_text = "Zaúčtování pokladny";
constexpr auto dalk_cash_file = "POKLADNA.DBF";
constexpr auto dalk_kinds_file = "POKLD.DBF";

QString period_text(int period) {
    return format(period, "9999/99");
}

// Periods are compared without their century, since a file may carry either form: 201403 and 1403
// both give 1403.
int yymm(int period) {
    return period % 10000;
}

Value field(const Row& row, const QString& name) {
    return foreign_value(row, name);
}

// A missing column and one of another type both count as absent, which is how read_files tells one
// file layout from another.
bool has_field_of_type(const Row& row, const QString& name, FieldType type) {
    const int index = row.schema()->index_of(name);
    return index >= 0 && row.schema()->columns()[index].type == type;
}

bool has_field_of_type(const RowSet& file, const QString& name, FieldType type) {
    return has_field_of_type(file.blank(), name, type);
}

/// A new cash document with every field that the foreign row has under the same name and of the same kind.
Row copied_document(Kh& kh, const Row& foreign) {
    // Columns are matched by name and value type, not by position. What finds no match keeps the
    // value of the blank row, and foreign columns unknown here are dropped. A matching ID is
    // copied like any other field, so the callers have to set a new one afterwards.
    Row document = kh.table(POKLADNA::table).blank();
    const auto& ours = document.schema()->columns();
    const auto& theirs = foreign.schema()->columns();
    for (int column = 0; column < int(ours.size()); ++column) {
        const int found = foreign.schema()->index_of(ours[column].name);
        if (found >= 0 && value_type(theirs[found].type) == value_type(ours[column].type))
            document.set_value(column, foreign.value(found));
    }
    return document;
}

/// The desk moves on to the balance after the document and, unless it was numbered by hand below, past its number.
/// Parts of a split document move neither: their head did.
void move_desk_on(Row& desk, const Row& document) {
    if (!document[IDH].isEmpty())
        return;
    // The balance is computed from the document's own opening amount, not from what the desk held:
    // 1000 before, 250 received and 0 spent leave 1250. The last head document imported therefore
    // decides the final balance.
    desk.set(POKL::ZUSTPO, document[CASPOZ] + document[CASPOP] - document[CASPOV])
        .set(POKL::ZUSTMPO, document[CASPOZM] + document[CASPOPM] - document[CASPOVM]);
    // CISPOV counts expenses at a desk with two series; with one series, receipts and expenses
    // both advance CISPOP. Document 17 makes the next number 18.
    const bool expense_series = !desk[POKL::CISPO] && !is_cash_receipt(document);
    desk.set(expense_series ? POKL::CISPOV : POKL::CISPOP, int(document[CVUPO] + 1));
}

/// An imported operation is dated with the document's date and posted into the document's period.
Operation imported_operation(Kh& kh, const Row& document) {
    Operation operation = new_operation(kh, document, operation_text, document[OBDPO]);
    operation.dat = document[DATPO];
    return operation;
}

void report_count(Kh& kh, int count) {
    if (count == 0)
        kh.stop("Nebyly nahrány žádné nové pohyby.");
    else
        kh.inform("Bylo nahráno " + QString::number(count) + " nových pohybů.");
}

/// Gives an imported file the extension "BAK", replacing an older copy; a file that cannot be copied stays.
void rename_to_bak(const QString& path) {
    // The last three characters are replaced, so the path has to end in a three-letter extension:
    // PO_01_1403.DBF becomes PO_01_1403.BAK.
    const QString target = path.left(path.size() - 3) + "BAK";
    try {
        // Copying comes first: if it throws, the removal is not reached and the source remains.
        // The error is swallowed because the documents have been saved by now and the import still
        // counts as done.
        copy_file(path, target);
        remove_file(path);
    } catch (const FileError&) {
    }
}

/// The documents of one desk in an exchange pair of another installation.
class ExchangeImport {
public:
    // The journal file's name is derived from the cash file's: the first two characters give way
    // to PD and the result is cut to 20 characters, so PO_01_1403.DBF leads to PD_01_1403.DBF.
    ExchangeImport(Kh& kh, const PostingLocks& locks, const QString& folder, const QString& name)
        : kh_(kh), locks_(locks), cash_path_(kh.paths().resolve(folder + name)),
          journal_path_(kh.paths().resolve(folder + ("PD" + name.mid(2)).left(20))) {}

    void run(bool rename) {
        if (!QFileInfo::exists(cash_path_) || !QFileInfo::exists(journal_path_)) {
            kh_.stop("Nenašel jsem oba importované soubory");
            return;
        }
        if (!read_files())
            return;
        // Zero and no value differ here: an import that found nothing new still renames the files
        // and reports it, while one that was refused or failed leaves them in place, having
        // already told the user why.
        const std::optional<int> count = import();
        if (rename && count) {
            rename_to_bak(cash_path_);
            rename_to_bak(journal_path_);
        }
        if (count)
            report_count(kh_, *count);
    }

private:
    /// Both files whole into memory, so that a damaged one is found before anything is written.
    bool read_files() {
        // The first opening serves to look at the columns; only then is it known which code page
        // the texts need. The rows are read from the second handle, which is the same one when
        // NAZ2PO is there.
        const auto cash = open_foreign(kh_, cash_path_, {.read_only = true});
        if (!cash)
            return false;
        // The old character-mode program wrote its texts in code page 852, and had no second text.
        old_layout_ = !has_field_of_type(*cash, "NAZ2PO", FieldType::Text);
        const auto reopened =
            old_layout_ ? open_foreign(kh_, cash_path_, {.read_only = true, .code_page = CodePage::Dos852}) : cash;
        const auto journal = reopened ? open_foreign(kh_, journal_path_, {.read_only = true}) : nullptr;
        if (!journal)
            return false;
        try {
            documents_ = foreign_rows(*reopened);
            lines_ = foreign_rows(*journal);
        } catch (const Error& error) {
            kh_.stop(error.message());
            return false;
        }
        // Identities are used only when both files carry them, since a line's DID is compared with
        // a document's ID. Otherwise post falls back on type, desk and number.
        has_ids_ =
            has_field_of_type(*reopened, "ID", FieldType::Text) && has_field_of_type(*journal, "DID", FieldType::Text);
        return true;
    }

    /// The number of documents imported; none when the import ended with a message before writing.
    std::optional<int> import() {
        if (documents_.empty())
            return 0;
        // The first record settles desk and period for the whole import; store later passes over
        // records of another desk.
        const QString desk_code = field(documents_.front(), "OZNPO").to_text();
        int period = field(documents_.front(), "OBDPO").to_int();
        // A four-digit period gets its century: 1403 becomes 201403.
        if (period < 200000)
            period = 200000 + period % 10000;
        Table& cash = kh_.table(POKLADNA::table);
        // Documents already present for this desk and period are not an error: with the user's
        // consent the import goes on behind them, and the flag tells Continuation to look for the
        // point where they end.
        const bool continues = cash.first([&](const Row& document) {
                                       return document[OZNPO] == desk_code && yymm(document[OBDPO]) == yymm(period);
                                   })
                                   .has_value();
        if (continues && !kh_.ask("V pokladně " + desk_code + " za období " + period_text(period) +
                                  " jsou již zaúčtované pohyby.\n\nNahrát další platby ?")) {
            kh_.inform("Pokladna nebyla nahrána.");
            return std::nullopt;
        }
        if (yymm(kh_.dod()[DOD::DOBDP]) != yymm(period)) {
            kh_.stop("Období pokladny (" + period_text(period) + ") není v souladu s aktuálním obdobím.");
            return std::nullopt;
        }
        Table& desks = kh_.table(POKL::table);
        const auto desk = desks.find(POKL::DRUPO, desk_code);
        if (!desk) {
            kh_.stop("Pokladna " + desk_code + " neexistuje.");
            return std::nullopt;
        }
        // Held until this function returns, so that no other user changes the balance and the
        // numbers between the moment store reads them and the moment it writes them back.
        const Lock desk_lock = desks.lock_record(desk->number());
        if (!desk_lock) {
            kh_.stop("S pokladnou " + desk_code + " pracuje jiný uživatel.");
            return std::nullopt;
        }
        if (!kh_.ask("Přejete si nahrát pokladnu " + desk_code + " za období " + period_text(period))) {
            kh_.stop("Pokladna nemohla být nahrána.");
            return std::nullopt;
        }
        try {
            // A FileError thrown in store ends in a message and no count, so run leaves the files
            // under their names.
            return store(*desk, continues);
        } catch (const FileError& error) {
            kh_.stop(error.message());
            return std::nullopt;
        }
    }

    /// Whether a record of the file still lies behind what the desk has. With one series the desk's last document
    /// decides by its number; with two series each direction continues after the last number of its own, so that a new
    /// expense that comes before the first new receipt is not lost.
    class Continuation {
    public:
        // Without earlier documents last_ stays empty, and skips then lets every record pass.
        Continuation(Kh& kh, const Row& desk, bool continues) : one_series_(desk[POKL::CISPO]) {
            if (!continues)
                return;
            kh.table(POKLADNA::table).scan([&](const Row& document) {
                if (document[OZNPO] != desk[POKL::DRUPO] || !document[IDH].isEmpty())
                    return;
                const bool receipt = one_series_ || is_cash_receipt(document);
                // Each match overwrites the one before, so the number kept is that of the last
                // document in scan order, not the highest. With one series everything is kept
                // under true.
                last_[receipt] = document[CVUPO];
            });
        }

        // Has to be called in file order, because it changes state: a series stays open until a
        // record gets past what the desk has, then it is closed and its later records are taken
        // whatever their number. With one series and 17 as the last number, 16 and 17 are skipped,
        // and 18 is taken and closes it.
        bool skips(const Row& record) {
            const bool receipt = field(record, "CASPOP").to_decimal() != 0;
            const bool expense = field(record, "CASPOV").to_decimal() != 0;
            // With two series, a record with neither amount belongs to no direction; it is skipped
            // as long as one of the two is still open.
            if (!one_series_ && !receipt && !expense)
                return last_[true].has_value() || last_[false].has_value();
            std::optional<qint64>& last = last_[one_series_ || receipt];
            if (!last)
                return false;
            const qint64 number = field(record, "CVUPO").to_int64();
            if (number < *last || (one_series_ && number == *last))
                return true;
            // An equal number gets this far only with two series: the record is then taken for the
            // desk's own last document, so it is skipped but closes its direction. If expenses end
            // at 5, expense 5 is skipped and the next expense is taken.
            const bool equal = number == *last;
            last.reset();
            return equal;
        }

    private:
        bool one_series_;
        /// The last number of expenses and of receipts (or of the one series) while the continuation is open.
        std::map<bool, std::optional<qint64>> last_;
    };

    int store(const Row& stored_desk, bool continues) {
        Continuation continuation(kh_, stored_desk, continues);
        const QString desk_code = stored_desk[POKL::DRUPO];
        // A part of a split document comes only with its head, and names the head by its new identity.
        std::map<QString, QString> new_heads;
        int count = 0;
        Transaction transaction(kh_.session());
        Table& cash = kh_.table(POKLADNA::table);
        Table& desks = kh_.table(POKL::table);
        // Read again under the lock, since the row passed in was found before the lock was taken
        // and its balance may have moved.
        Row desk = desks.read(stored_desk.number());
        for (const Row& record : documents_) {
            if (field(record, "OZNPO").to_text() != desk_code)
                continue;
            // A part is taken only after its head, so the head must come earlier in the file, and
            // the parts of a skipped head are skipped with it. Parts do not go through the
            // continuation, which keeps its state by the numbers of head documents.
            const QString head = field(record, "IDH").to_text();
            if (!head.isEmpty() && !new_heads.contains(head))
                continue;
            if (head.isEmpty() && continuation.skips(record))
                continue;
            const Row document = imported(record, desk, head.isEmpty() ? QString() : new_heads[head]);
            cash.append(document);
            if (const QString old_id = field(record, "ID").to_text(); !old_id.isEmpty() && head.isEmpty())
                new_heads[old_id] = document[ID];
            // A remainder of zero means that the sender had settled the document, so its journal
            // lines are taken over; a document with a remainder is stored unposted.
            if (document[ZBYPO] == 0)
                post(record, document);
            move_desk_on(desk, document);
            announce_after(kh_, transaction, document[ID]);
            ++count;
        }
        // Written once, after the loop, with the state left by the last head document; until here
        // move_desk_on changed just the row in memory.
        desks.update(desk);
        transaction.commit();
        return count;
    }

    // Rebuilds a document under this firm's identity: a new ID, the head's new ID for a part, and
    // the receiving desk's account in ANUPO in place of the sender's.
    Row imported(const Row& record, const Row& desk, const QString& head) {
        Table& cash = kh_.table(POKLADNA::table);
        Row document = copied_document(kh_, record);
        document.set(ID, kh_.new_id(IdKind::Cash, cash)).set(IDH, head);
        if (document[OBDPO] < 200000)
            document.set(OBDPO, 200000 + document[OBDPO] % 10000);
        // ZBYPO comes from the sender and decides the state: at zero the document is marked
        // settled and typed as a write-off, otherwise it stays open with its remainder.
        const bool settled = document[ZBYPO] == 0;
        document.set(ZRUPO, settled).set(STAPO, false).set(ANUPO, desk[POKL::UCTPO]).set(FAKPO, 0);
        if (settled)
            document.set(DRFPO, document_type::write_off);
        // For a document in crowns the currency amounts mirror the crown amounts at rate 1, so
        // that code reading either set finds the same figures.
        if (!document[CIZMPO])
            document.set(CASPOZM, document[CASPOZ])
                .set(CASPOPM, document[CASPOP])
                .set(CASPOVM, document[CASPOV])
                .set(KURSPO, 1)
                .set(MENAPO, crown_currency);
        return document;
    }

    /// The journal lines that the sender wrote for a document it had posted in full, under the receiving firm's rules.
    void post(const Row& record, const Row& document) {
        Hlaknif journal(kh_, locks_, imported_operation(kh_, document));
        const QString old_id = field(record, "ID").to_text();
        // A document without an ID is matched by type, desk and number instead: receipt 17 of desk
        // 01 takes the lines with DTYP PP, DDRUH 01 and DINTCIS 17. The type is needed because
        // with two series a receipt and an expense can share a number.
        const bool by_identity = has_ids_ && !old_id.isEmpty();
        const QString old_type = field(record, "CASPOP").to_decimal() != 0 ? "PP" : "PV";
        for (const Row& line : lines_) {
            const bool belongs = by_identity ? field(line, "DID").to_text() == old_id
                                             : field(line, "DTYP").to_text() == old_type &&
                                                   field(line, "DDRUH").to_text() == document[OZNPO] &&
                                                   field(line, "DINTCIS").to_int64() == document[CVUPO];
            if (belongs)
                journal.uloz({field(line, "UCET").to_int(), field(line, "STR").to_int(), field(line, "ZAK").to_text()},
                             field(line, "MD").to_decimal(), field(line, "DAL").to_decimal(),
                             field(line, "SPARZN").to_text());
        }
    }

    Kh& kh_;
    const PostingLocks& locks_;
    QString cash_path_;
    QString journal_path_;
    bool old_layout_ = false;
    // Set by read_files; post uses it to choose between matching by identity and matching by type,
    // desk and number.
    bool has_ids_ = true;
    std::vector<Row> documents_;
    std::vector<Row> lines_;
};

/// The new cash documents of the DALK program, each taken once: its file is marked after the import is saved.
class DalkImport {
public:
    DalkImport(Kh& kh, const PostingLocks& locks, const QString& folder) : kh_(kh), locks_(locks), folder_(folder) {}

    void run() {
        const auto cash_path = kh_.paths().find(folder_ + dalk_cash_file);
        const auto kinds_path = kh_.paths().find(folder_ + dalk_kinds_file);
        if (!cash_path || !kinds_path) {
            kh_.stop("Nenašel jsem soubor pokladny");
            return;
        }
        // Opened without read_only, unlike the kinds file, because mark_taken writes into it at
        // the end; file_ keeps it open until then.
        file_ = open_foreign(kh_, *cash_path, {});
        const auto kinds = file_ ? open_foreign(kh_, *kinds_path, {.read_only = true}) : nullptr;
        if (!kinds || !has_fields(*file_, {"EXPORT", "DRUHP", "STRDALK", "ZBYPOM"}) ||
            !has_fields(*kinds, {"OZN", "UCET", "DDD"}))
            return;
        try {
            documents_ = foreign_rows(*file_);
            // If a kind is listed twice, the first row counts, as try_emplace leaves an existing
            // key alone. Codes are trimmed here and in post, so padding does not matter.
            for (const Row& kind : foreign_rows(*kinds))
                kinds_.try_emplace(field(kind, "OZN").to_text().trimmed(), kind);
            import();
        } catch (const FileError& error) {
            kh_.stop(error.message());
        }
    }

private:
    // Names the first missing column to the user. Checking a blank row up front keeps an import
    // from starting on a file that lacks a column needed later, such as EXPORT for the marks.
    bool has_fields(const Table& file, std::initializer_list<const char*> names) {
        const Row blank = file.blank();
        for (const char* name : names)
            if (!blank.has_field(name))
                return kh_.refuse("Soubor " + kh_.paths().shown_file(file.path()) + " nemá pole " + name + ".");
        return true;
    }

    static bool waiting(const Row& record) { return !field(record, "EXPORT").to_bool(); }

    void import() {
        Table& desks = kh_.table(POKL::table);
        // The first waiting record that has a known desk and is not later than that desk's current
        // period chooses the desk and the limit for this run; waiting records of other desks are
        // left for another import. The pointer leads into documents_, which must not change while
        // it is in use.
        const Row* chosen = nullptr;
        int limit = 0;
        for (const Row& record : documents_) {
            if (!waiting(record))
                continue;
            const QString code = field(record, "OZNPO").to_text();
            if (!desks.find(POKL::DRUPO, code))
                continue;
            const int desk_period = aktualni_obdobi::pokladny(kh_, code);
            if (field(record, "OBDPO").to_int() <= desk_period) {
                chosen = &record;
                limit = desk_period;
                break;
            }
        }
        if (!chosen) {
            kh_.stop("Nenašel jsem žádné nové pohyby v pokladně.");
            return;
        }
        const QString desk_code = field(*chosen, "OZNPO").to_text();
        const qint64 number = field(*chosen, "CVUPO").to_int64();
        // The chosen record stands for the whole batch: if its desk, number and both amounts are
        // already present, nothing is imported. This catches a file whose documents were saved but
        // whose EXPORT marks were not set.
        const bool present = kh_.table(POKLADNA::table)
                                 .first([&](const Row& document) {
                                     return document[OZNPO] == desk_code && document[CVUPO] == number &&
                                            document[CASPOP] == field(*chosen, "CASPOP").to_decimal() &&
                                            document[CASPOV] == field(*chosen, "CASPOV").to_decimal();
                                 })
                                 .has_value();
        if (present) {
            kh_.inform("Data do pokladny " + desk_code + " řádek: " + QString::number(number) +
                       "\njiž byla do pokladny nahrána. Import nelze provést.");
            return;
        }
        const auto desk = desks.find(POKL::DRUPO, desk_code);
        if (!desk) {
            kh_.stop("Pokladna " + desk_code + " neexistuje.");
            return;
        }
        const Lock desk_lock = desks.lock_record(desk->number());
        if (!desk_lock) {
            kh_.stop("S pokladnou " + desk_code + " pracuje jiný uživatel.");
            return;
        }
        if (!kh_.ask("Přejete si nahrát pokladnu " + desk_code + " za období " + period_text(limit))) {
            kh_.stop("Pokladna nemohla být nahrána.");
            return;
        }
        // The transaction is committed when store returns, so marks are set for saved documents
        // only. In the reverse order a failed save could leave records marked that were never
        // stored, and they would not be offered again.
        const std::vector<RecordNumber> taken = store(*desk, limit);
        mark_taken(taken);
        report_count(kh_, int(taken.size()));
    }

    std::vector<RecordNumber> store(const Row& stored_desk, int limit) {
        std::vector<RecordNumber> taken;
        Transaction transaction(kh_.session());
        Table& cash = kh_.table(POKLADNA::table);
        Table& desks = kh_.table(POKL::table);
        Row desk = desks.read(stored_desk.number());
        for (const Row& record : documents_) {
            // With a limit of 201403, waiting records of 201402 and 201403 are taken, and one of
            // 201404 keeps waiting.
            if (!waiting(record) || field(record, "OZNPO").to_text() != desk[POKL::DRUPO] ||
                field(record, "OBDPO").to_int() > limit)
                continue;
            Row document = imported(record, desk);
            // Posting comes before appending, because post may still change the document: DDDPO,
            // the settled flag and the remainders have to be in the row when it is stored.
            post(record, document);
            cash.append(document);
            move_desk_on(desk, document);
            announce_after(kh_, transaction, document[ID]);
            taken.push_back(record.number());
        }
        desks.update(desk);
        transaction.commit();
        return taken;
    }

    Row imported(const Row& record, const Row& desk) {
        Row document = copied_document(kh_, record);
        // The remainder is signed: 500 received gives 500, 300 spent gives -300. It goes into both
        // remainder fields, in place of what the file had there, and post clears it where it can.
        const Decimal rest = document[CASPOP] - document[CASPOV];
        return document.set(ID, kh_.new_id(IdKind::Cash, kh_.table(POKLADNA::table)))
            .set(ZBYPO, rest)
            .set(ZRUPO, false)
            .set(STAPO, false)
            .set(CIZMPO, false)
            .set(ANUPO, desk[POKL::UCTPO])
            .set(FAKPO, 0)
            .set(MENAPO, crown_currency)
            .set(CASPOZM, document[CASPOZ])
            .set(CASPOPM, document[CASPOP])
            .set(CASPOVM, document[CASPOV])
            .set(KURSPO, 1)
            .set(ZBYKPO, 1)
            .set(ZBYPOM, rest)
            .set(POKLADNA::UZIVATEL, kh_.user().uz_cislo);
    }

    /// A universal or tax document of a known kind is posted at once: the desk, a tax document's VAT, and the rest on
    /// the kind's account.
    void post(const Row& record, Row& document) {
        const QString kind_code = field(record, "DRUHP").to_text().trimmed();
        const bool postable =
            document[TYPPO] == payment_type::universal || document[TYPPO] == payment_type::tax_document;
        const auto kind = kinds_.find(kind_code);
        // A document of another type, without a kind or of an unknown kind is still imported; it
        // stays open with its full remainder.
        if (!postable || kind_code.isEmpty() || kind == kinds_.end())
            return;
        const Row desk = *kh_.table(POKL::table).find(POKL::DRUPO, document[OZNPO]);
        const bool tax_document = document[TYPPO] == payment_type::tax_document;
        if (tax_document)
            document.set(DDDPO, field(kind->second, "DDD").to_text());
        Hlaknif journal(kh_, locks_, imported_operation(kh_, document));
        const Assignment own{document[ANUPO], document[STRPO]};
        const Assignment counter{field(kind->second, "UCET").to_int(), field(record, "STRDALK").to_int()};
        const bool receipt = is_cash_receipt(document);
        const Side own_side = receipt ? Side::Md : Side::Dal;
        // The desk's account takes the full amount on its own side and the other lines go
        // opposite. A receipt of 1210 with 210 in DANPO1 puts 1210 on Md and 210 on Dal, which
        // leaves 1000 for the kind's account.
        journal.uloz(own, own_side, receipt ? document[CASPOP] : document[CASPOV]);
        if (tax_document) {
            journal.uloz({desk[receipt ? POKL::UD1POP : POKL::UD1POV], document[STRPO]}, opposite(own_side),
                         document[DANPO1]);
            journal.uloz({desk[receipt ? POKL::UD2POP : POKL::UD2POV], document[STRPO]}, opposite(own_side),
                         document[DANPO2]);
        }
        // This line has to stay last, as rozdil yields what the lines before it leave unbalanced.
        // Its sign is turned for an expense, where the desk stands on Dal.
        journal.uloz(counter, opposite(own_side), receipt ? journal.rozdil() : -journal.rozdil());
        document.set(ZRUPO, true).set(ZBYPO, 0).set(ZBYPOM, 0).set(DRFPO, document_type::write_off);
    }

    /// The one write into the DALK program's file, once the documents are saved.
    void mark_taken(const std::vector<RecordNumber>& taken) {
        for (const RecordNumber number : taken) {
            const Lock lock = file_->lock_record(number);
            // Read anew, so that writing the marks does not put back older values from the copy in
            // documents_.
            Row record = file_->read(number);
            record.set_value("EXPORT", true).set_value("ZRUPO", false).set_value("ZBYPO", 0).set_value("ZBYPOM", 0);
            file_->update(record);
        }
    }

    Kh& kh_;
    const PostingLocks& locks_;
    QString folder_;
    std::shared_ptr<Table> file_;
    std::vector<Row> documents_;
    std::map<QString, Row> kinds_;
};

}

std::vector<ExchangeFile> import_files(Kh& kh, CashImportSource source, const QString& folder) {
    if (source == CashImportSource::Dalk)
        return {{dalk_cash_file, {}}};
    std::vector<ExchangeFile> files;
    for (const QString& path : kh.paths().files(folder_prefix(folder), "PO*.DBF"))
        files.push_back({file_name(path), Date::from_qdate(QFileInfo(path).lastModified().date())});
    return files;
}

bool import_cash(Kh& kh, CashImportSource source, const QString& cash_file) {
    {
        // The block limits these locks to the import: they are released before the question below,
        // so that none is held while the user decides and the pairing can take its own set.
        const PostingLocks locks = zamkni_hkf(kh, {Book::Cash});
        if (!locks)
            return false;
        const CashExchangePaths setting = cash_exchange_paths(kh);
        if (source == CashImportSource::Dalk)
            DalkImport(kh, locks, setting.import_folder).run();
        else
            ExchangeImport(kh, locks, folder_prefix(setting.import_folder), cash_file).run(setting.rename_imported);
    }
    // The offer is made whatever the import brought, since the pairing covers older unposted
    // documents as well.
    if (kh.ask("Zaúčtovat automaticky platby k fakturám?"))
        pair_cash_automatically(kh);
    return true;
}

void pair_cash_automatically(Kh& kh) {
    OpenInvoices invoices(kh);
    const PostingLocks locks = zamkni_hkf(kh, {Book::Cash, Book::Invoices, Book::Pairings});
    if (!locks)
        return;
    // A split document is paired through its parts.
    const std::vector<Row> unposted =
        kh.table(POKLADNA::table).rows([](const Row& document) { return !document[ZRUPO] && !document[HLAV]; });
    Table& desks = kh.table(POKL::table);
    // The loop runs over a list collected beforehand, so the pairing can change the cash table
    // meanwhile.
    for (const Row& document : unposted) {
        kh.notice("Páruji platbu " + document[OZNPO] + QString::number(document[CVUPO]).rightJustified(10) + " z " +
                  document[DATPO].to_text());
        // A document whose desk is not in the desk table is passed over without a message.
        if (desks.find(POKL::DRUPO, document[OZNPO]))
            pair_automatically(kh, locks, invoices, document);
    }
    kh.notice(QString());
    kh.inform("Platby byly spárovány s fakturami.");
}

}

/*
 * Imports the closings of tills from the DBF files of another program as posted cash receipts.
 * TillSettings keeps the folder and the accounts in one row of NASTIMP. TillImport offers dates,
 * shows a preview through nahled, and in import reads the files into TillData, checks the dates
 * against the desk's period, writes the receipts in one transaction and marks the closings only
 * after that. TillData reads and sorts the closings and uses RevenueAccounts to spread the sold
 * goods over accounts.
 */
#include "cash/till_import.h"

#include "cash/desk_import.h"
#include "cash/foreign_table.h"
#include "dictionary/dod.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"
#include "platform/xbase/transaction.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/payment_save.h"
#include "posting/pokladna.h"

#include <map>

namespace vorn {
namespace {

constexpr int till_takings = 5;
constexpr auto settings_name = "POKL. z BRIXELU";
constexpr auto closings_file = "DATA_KAS.DBF";
constexpr auto tills_file = "KASY.DBF";

// March 2024 gives 202403, the form of obdobi, so periods compare as numbers.
int period_of(const Date& day) {
    return day.year() * 100 + day.month();
}

// The scan goes on while the callback returns true, so the first matching row ends it. Empty when
// there is none.
std::optional<Row> settings_row(Kh& kh) {
    std::optional<Row> found;
    kh.table(NASTIMP::table).scan_while([&](const Row& row) {
        if (row[NASTIMP::TYPIMP] == till_takings)
            found = row;
        return !found;
    });
    return found;
}

struct Till {
    int number = 0;
    QString popis;
};

/// One closing of a till to import, with its place in DATA_KAS so that it can be marked afterwards.
struct Closing {
    Row row;
    Till till;
};

/// The tills by their identity.
std::map<QString, Till> tills_of(const Table& tills) {
    std::map<QString, Till> found;
    // try_emplace keeps the first row if an identity occurs twice.
    for (const Row& till : foreign_rows(tills))
        found.try_emplace(foreign_key(till, "ID"), Till{foreign_value(till, "CISLO").to_int(),
                                                        foreign_value(till, "POPIS").to_text().trimmed()});
    return found;
}

void by_date_and_till(std::vector<Closing>& closings) {
    // The sort is stable: closings of one till on one day keep their order in the file, and
    // receipts are written in this order.
    std::ranges::stable_sort(closings, [](const Closing& a, const Closing& b) {
        const Date day_a = foreign_value(a.row, "DATUM").to_date();
        const Date day_b = foreign_value(b.row, "DATUM").to_date();
        return day_a != day_b ? day_a < day_b : a.till.number < b.till.number;
    });
}

/// Where the revenue of the goods goes, by the account and centre of each item, of its group or of its VAT rate.
class RevenueAccounts {
public:
    RevenueAccounts(Kh& kh, const TillSettings& settings, const Table& items, const Table& groups)
        : settings_(settings), dod_(kh.dod()) {
        for (const Row& item : foreign_rows(items))
            items_.try_emplace(foreign_key(item, "ID"), item);
        for (const Row& group : foreign_rows(groups))
            groups_.try_emplace(foreign_key(group, "ID"), group);
    }

    // The account and the centre are looked for separately, the item's own before its group's.
    // With account 10 in the group and 20 in the item the result is 20; if the item has 0, it is
    // 10. A centre may come from the group while the account comes from the item.
    Assignment of(const QString& item_id) const {
        int account = 0;
        int centre = 0;
        const auto item = items_.find(item_id);
        if (item != items_.end()) {
            const auto group = groups_.find(foreign_key(item->second, "ID_SKUP"));
            if (group != groups_.end()) {
                account = foreign_value(group->second, "TRZ_UCT").to_int();
                centre = foreign_value(group->second, "TRZ_STR").to_int();
            }
            if (const int own = foreign_value(item->second, "TRZ_UCT").to_int(); own != 0)
                account = own;
            if (const int own = foreign_value(item->second, "TRZ_STR").to_int(); own != 0)
                centre = own;
            if (account == 0)
                account = by_rate(foreign_value(item->second, "SAZBA_DPH").to_decimal());
        }
        // An unknown item, or a zero left so far, ends in the settings' defaults pw_trz0 and
        // pw_str.
        return {account != 0 ? account : settings_.pw_trz0, centre != 0 ? centre : settings_.pw_str};
    }

private:
    int by_rate(const Decimal& rate) const {
        // Zero is tested first, so that a rate field of DOD that holds zero cannot claim it.
        if (rate == 0)
            return settings_.pw_trz0;
        if (rate == dod_[DOD::DSD2] || rate == dod_[DOD::DSD4] || rate == dod_[DOD::DSD6])
            return settings_.pw_trz2;
        if (rate == dod_[DOD::DSD1] || rate == dod_[DOD::DSD3] || rate == dod_[DOD::DSD5])
            return settings_.pw_trz1;
        // A rate found in none of these six fields of DOD is booked like zero.
        return settings_.pw_trz0;
    }

    // Only a reference: the settings must outlive this object. In import they belong to the
    // TillImport itself.
    const TillSettings& settings_;
    Row dod_;
    std::map<QString, Row> items_;
    std::map<QString, Row> groups_;
};

/// What the till program has for the import: its closings not exported yet up to the day, by date and till, and the
/// goods sold in each. Throws an Error that names a file that is missing or cannot be read.
struct TillData {
    TillData(Kh& kh, const TillSettings& settings, const Date& up_to) {
        // File names are appended to folder as plain text, so it must end in a separator.
        const QString folder = Paths::join_path(settings.cesta.trimmed(), "");
        const auto open = [&](const char* name, OpenMode mode) -> std::shared_ptr<Table> {
            const auto found = kh.paths().find(folder + name);
            if (!found)
                throw FileError(kh.paths().resolve(folder + name), "neexistuje.");
            mode.foreign = true;
            return kh.session().open_file(*found, mode);
        };
        // Opened for writing, unlike the other files, and kept as a member, because mark_exported
        // updates it after the import.
        closing_table = open(closings_file, {});
        const std::map<QString, Till> tills = tills_of(*open(tills_file, {.read_only = true}));
        for (const Row& sold : foreign_rows(*open("DATA_ZB.DBF", {.read_only = true})))
            goods.emplace(foreign_key(sold, "ID_UZAV"), sold);
        revenue.emplace(kh, settings, *open("CENIK.DBF", {.read_only = true}),
                        *open("SKUPINY.DBF", {.read_only = true}));
        for (const Row& closing : foreign_rows(*closing_table)) {
            // The day itself is included: with up_to 31 March a closing of 31 March is taken and
            // one of 1 April is left.
            if (foreign_value(closing, "EXPORT").to_bool() || foreign_value(closing, "DATUM").to_date() > up_to)
                continue;
            const auto till = tills.find(foreign_key(closing, "ID_POKL"));
            // A closing of an unknown till is kept, with number 0 and no description, and is
            // sorted by that 0 within its day.
            closings.push_back({closing, till == tills.end() ? Till{} : till->second});
        }
        by_date_and_till(closings);
    }

    /// The revenue of a closing by account and centre, in their order.
    std::map<std::pair<int, int>, Decimal> revenue_of(const Closing& closing) const {
        // Sums sold items that share both account and centre: 100 and 50 for 10/1 and 30 for 10/2
        // give two entries, 150 and 30.
        std::map<std::pair<int, int>, Decimal> by_account;
        const auto [first, last] = goods.equal_range(foreign_key(closing.row, "ID_UZAV"));
        for (auto sold = first; sold != last; ++sold) {
            const Assignment where = revenue->of(foreign_key(sold->second, "ID_ZBOZI"));
            by_account[{where.ucet, where.str}] += foreign_value(sold->second, "PRODEJ_BD").to_decimal();
        }
        return by_account;
    }

    std::shared_ptr<Table> closing_table;
    std::vector<Closing> closings;
    std::multimap<QString, Row> goods;
    std::optional<RevenueAccounts> revenue;
};

/// A receipt of the takings of a closing, without its posting.
void fill_receipt(Pokladna& receipt, const TillImport& import, const Closing& closing, bool vat_payer) {
    using namespace POKLADNA;
    const Date day = foreign_value(closing.row, "DATUM").to_date();
    const Decimal takings = foreign_value(closing.row, "TRZBA").to_decimal();
    receipt.prazdna();
    // OBDPO is the desk's period, not derived from the date; import has checked that the two
    // agree.
    receipt.set(OBDPO, import.obdobi)
        .set(OZNPO, import.settings.pw_pokl)
        .set(TYPPO, vat_payer ? payment_type::tax_document : payment_type::universal)
        .set(DATPO, import.uloz_dat == TillImport::ReceiptDate::Fixed ? import.dat_prij : day)
        .set(CASPOP, takings)
        .set(CASPOPM, takings)
        .set(NAZPO, "Tržba pokladny " + day.to_text())
        .set(NAZ2PO, closing.till.popis)
        .set(DDDPO, import.settings.pw_ddd)
        .set(CASPO0, foreign_value(closing.row, "CASTKA_0").to_decimal())
        .set(CASPO1, foreign_value(closing.row, "CASTKA_1").to_decimal())
        .set(CASPO2, foreign_value(closing.row, "CASTKA_2").to_decimal())
        .set(DANPO1, foreign_value(closing.row, "DAN_1").to_decimal())
        .set(DANPO2, foreign_value(closing.row, "DAN_2").to_decimal())
        .set(MENAPO, crown_currency)
        .set(KURSPO, 1)
        .set(ZBYKPO, 1);
}

/// The one write into the BRIXEL data, once the receipts are saved.
void mark_exported(Kh& kh, Table& closing_table, const std::vector<Closing>& closings) {
    for (const Closing& closing : closings) {
        const RecordNumber number = closing.row.number();
        const Lock lock = closing_table.lock_record(number);
        // The record is read again after locking and compared by ID_UZAV, as its number alone does
        // not prove that it still holds the same closing. On a mismatch or without a lock this
        // record is left alone and the loop goes on; the receipts are already stored.
        Row stored = closing_table.read(number);
        if (!lock || foreign_key(stored, "ID_UZAV") != foreign_key(closing.row, "ID_UZAV")) {
            kh.stop("Chyba v označení exportované položky v souboru DATA_KAS.");
            continue;
        }
        closing_table.update(stored.set_value("EXPORT", true));
    }
}

}

TillSettings TillSettings::load(Kh& kh) {
    // Loading writes to the table when the settings row does not exist yet, so that save and later
    // loads find it.
    auto row = settings_row(kh);
    if (!row) {
        Table& settings = kh.table(NASTIMP::table);
        row = settings.append(settings.blank().set(NASTIMP::TYPIMP, till_takings).set(NASTIMP::NAZEV, settings_name));
    }
    TillSettings loaded;
    loaded.cesta = (*row)[NASTIMP::SOUBVF].trimmed();
    const QString memo = (*row)[NASTIMP::POPIS];
    // A memo of at most one character holds no saved values; the folder is still returned, with
    // the defaults for the rest.
    if (memo.size() <= 1)
        return loaded;
    const auto saved = SavedVariables::from_text(memo);
    if (!saved)
        return loaded;
    // A name missing from the memo keeps its default. The names must match those in save.
    loaded.pw_pokl = saved->get("pw_pokl", loaded.pw_pokl).to_text();
    loaded.pw_ddd = saved->get("pw_ddd", loaded.pw_ddd).to_text();
    loaded.pw_trz0 = saved->get("pw_trz0", loaded.pw_trz0).to_int();
    loaded.pw_trz1 = saved->get("pw_trz1", loaded.pw_trz1).to_int();
    loaded.pw_trz2 = saved->get("pw_trz2", loaded.pw_trz2).to_int();
    loaded.pw_zaokr = saved->get("pw_zaokr", loaded.pw_zaokr).to_int();
    loaded.pw_str = saved->get("pw_str", loaded.pw_str).to_int();
    return loaded;
}

void TillSettings::save(Kh& kh) const {
    if (const auto too_long = path_too_long(cesta.trimmed(), NASTIMP::SOUBVF.width)) {
        kh.refuse(*too_long);
        return;
    }
    // Called only to create the row; the returned settings are dropped. Without it settings_row
    // below could be empty when dereferenced.
    if (!settings_row(kh))
        load(kh);
    Table& settings = kh.table(NASTIMP::table);
    SavedVariables values;
    values.set("pw_pokl", pw_pokl)
        .set("pw_ddd", pw_ddd)
        .set("pw_trz0", pw_trz0)
        .set("pw_trz1", pw_trz1)
        .set("pw_trz2", pw_trz2)
        .set("pw_zaokr", pw_zaokr)
        .set("pw_str", pw_str);
    Row row = *settings_row(kh);
    settings.update(row.set(NASTIMP::SOUBVF, cesta).set(NASTIMP::POPIS, values.to_text()));
    kh.inform("Nastavení bylo uloženo.");
}

TillImport::TillImport(Kh& kh) : settings(TillSettings::load(kh)), obdobi(kh.dod()[DOD::DOBDP]), kh_(kh) {
    // Yesterday is offered, but no later than the period of DOD. On 10 April 2024 with period
    // 202403, 9 April gives 202404, which is greater, so the date becomes 31 March 2024: 202403 /
    // 100 is the year and 202403 % 100 the month.
    dat_imp = kh.datum() - 1;
    if (period_of(dat_imp) > obdobi)
        dat_imp = Date(obdobi / 100, obdobi % 100, 1).last_of_month();
    dat_prij = dat_imp;
}

// Replaces the period taken from DOD with that of the chosen desk. import calls it before the
// dates are checked and the receipts filled, as both use obdobi.
bool TillImport::nastav_obdobi() {
    if (!kh_.table(POKL::table).find(POKL::DRUPO, settings.pw_pokl))
        return kh_.refuse("Nenašel pokladnu '" + settings.pw_pokl + "'.");
    obdobi = aktualni_obdobi::pokladny(kh_, settings.pw_pokl, PeriodFor::Entry);
    return true;
}

bool TillImport::kontrola() {
    if (settings.cesta.trimmed().isEmpty())
        return kh_.refuse("Nastavte cestu k datům z BRIXELU.");
    const QString folder = Paths::join_path(settings.cesta.trimmed(), "");
    // Only these two files are looked for here. Another one missing shows up as a FileError when
    // TillData opens it.
    if (!kh_.paths().find(folder + closings_file) || !kh_.paths().find(folder + tills_file))
        return kh_.refuse("Na nastavené cestě nejsou data z BRIXELU.");
    return true;
}

bool TillImport::nahled() {
    if (!kontrola())
        return false;
    const QString folder = Paths::join_path(settings.cesta.trimmed(), "");
    std::vector<Closing> shown;
    try {
        const auto closings =
            kh_.session().open_file(*kh_.paths().find(folder + closings_file), {.read_only = true, .foreign = true});
        const auto till_table =
            kh_.session().open_file(*kh_.paths().find(folder + tills_file), {.read_only = true, .foreign = true});
        const std::map<QString, Till> tills = tills_of(*till_table);
        for (const Row& closing : foreign_rows(*closings)) {
            const auto till = tills.find(foreign_key(closing, "ID_POKL"));
            const Date day = foreign_value(closing, "DATUM").to_date();
            // Closings already imported are shown too, but only for seven days: with dat_imp 31
            // March those from 25 March on. Those of an unknown till are left out.
            const bool imported = foreign_value(closing, "EXPORT").to_bool();
            if (till != tills.end() && day <= dat_imp && (!imported || day > dat_imp - 7))
                shown.push_back({closing, till->second});
        }
    } catch (const Error& error) {
        return kh_.refuse("Náhled se nezdařil.\n" + error.message());
    }
    by_date_and_till(shown);
    // The old preview is replaced only now, after both files have been read; an error above leaves
    // it as it was.
    preview.clear();
    for (const Closing& closing : shown)
        preview.append(preview.blank()
                           .set(NAHL_PO::datum, foreign_value(closing.row, "DATUM").to_date())
                           .set(NAHL_PO::pokl, closing.till.popis)
                           .set(NAHL_PO::trzba, foreign_value(closing.row, "TRZBA").to_decimal())
                           .set(NAHL_PO::EXPORT, foreign_value(closing.row, "EXPORT").to_bool()));
    if (shown.empty())
        kh_.inform("Nejsou žádná data.");
    return true;
}

namespace {

/// Inside the import's transaction: a posted receipt for each closing, or the words of the first refusal.
Verdict write_receipts(Kh& kh, const TillImport& import, const PostingLocks& locks, Transaction& transaction,
                       const Row& unit, const TillData& data, bool vat_payer) {
    const TillSettings& settings = import.settings;
    for (const Closing& closing : data.closings) {
        Pokladna receipt(kh);
        fill_receipt(receipt, import, closing, vat_payer);
        Doklad posting(kh);
        const Decimal takings = receipt[POKLADNA::CASPOP];
        posting.pridej_radek({unit[POKL::UCTPO], unit[POKL::STRPO]}, Side::Md, takings);
        if (vat_payer) {
            posting.pridej_radek({unit[POKL::UD1POP], unit[POKL::STRPO]}, Side::Dal, receipt[POKLADNA::DANPO1]);
            posting.pridej_radek({unit[POKL::UD2POP], unit[POKL::STRPO]}, Side::Dal, receipt[POKLADNA::DANPO2]);
        }
        for (const auto& [where, amount] : data.revenue_of(closing))
            posting.pridej_radek({where.first, where.second}, Side::Dal, amount);
        // Comes last, because the difference depends on the lines above. With takings of 122, tax
        // of 21 and goods of 100 it is 1, for the account pw_zaokr.
        posting.pridej_rozdil({settings.pw_zaokr, settings.pw_str});
        // The first refusal ends the loop; the receipts before it belong to the same transaction.
        if (Verdict stored = payment_save::write_posted(locks, transaction, receipt, &posting); !stored)
            return stored;
    }
    return Verdict::stores();
}

}

TillImport::Outcome TillImport::import() {
    if (!kontrola())
        return Outcome::Refused;
    if (!nastav_obdobi()) {
        kh_.prompts().message("Vyberte pokladnu.", {}, Icon::None);
        return Outcome::Refused;
    }
    std::optional<TillData> data;
    try {
        data.emplace(kh_, settings, dat_imp);
    } catch (const Error& error) {
        kh_.stop("Import se nezdařil.\n" + error.message());
        return Outcome::Refused;
    }
    const std::vector<Closing>& closings = data->closings;

    // A fixed date is tested once, for all receipts. Otherwise each closing's own day must lie in
    // the desk's period; with no closings the test passes.
    const bool in_period = uloz_dat == ReceiptDate::Fixed
                               ? period_of(dat_prij) == obdobi
                               : std::ranges::all_of(closings, [&](const Closing& closing) {
                                     return period_of(foreign_value(closing.row, "DATUM").to_date()) == obdobi;
                                 });
    if (!in_period) {
        kh_.stop("Některé tržby neodpovídají období v pokladně.\nZvolte pevné datum pro uložení příjmu.");
        return Outcome::Refused;
    }

    const bool vat_payer = kh_.dod()[DOD::DDPH];
    const DeskImport stored =
        import_into_desk(kh_, "TillImport::import", settings.pw_pokl,
                         [&](const PostingLocks& locks, Transaction& transaction, const Row& desk) {
                             return write_receipts(kh_, *this, locks, transaction, desk, *data, vat_payer);
                         });
    // Nothing is marked unless the receipts are stored, so the closings stay ready for another
    // import.
    if (stored != DeskImport::Stored)
        return Outcome::Abandoned;

    mark_exported(kh_, *data->closing_table, closings);
    kh_.inform("Počet nahraných řádků do pokladny: " + QString::number(closings.size()) + ".");
    return Outcome::Done;
}

}

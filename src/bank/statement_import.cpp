/*
 * Turns a bank statement file into rows of an import list and stores those rows as items of the
 * bank book. nahrat has the reader parse the bytes through a set of callbacks; what comes back is
 * either finished items or raw rows, which add_rows matches to the firm's accounts, and both end
 * in platbyd through add. Headers collect in pomuct beside it. ulozit later takes a copy of the
 * list, checks it against the book under locks, and writes, pairs and posts item by item in one
 * transaction. A successful reading also leaves path_ and mazat_ behind, from which ulozit decides
 * whether to rename the file.
 */
#include "bank/statement_import.h"

#include "bank/statement_parsing.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/meny.h"
#include "dictionary/nastimp.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "ledger/automatic_pairing.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "posting/banka.h"
#include "posting/currency.h"
#include "posting/own_account.h"
#include "posting/pre_posting.h"
#include "posting/zamkni_hkf.h"

#include <QFile>
#include <set>

namespace vorn::bank {
namespace {

// The value of NASTIMP::TYPIMP that marks a setting as one for bank statements; rows of other
// values are left out of import_settings.
constexpr int statement_settings = 2;

// A blank currency counts as crowns, so a movement that names none does not end among the unknown
// currencies. add_rows then gives such a movement the currency of its account.
bool is_crowns(const QString& currency) {
    const QString code = currency.trimmed().toUpper();
    return code.isEmpty() || code == "CZK";
}

/// An account that a reader asked for, which it gives without its bank code.
QString account_text(qint64 prefix, qint64 number) {
    // Prefix 19 and number 123456 give "19-123456"; with prefix 0 only "123456" remains.
    return (prefix != 0 ? QString::number(prefix) + "-" : QString()) + QString::number(number);
}

// The values go in by position, so their order must follow the fields of OwnAccount.
OwnAccount own_account_of(const Row& account) {
    return {account[UCTYB::DRUUC], account[UCTYB::NAZUC], account[UCTYB::UCTUC], account[UCTYB::STRUC]};
}

/// The name of the first partner, by number, one of whose first three accounts is the counter account.
class PartnerNames {
public:
    explicit PartnerNames(Kh& kh) : kh_(kh) {}

    // The partners are read at the first question only, so a format that never asks for a name
    // costs no scan. Later questions are answered from the map, also when the account is unknown,
    // which gives an empty name.
    QString operator()(const QString& account) {
        if (!loaded_) {
            std::vector<Row> partners;
            kh_.table(AFM::table).scan([&](const Row& partner) { partners.push_back(partner); });
            // try_emplace below keeps the first name met for an account, so this order decides
            // which partner wins. If partners 12 and 40 share an account, the name of 12 is given.
            std::stable_sort(partners.begin(), partners.end(),
                             [](const Row& a, const Row& b) { return a[AFM::FCIS] < b[AFM::FCIS]; });
            for (const Row& partner : partners)
                for (const auto& field : {AFM::FUCT, AFM::FUCT2, AFM::FUCT3})
                    names_.try_emplace(partner[field].trimmed(), partner[AFM::FNA1]);
            // Partners with an unfilled account field all fall under the empty key. Left in, it
            // would give a partner's name to each movement that has no counter account.
            names_.erase(QString());
            loaded_ = true;
        }
        const auto found = names_.find(account.trimmed());
        return found == names_.end() ? QString() : found->second;
    }

private:
    Kh& kh_;
    bool loaded_ = false;
    std::map<QString, QString> names_;
};

}

std::function<std::optional<int>(int, int)> shipped_conversion(Kh& kh) {
    using namespace CP_KOI8;
    // Without the file the result is an empty function, which a caller can tell from a conversion
    // that knows no character.
    if (!kh.paths().find(QString(table.file) + ".DBF"))
        return {};
    // The table is opened through a Kh of its own, which ends with this function. The codes are
    // therefore copied into a shared map that the returned function keeps alive, together with its
    // copies. Where two rows hold the same pair of bytes, the first one counts.
    Kh reader(kh.station());
    const Table* shipped = reader.use(table.alias, table.file, {.read_only = true});
    if (!shipped)
        return {};
    auto codes = std::make_shared<std::map<std::pair<int, int>, int>>();
    for (const Row& row : shipped->rows())
        codes->emplace(std::pair(row[KOI8_1], row[KOI8_2]), row[CP1250]);
    return [codes](int first, int second) -> std::optional<int> {
        const auto found = codes->find({first, second});
        return found != codes->end() ? std::optional(found->second) : std::nullopt;
    };
}

std::vector<ImportSetting> import_settings(Kh& kh) {
    std::vector<ImportSetting> settings;
    kh.table(NASTIMP::table).scan([&](const Row& row) {
        if (row[NASTIMP::TYPIMP] == statement_settings)
            settings.push_back({row[NASTIMP::NAZEV].trimmed(), row[NASTIMP::DRUHIMP], row[NASTIMP::SOUBVF].trimmed(),
                                row[NASTIMP::MAZAT]});
    });
    // The list is never empty. Format 0 of this stand-by entry is the one that nahrat answers by
    // asking the user to set up the import.
    if (settings.empty())
        settings.push_back({"není nastavený", 0, {}, false});
    return settings;
}

StatementImport::StatementImport(Kh& kh, AskRate ask_rate) : kh_(kh), ask_rate_(std::move(ask_rate)) {}

// Nothing is put in the list until the whole file has been read and, for raw rows, checked for
// missing days. A refusal at either point therefore leaves the rows of an earlier reading as they
// were.
bool StatementImport::nahrat(const ImportSetting& setting, const QString& path) {
    if (setting.format == 0)
        return kh_.refuse("Nejprve si nastavte import z banky.");
    if (setting.format < first_format || setting.format > last_format) {
        kh_.inform("Nastavený typ souboru zatím nelze nahrát.\nNastavení najdete: Bankovní účty / Nastavení importů.");
        return false;
    }
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return kh_.refuse("Nepodařilo se otevřít zadaný soubor");
    // A year of a busy account's statements takes a few megabytes; a file far larger is no statement.
    constexpr qint64 largest_statement = 64 << 20;
    // The size is checked before readAll, so a file picked by mistake is not loaded into memory.
    // The shift by 20 turns bytes into whole megabytes: 70,000,000 bytes are told as 66 MB.
    if (file.size() > largest_statement)
        return kh_.refuse(QString("Soubor %1: má %2 MB, bankovní výpis může mít nejvýše %3 MB.")
                              .arg(file_name(path))
                              .arg(file.size() >> 20)
                              .arg(largest_statement >> 20));
    const QByteArray bytes = file.readAll();

    // Rates confirmed for an earlier file do not carry over; the user is asked again for this one.
    m_kursy_.clear();
    PartnerNames partner_names(kh_);
    ReaderQuestions ask;
    const Row dod = kh_.dod();
    ask.konv_uctb = dod[DOD::KONV_UCTB];
    // Passed by reference, so the function and its copies share one loaded map. This holds only
    // while partner_names lives, hence ask must not outlive this call.
    ask.partner_name = std::ref(partner_names);
    ask.inform = [&](const QString& text) { kh_.inform(text); };
    ask.note = [&](const QString& text) { kh_.notice(text); };
    QStringList other_accounts;
    // Besides answering the reader, this notes each account that the firm does not keep, once, for
    // the refusal at the end. An account of prefix 0 and number 0 names nothing and is not noted.
    ask.own_account = [&](qint64 prefix, qint64 number) -> std::optional<OwnAccount> {
        const auto account = find_own_account(kh_, prefix, number);
        if (!account && (prefix != 0 || number != 0) && !other_accounts.contains(account_text(prefix, number)))
            other_accounts << account_text(prefix, number);
        return account ? std::optional(own_account_of(*account)) : std::nullopt;
    };
    ask.listed_rate = [&](const QString& currency) -> std::optional<Decimal> {
        const auto listed = kh_.table(MENY::table).find(MENY::MENA, currency);
        return listed ? std::optional((*listed)[MENY::KURS]) : std::nullopt;
    };
    // Goes straight to the user's callback and does not use the rates remembered by vrat_kurs.
    // Without a callback the proposal itself is the rate.
    ask.rate = [&](const QString& currency, const Date& day, const Decimal& proposal) {
        return ask_rate_ ? ask_rate_(currency, day, proposal) : proposal;
    };
    if (converts_by_table(setting.format))
        ask.table_character = shipped_conversion(kh_);
    ReadStatement read;
    try {
        read = read_statement(setting.format, bytes, file_name(path), ask);
    } catch (const StatementError& error) {
        // The reader may have left a progress notice through ask.note; it is cleared on the
        // failing path as well as on the good one.
        kh_.notice({});
        return kh_.refuse(error.message());
    }
    kh_.notice({});
    // The list may already hold rows, so the count before adding is kept, and the comparison below
    // tells whether this file brought any.
    const int listed = platbyd.record_count();
    if (read.direct) {
        for (ImportItem& item : read.items) {
            // A finished item comes with its rate already set, and that rate belongs to the item's
            // own currency. In add_rows it may be the currency of the account instead.
            item.kurs_meny = item.menapl;
            add(item);
        }
        pomuct.insert(pomuct.end(), read.headers.begin(), read.headers.end());
    } else {
        // This must stand before add_rows, which writes into the list as it goes and could not
        // take back the rows before an undated one.
        if (const QString undated = undated_movement(read.rows); !undated.isEmpty())
            return kh_.refuse(undated);
        other_accounts = add_rows(read.rows);
    }
    // Foreign accounts are refused only when the file added no row at all. If at least one
    // movement was added, the others are passed over without a message. A file that adds nothing
    // and names no foreign account still counts as read.
    if (platbyd.record_count() == listed && !other_accounts.isEmpty())
        return refuse_other_accounts(other_accounts);
    path_ = path;
    mazat_ = setting.rename;
    return true;
}

/// A bank item is never stored without its day: a movement of the firm's account that the file gives none is refused,
/// and with it the file. Movements of other accounts are passed over, as the import passes them.
QString StatementImport::undated_movement(const std::vector<StatementRow>& rows) const {
    std::map<std::pair<qint64, qint64>, bool> own;
    for (const StatementRow& row : rows) {
        if (row.hlavicka || !row.d_vypisu.is_empty())
            continue;
        // Each account is looked up once, however many undated movements it has. A new entry
        // starts as false and is filled in just below.
        auto [known, is_new] = own.try_emplace({row.kl_predc, row.kl_nucet});
        if (is_new)
            known->second = find_own_account(kh_, row.kl_predc, row.kl_nucet).has_value();
        if (known->second)
            return QString(
                       "Pohyb na účtu %1 o částce %2 nemá v souboru datum, a tak z výpisu nebylo nic nahráno. Soubor "
                       "je poškozený.")
                .arg(account_text(row.kl_predc, row.kl_nucet), row.castka.to_text());
    }
    return {};
}

QStringList StatementImport::add_rows(const std::vector<StatementRow>& rows) {
    QStringList others;
    const Row dod = kh_.dod();
    // An empty optional remembers that the account is not the firm's, so a miss is not looked up
    // again either.
    std::map<std::pair<qint64, qint64>, std::optional<Row>> accounts;
    // The pairs of account code and day that already have a header, those of earlier readings
    // included. Only a movement whose pair is not here gets a header made for it.
    std::set<std::pair<QString, Date>> headed;
    for (const ImportHeader& header : pomuct)
        headed.insert({header.druuc, header.datuc});
    for (const StatementRow& row : rows) {
        auto [known, is_new] = accounts.try_emplace({row.kl_predc, row.kl_nucet});
        if (is_new)
            known->second = find_own_account(kh_, row.kl_predc, row.kl_nucet);
        if (!known->second) {
            // The text carries the bank code, unlike account_text. For number 123456789 of bank
            // 100 it is "123456789/0100" with KONV_UCTB set, and "123456-789/0100" without it.
            const QString other = parsing::ucet({row.kl_predc, row.kl_nucet, row.kl_banka}, dod[DOD::KONV_UCTB]);
            if ((row.kl_predc != 0 || row.kl_nucet != 0) && !others.contains(other))
                others << other;
            continue;
        }
        const Row& account = *known->second;
        const QString code = account[UCTYB::DRUUC];
        if (row.hlavicka) {
            pomuct.push_back({row.d_vypisu, code, account[UCTYB::NAZUC], 0, row.pocatek, row.konec});
            headed.insert({code, row.d_vypisu});
            continue;
        }
        // The insertion succeeds only for the first movement of an account and day that have no
        // header yet. The header made here carries no balances, since the file gave none for that
        // day.
        if (headed.insert({code, row.d_vypisu}).second)
            pomuct.push_back({row.d_vypisu, code, account[UCTYB::NAZUC]});

        ImportItem item;
        const int own_period = account[UCTYB::OBDJB];
        // The account's own period is used only when the firm's DOBDJB allows it and the account
        // has one; an account with 0 falls back to DOBDB.
        item.obdpl = dod[DOD::DOBDJB] && own_period != 0 ? own_period : dod[DOD::DOBDB];
        // A file without statement numbers is numbered by month: a movement of 15 March goes to
        // statement 3. Movements of different days then share a number, which is why
        // may_save_again compares the day too.
        item.cvupl = row.c_vypisu != 0 ? row.c_vypisu : row.d_vypisu.month();
        item.cispl = row.vs;
        item.caspl = row.castka;
        item.datpl = row.d_vypisu;
        item.adrpl = (row.text1.isEmpty() ? row.text2 : row.text1).left(20);
        item.uctpl = row.ps_ucet;
        item.spepl = row.ss;
        item.konpl = row.ks;
        item.anupl = account[UCTYB::UCTUC];
        item.strpl = account[UCTYB::STRUC];
        item.banpl = code;
        const QString own_currency = account[UCTYB::MENAUC].trimmed();
        const QString currency = row.mena.trimmed();
        item.kurs_meny = own_currency;
        // On a crown account the rate is 1 and nobody is asked. On a foreign account the amount is
        // taken as being in the account's currency, and the rate is asked for that currency and
        // day.
        if (is_crowns(currency)) {
            item.cizmpl = account[UCTYB::CIZMUC];
            item.menapl = item.cizmpl ? own_currency : QString();
            item.kurspl = item.cizmpl ? vrat_kurs(own_currency, row.d_vypisu) : Decimal(1);
        } else if (kh_.table(MENY::table).find(MENY::MENA, currency)) {
            // The payment is booked in the account's currency, at the rate of that currency.
            item.cizmpl = true;
            item.menapl = currency;
            item.kurspl = vrat_kurs(own_currency, row.d_vypisu);
        } else {
            // The movement is not dropped: it enters the list with rate 1, and KURSMENA names the
            // unknown currency itself.
            kh_.stop("Nenašel jsem měnu " + currency + " !");
            item.cizmpl = true;
            item.menapl = currency;
            item.kurspl = 1;
            item.kurs_meny = currency;
        }
        add(item);
    }
    return others;
}

bool StatementImport::refuse_other_accounts(const QStringList& accounts) const {
    const QString which = accounts.size() == 1 ? "Účet " + accounts.front() + " z výpisu není"
                                               : "Účty " + accounts.join(", ") + " z výpisu nejsou";
    return kh_.refuse(which + " mezi bankovními účty firmy, a tak z výpisu nebylo nic nahráno.\n"
                              "Účet si založte v Nastavení bankovních účtů.");
}

void StatementImport::add(const ImportItem& item) {
    using namespace PLATBYD;
    platbyd.append(platbyd.blank()
                       .set(OBDPL, item.obdpl)
                       .set(CVUPL, item.cvupl)
                       .set(CISPL, item.cispl)
                       .set(CASPL, item.caspl)
                       .set(DATPL, item.datpl)
                       .set(ADRPL, item.adrpl)
                       .set(UCTPL, item.uctpl)
                       .set(SPEPL, item.spepl)
                       .set(ANUPL, item.anupl)
                       .set(STRPL, item.strpl)
                       .set(BANPL, item.banpl)
                       .set(KONPL, item.konpl)
                       .set(CIZMPL, item.cizmpl)
                       .set(MENAPL, item.menapl)
                       .set(KURSPL, item.kurspl)
                       .set(KURSMENA, item.kurs_meny));
}

// A copy, so that a caller may change platbyd while it goes through the rows, as mark does.
std::vector<Row> StatementImport::rows() const {
    std::vector<Row> all;
    platbyd.scan([&](const Row& row) { all.push_back(row); });
    return all;
}

// The user confirms a rate once for a currency and day within one reading: ten movements in EUR of
// the same day bring one question. The key is in capitals, so "eur" and "EUR" share it. A currency
// missing from MENY is proposed at 1.
Decimal StatementImport::vrat_kurs(const QString& currency, const Date& day) {
    const auto key = std::pair(currency.toUpper(), day);
    if (const auto found = m_kursy_.find(key); found != m_kursy_.end())
        return found->second;
    const auto listed = kh_.table(MENY::table).find(MENY::MENA, currency);
    const Decimal proposal = listed ? (*listed)[MENY::KURS] : Decimal(1);
    const Decimal rate = ask_rate_ ? ask_rate_(currency, day, proposal) : proposal;
    m_kursy_[key] = rate;
    return rate;
}

bool StatementImport::ulozit() {
    if (!has_rows() || !kh_.ask("Uložit nahrané platby do sborníku banky ?", true))
        return false;
    // The locks come before the checks, because these count what the book holds and another
    // station could otherwise add to it before the items are written. The pairing and the posting
    // rules are handed the same locks.
    const PostingLocks locks = zamkni_hkf(kh_, {Book::Bank, Book::Invoices, Book::Pairings});
    if (!locks)
        return false;
    const std::vector<Row> list = rows();
    // The numbering goes first: a statement that cannot be stored at all is refused before the
    // user is asked about saving it again.
    if (!fits_numbering(list) || !may_save_again(list))
        return false;

    // Reset only here, so a save given up at a question, a lock or a check leaves the figures of
    // the save before it.
    outcome_ = {};
    OpenInvoices invoices(kh_);
    const PrePostingRules rules(kh_);
    Table& accounts = kh_.table(UCTYB::table);
    Table& items = kh_.table(PLATBY::table);
    // Rows that stay in the list: those whose bank account is gone and those that zapsat_novy
    // refuses. They do not stop the others, which are committed without them.
    std::vector<Row> kept;
    QStringList refusals;
    Transaction transaction(kh_.session());
    for (const Row& row : list) {
        using namespace PLATBY;
        const QString code = row[PLATBYD::BANPL];
        if (!accounts.find(UCTYB::DRUUC, code)) {
            kept.push_back(row);
            continue;
        }
        kh_.notice("Platba " + code + " ze dne " + row[PLATBYD::DATPL].to_text());
        const bool foreign = row[PLATBYD::CIZMPL];
        const Decimal amount = row[PLATBYD::CASPL];
        const Decimal rate = row[PLATBYD::KURSPL];
        Banka banka(kh_);
        // The statement's number is handed over apart from the row, since the stored CVUPL also
        // contains the item's order on the statement.
        banka.cvupl3 = row[PLATBYD::CVUPL];
        banka.set(BANPL, code);
        banka.set(CISPL, row[PLATBYD::CISPL]);
        banka.set(CIZMPL, foreign);
        banka.set(MENAPL, foreign ? row[PLATBYD::MENAPL] : crown_currency);
        // CASPLM keeps the amount as the statement gives it, while CASPL holds crowns. The
        // conversion goes by KURSMENA, the currency to which the rate belongs, and that may differ
        // from MENAPL. For a crown item both amounts are equal.
        banka.set(CASPLM, amount);
        banka.set(KURSPL, foreign ? rate : Decimal(1));
        banka.set(CASPL, foreign ? mena_kc(kh_, amount, row[PLATBYD::KURSMENA], rate) : amount);
        banka.set(DATPL, row[PLATBYD::DATPL]);
        banka.set(ADRPL, row[PLATBYD::ADRPL]);
        banka.set(UCTPL, row[PLATBYD::UCTPL]);
        banka.set(SPEPL, row[PLATBYD::SPEPL]);
        banka.set(KONPL, row[PLATBYD::KONPL]);
        if (Verdict stored = banka.zapsat_novy(transaction); !stored) {
            if (!stored.text().isEmpty())
                refusals << stored.text();
            kept.push_back(row);
            continue;
        }
        ++outcome_.stored;
        const QString id = banka.row[ID];
        const auto stored = items.find(ID, id);
        // Pairing and rules work on the row as stored, so the item is read back by its ID first.
        // The refusals are only collected here and told after the commit.
        const AutomaticPairing pairing = pair_automatically(kh_, locks, invoices, *stored, &refusals);
        if (pairing == AutomaticPairing::Paired) {
            ++outcome_.paired;
        } else if (pairing == AutomaticPairing::NoInvoice) {
            // A rule is tried only when the pairing found no invoice. With any other result the
            // item stays stored, but no rule posts it. A rule that fits yet fails to post is not
            // counted.
            if (const Row* rule = rules.fitting(*stored); rule && rules.post(locks, id, *rule))
                ++outcome_.posted;
        }
    }
    transaction.commit();
    // What a pairing refused is told once the items are stored.
    for (const QString& refusal : refusals)
        kh_.refuse(refusal);
    outcome_.kept = int(kept.size());
    // Stored rows leave the list only after the commit, so another save cannot write them a second
    // time.
    platbyd.clear();
    for (const Row& row : kept)
        platbyd.append(row);
    if (!kept.empty())
        kh_.stop("Chybný bankovní účet.");
    else if (mazat_)
        rename_file();
    kh_.notice({});
    return outcome_.stored > 0;
}

namespace {

/// The statements of a list: account and number, with the date of the first row of each and its count of rows.
struct ListedStatement {
    Date first_day;
    int items = 0;
};

std::map<std::pair<QString, int>, ListedStatement> statements_of(const std::vector<Row>& rows) {
    std::map<std::pair<QString, int>, ListedStatement> statements;
    for (const Row& row : rows) {
        ListedStatement& statement = statements[{row[PLATBYD::BANPL], row[PLATBYD::CVUPL]}];
        // A new entry starts with a count of 0, so the day is taken from the first row only, while
        // each row raises the count.
        if (statement.items++ == 0)
            statement.first_day = row[PLATBYD::DATPL];
    }
    return statements;
}

/// The year into which an item of that account and day would go.
int year_of_new(Kh& kh, const QString& account, const Date& day) {
    // The probe is filled only to work out the period and is never stored. Periods are written as
    // year and month, so 202403 / 100 gives 2024.
    Banka probe(kh);
    probe.set(PLATBY::BANPL, account);
    probe.set(PLATBY::DATPL, day);
    return probe.new_period() / 100;
}

/// The highest order taken on a statement of the account, in the year of an item of that day; 0 on a new one.
int highest_order(Kh& kh, const QString& account, int number, const Date& day) {
    Banka probe(kh);
    probe.set(PLATBY::BANPL, account);
    probe.set(PLATBY::DATPL, day);
    probe.row.set(PLATBY::OBDPL, probe.new_period());
    // The subtraction takes cvumax as the next number to be given. On a statement with seven items
    // that is number * items_per_statement + 8, which leaves 7; on a new one it is + 1, which
    // leaves 0.
    return probe.cvumax(account, number) - number * items_per_statement - 1;
}

}

bool StatementImport::fits_numbering(const std::vector<Row>& rows) const {
    // An item's number holds six digits: the statement's number and the item's order on it.
    constexpr int highest_statement = 999'999 / items_per_statement;
    // Orders begin at 1, so one of the numbers set aside for a statement is never used.
    constexpr int most_items = items_per_statement - 1;
    Table& accounts = kh_.table(UCTYB::table);
    for (const auto& [key, statement] : statements_of(rows)) {
        const auto& [code, number] = key;
        // Rows of an account that is gone will stay in the list and take no number, so they must
        // not block the save.
        if (!accounts.find(UCTYB::DRUUC, code))
            continue;
        const QString which = QString("Výpis č. %1 účtu %2 nelze uložit: ").arg(number).arg(code);
        if (number < 0 || number > highest_statement)
            return kh_.refuse(which + QString("kniha banky čísluje výpisy jen do %1.").arg(highest_statement));
        const int used = highest_order(kh_, code, number, statement.first_day);
        // The items already booked and the new ones share the orders of one statement. A sum equal
        // to most_items still fits; one more is refused. The year searched is that of the
        // statement's first row.
        if (used + statement.items > most_items)
            return kh_.refuse(which +
                              QString("na jeden výpis se vejde nejvýše %1 položek, nahraný jich má %2")
                                  .arg(most_items)
                                  .arg(statement.items) +
                              (used > 0 ? QString(" a kniha banky už pod tímto číslem má %1.").arg(used) : "."));
    }
    return true;
}

bool StatementImport::may_save_again(const std::vector<Row>& rows) const {
    std::set<std::tuple<QString, int, Date>> listed;
    for (const Row& row : rows)
        listed.insert({row[PLATBYD::BANPL], row[PLATBYD::CVUPL], row[PLATBYD::DATPL]});
    Table& items = kh_.table(PLATBY::table);
    QStringList booked;
    for (const auto& [code, number, day] : listed) {
        const int year = year_of_new(kh_, code, day);
        // All items of a statement lie between its number times items_per_statement and the last
        // order before the next statement. The range is found by number alone, so items of other
        // accounts, days and years are in it too and are filtered out below.
        const int first = number * items_per_statement;
        int count = 0;
        for (const Row& item : items.find_range(PLATBY::CVUPL, first, first + items_per_statement - 1))
            count += item[PLATBY::BANPL] == code && item[PLATBY::DATPL] == day && item[PLATBY::OBDPL] / 100 == year;
        if (count > 0)
            booked << QString("výpis č. %1 účtu %2 ze dne %3 (počet položek: %4)")
                          .arg(number)
                          .arg(code, day.to_text())
                          .arg(count);
    }
    // Without a match there is no question. Otherwise one question names all the statements found,
    // with a separate entry for each day.
    if (booked.isEmpty())
        return true;
    return kh_.ask("V knize banky už je " + booked.join(",\n") +
                   ".\nNejspíš ho už uložil někdo jiný.\n\nUložit nahrané platby přesto znovu ?");
}

void StatementImport::rename_file() const {
    const QString old_name = path_.trimmed();
    const QString name = file_name(old_name);
    const qsizetype point = name.indexOf('.');
    // The extension is cut at the first dot of the name, not of the path: "in.2/vypis.01.gpc"
    // becomes "in.2/vypis.bak". A name without a dot gets ".bak" added.
    const QString new_name =
        point >= 0 ? old_name.left(old_name.size() - name.size() + point + 1) + "bak" : old_name + ".bak";
    // A file that already ends in BAK is left alone: "VYPIS.BAK" would become "VYPIS.bak", which
    // differs only in case and may be the very same file.
    if (!QFile::exists(old_name) || QFileInfo(old_name) == QFileInfo(new_name) ||
        old_name.compare(new_name, Qt::CaseInsensitive) == 0)
        return;
    kh_.notice("Přejmenovávám " + old_name + " -> " + new_name);
    move_file(old_name, new_name);
}

// The row is found by its number, so it must come from the list as it stands now.
void StatementImport::vymazat(const Row& row) {
    platbyd.erase(row.number());
}

// The rows that stay are appended again in their order, so row numbers read before this call
// should not be used after it.
void StatementImport::vymazat_oznacene() {
    std::vector<Row> left;
    platbyd.scan([&](const Row& row) {
        if (!row[PLATBYD::VYBER])
            left.push_back(row);
    });
    platbyd.clear();
    for (const Row& row : left)
        platbyd.append(row);
}

// Rows that the condition does not pick keep the mark they have. Marking the negative and then the
// positive amounts therefore leaves both marked, and only zero amounts unmarked if they were so
// before.
void StatementImport::mark(const std::function<bool(const Row&)>& which, bool marked) {
    for (Row row : rows())
        if (which(row))
            platbyd.update(row.set(PLATBYD::VYBER, marked));
}

void StatementImport::oznacit_zaporne() {
    mark([](const Row& row) { return row[PLATBYD::CASPL] < 0; }, true);
}

void StatementImport::oznacit_kladne() {
    mark([](const Row& row) { return row[PLATBYD::CASPL] > 0; }, true);
}

void StatementImport::zrusit_oznaceni() {
    mark([](const Row&) { return true; }, false);
}

}

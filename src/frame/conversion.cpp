/*
 * Moves a firm's data into the present forms in one transaction: users' passwords and rights,
 * identities of staged invoices, journal operations, and the lines that offsets and issued
 * documents kept as text in a memo. The flag KONV_NA9 is saved in that same transaction, so the
 * data and the mark of its conversion are stored together. The users table can also be upgraded on
 * its own, by adding the fields it lacks and converting the rights.
 */
#include "frame/conversion.h"

#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/fakturyr.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/opisy.h"
#include "dictionary/opisy_zb.h"
#include "dictionary/plafa.h"
#include "dictionary/uzivatel.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "frame/error_log.h"
#include "frame/journal_rules.h"
#include "frame/login.h"
#include "frame/user_rights.h"
#include "platform/base/error.h"
#include "platform/base/saved_variables.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int operation_hour = 8;
constexpr int shortest_offset_line = 11;
// An item line has to reach column 41, where the quantity begins; a shorter one is skipped.
constexpr int shortest_item_line = 41;

/// Of the old rights only the one to everything carries over.
void konv_prava(Row& user) {
    const auto old =
        user.has_field(UZIVATEL::P_VORN) ? SavedVariables::from_text(user[UZIVATEL::P_VORN]) : std::nullopt;
    // Without a readable old memo that names pr_vse the user stays as he is, so rights already in
    // the new form are not overwritten.
    if (!old || !old->contains("pr_vse"))
        return;
    Security rights(Security::editing_size);
    if (old->get("pr_vse").to_bool())
        rights.set(Right::Everything, Access::Allowed);
    // The old memo is cleared in the same step that writes the new one. A user whose pr_vse was
    // false gets rights in which nothing has been allowed here.
    user.set(UZIVATEL::P_VORN, {}).set(UZIVATEL::VORN, rights_memo(rights));
}

void convert_users(Kh& kh) {
    Table& users = kh.table(UZIVATEL::table);
    for (Row& user : users.rows()) {
        hash_plain_password(user);
        konv_prava(user);
        users.update(user);
    }
}

void convert_staged(Kh& kh, const TableDeclaration& declaration) {
    Table& staged = kh.table(declaration);
    // Invoices that already have a staged identity keep it. The field is taken from FAKTURYR
    // whichever table is passed, so each table given here has to carry the same ID field.
    for (Row& invoice : staged.rows([](const Row& row) { return id_kind(row[FAKTURYR::ID]) != IdKind::Staged; }))
        staged.update(invoice.set(FAKTURYR::ID, kh.new_id(IdKind::Staged)));
}

// The order of the tests matters: the document's own type decides before the counter-document's. A
// line with a DTYP starting with B and an STYP of "FD" is a bank operation, not a write-off.
std::pair<IdKind, QString> operation_of(const Row& line) {
    const QString document = line[HLAKNIF::DTYP];
    if (document.startsWith(u'B'))
        return {IdKind::Bank, "Zaúčtování banky"};
    if (document.startsWith(u'P'))
        return {IdKind::Cash, "Zaúčtování pokladny"};
    if (document == "FD")
        return {IdKind::ReceivedInvoice, "Uložení faktury DF"};
    if (document == "FO")
        return {IdKind::IssuedInvoice, "Uložení faktury OF"};
    if (line[HLAKNIF::STYP] == "FD" || line[HLAKNIF::STYP] == "FO")
        return {IdKind::WriteOff, "Odúčtování ze salda"};
    // Same kind as the case above; only the description differs.
    return {IdKind::WriteOff, "Zaúčtování"};
}

/// The journal lines of one period, document and counter-document become one operation, which the first describes.
/// Gives each new operation's identity with the group of lines that it stands for, in words.
std::map<QString, QString> convert_operations(Kh& kh) {
    Table& journal = kh.table(HLAKNIF::table);
    Table& operations = kh.table(OPERACE::table);
    std::map<std::tuple<int, QString, QString>, QString> identities;
    std::map<QString, QString> groups;
    journal.scan([&](const Row& line) {
        // The reference points into the map, so assigning it below stores the identity for the
        // whole group. An empty one means that this is the group's first line: three lines with
        // the same period, DID and SID get one identity and one row in OPERACE.
        QString& identity = identities[{line[HLAKNIF::OBDOBI], line[HLAKNIF::DID], line[HLAKNIF::SID]}];
        if (identity.isEmpty()) {
            const auto [kind, description] = operation_of(line);
            identity = kh.new_id(kind);
            groups[identity] = QString("období %1, doklad %2, protidoklad %3")
                                   .arg(line[HLAKNIF::OBDOBI])
                                   .arg(line[HLAKNIF::DID].trimmed(), line[HLAKNIF::SID].trimmed());
            // User, date and description come from the first line scanned. The journal gives only
            // a day, so the time is set to the fixed operation_hour.
            operations.append(operations.blank()
                                  .set(OPERACE::ID, identity)
                                  .set(OPERACE::UZIVATEL, line[HLAKNIF::UZIVATEL])
                                  .set(OPERACE::CAS, DateTime(line[HLAKNIF::DAT], operation_hour))
                                  .set(OPERACE::POPIS, description));
        }
        // The scan hands out constant rows, so the identity is set on a copy.
        journal.update(Row(line).set(HLAKNIF::ID_OPERACE, identity));
    });

    // Pairings come after the whole journal, since they look up the identities collected there.
    // Period, ZIDPL and ZIDFA have to equal a line's period, DID and SID exactly; a pairing
    // without such a group is left unchanged.
    Table& pairings = kh.table(PLAFA::table);
    for (Row& pairing : pairings.rows()) {
        const auto found = identities.find({pairing[PLAFA::ZOBD], pairing[PLAFA::ZIDPL], pairing[PLAFA::ZIDFA]});
        if (found != identities.end())
            pairings.update(pairing.set(PLAFA::ID_OPERACE, found->second));
    }
    return groups;
}

/// A document whose old memo gives no lines was made by this version, and keeps the lines it has.
void replace_lines(Table& table, const Field<QString>& owner, const QString& identity, std::vector<Row> lines) {
    if (lines.empty())
        return;
    // The old lines go before the new ones are appended, because both carry the same owner and
    // would be found together.
    for (const Row& old : table.find_all(owner, identity))
        table.remove(old);
    for (Row& line : lines)
        table.append(line.set(owner, identity));
}

Row offset_line(Row line, const QString& text) {
    const QStringList cells = text.split(u'\t');
    // Column numbers count from 1. A column beyond the end of the line reads as empty text instead
    // of failing.
    const auto column = [&](int number) { return cells.value(number - 1).trimmed(); };
    line.set(ZAPOC_FA::SMEFA, column(2))
        .set(ZAPOC_FA::ZBYFA, number_from_text(column(7)))
        .set(ZAPOC_FA::ZAPOCFA, number_from_text(column(8)));
    // The last column holds either the remainder in the invoice's currency or the invoice's identity.
    if (const auto remainder = Decimal::parse(column(16).toStdString()))
        return line.set(ZAPOC_FA::ZBYFAM, *remainder);
    // No remainder in the invoice's currency is given here, so the one just read into ZBYFA serves
    // for both.
    return line.set(ZAPOC_FA::ID_FAKT, column(16)).set(ZAPOC_FA::ZBYFAM, line[ZAPOC_FA::ZBYFA]);
}

void convert_offsets(Kh& kh) {
    Table& offsets = kh.table(ZAPOCTY::table);
    Table& invoices = kh.table(ZAPOC_FA::table);
    for (Row& offset : offsets.rows()) {
        // The offset needs its identity before its lines are stored, because they refer to it.
        if (offset[ZAPOCTY::ID].isEmpty())
            offsets.update(offset.set(ZAPOCTY::ID, kh.new_id(IdKind::Offset)));
        std::vector<Row> lines;
        for (const QString& text : split_lines(offset[ZAPOCTY::ZFAKTURY]))
            if (text.size() >= shortest_offset_line)
                lines.push_back(offset_line(invoices.blank(), text));
        replace_lines(invoices, ZAPOC_FA::ID_ZAPOC, offset[ZAPOCTY::ID], std::move(lines));
    }
}

Row item_line(Row item, const QString& text, bool prices_include_vat) {
    using namespace OPISY_ZB;
    // The old line has fixed columns counted from 1: the name fills 1 to 40, the quantity 41 to
    // 52, the unit 53 to 56, the price 57 to 68 and the rate 69 to 71.
    item.set(ZNAZ, cut(text, 1, 40))
        .set(ZMNO, number_from_text(cut(text, 41, 12)))
        .set(ZJME, cut(text, 53, 4))
        .set(ZCEN, number_from_text(cut(text, 57, 12)).rounded(2))
        .set(ZSAZ, number_from_text(cut(text, 69, 3)))
        .set(ZALOHA, cut(text, 84, 1));
    // A number follows only after the mark "#" in column 85; otherwise ZCIS keeps its blank value.
    if (cut(text, 85, 1) == "#")
        item.set(ZCIS, number_from_text(cut(text, 86, 5)).to_int64());

    // A line without a quantity is worth its price alone. At 21 %, two pieces at 100.00 make
    // 200.00 without VAT and 200 * 121 / 100 = 242.00 with it. If prices include VAT, 242.00 is
    // the starting amount and 242 * 100 / 121 = 200.00 the base.
    const Decimal amount = item[ZMNO].is_zero() ? item[ZCEN] : (item[ZMNO] * item[ZCEN]).rounded(2);
    if (prices_include_vat)
        return item.set(ZCASTKA, amount).set(ZCASTKAB, mul_div(amount, 100, 100 + item[ZSAZ], 2));
    return item.set(ZCASTKAB, amount).set(ZCASTKA, mul_div(amount, 100 + item[ZSAZ], 100, 2));
}

bool is_empty_item(const Row& item) {
    return is_blank(item[OPISY_ZB::ZNAZ]) && item[OPISY_ZB::ZMNO].is_zero() && item[OPISY_ZB::ZCEN].is_zero();
}

void convert_issued(Kh& kh) {
    const bool prices_include_vat = kh.dodf()[DODF::DDPHF];
    Table& documents = kh.table(OPISY::table);
    Table& items = kh.table(OPISY_ZB::table);
    for (Row& document : documents.rows()) {
        if (document[OPISY::ID].isEmpty())
            documents.update(document.set(OPISY::ID, kh.new_id(IdKind::Staged)));
        // Documents of another kind yield no lines, so replace_lines leaves their stored items
        // alone.
        const bool is_invoice = document[OPISY::DRU] == "F";
        std::vector<Row> lines;
        for (const QString& text : split_lines(document[OPISY::OZBOZI]))
            if (is_invoice && text.size() >= shortest_item_line)
                lines.push_back(item_line(items.blank(), text, prices_include_vat));
        // Only blank items at the end are dropped; one between filled items stays, as it is part
        // of the layout of lines.
        while (!lines.empty() && is_empty_item(lines.back()))
            lines.pop_back();
        replace_lines(items, OPISY_ZB::ID_FA, document[OPISY::ID], std::move(lines));
    }
}

/// False, told, when the journal's lines do not make operations that balance: nothing is converted then.
bool convert(Kh& kh) {
    // Filled by the journal step and kept outside it, because the handler of a failed commit needs
    // it to name the faulty group.
    std::map<QString, QString> groups;
    const std::pair<QString, std::function<void()>> steps[] = {
        {"Nastavuji hesla uživatelů", [&] { convert_users(kh); }},
        {"Faktury v ručním - odběratelské", [&] { convert_staged(kh, FAKTURYR::table); }},
        {"Faktury v ručním - dodavatelé", [&] { convert_staged(kh, FAKTURYD::table); }},
        {"Faktury v natažení - odběratelé", [&] { convert_staged(kh, FAKTURYN::table); }},
        {"Převádím účetní deník", [&] { groups = convert_operations(kh); }},
        {"Převádím zápočty", [&] { convert_offsets(kh); }},
        {"Převádím opisy", [&] { convert_issued(kh); }},
    };
    const auto progress = kh.prompts().progress(steps[0].first, std::size(steps));
    // One transaction spans all the steps, so a broken journal rule at the commit leaves none of
    // them stored.
    Transaction transaction(kh.session());
    int done = 0;
    for (const auto& [text, step] : steps) {
        progress->set_text(text);
        step();
        progress->advance(++done);
    }
    // Has to come before the commit, so that the flag cannot be stored without the converted data.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::KONV_NA9, true));
    try {
        transaction.commit();
    } catch (const JournalRuleBroken& broken) {
        kh.chyba(error_code(broken), broken.message());
        // The new identity would mean nothing to the user, so the message gives period, document
        // and counter-document; the bare identity is used only for an operation not created here.
        const auto group = groups.find(broken.operation());
        kh.stop("Data nebyla převedena: řádky deníku (" + (group == groups.end() ? broken.operation() : group->second) +
                ") se nevyrovnávají nebo nemají účet.\nOpravte je a převod spusťte znovu.");
        return false;
    }
    return true;
}

}

void konverze_na9(Kh& kh) {
    const Row dod = kh.dod();
    // The field has to be known to exist before its value is read below; a firm without it is sent
    // to repair its structures first.
    if (!dod.has_field(DOD::KONV_NA9))
        return kh.stop("Nejprve spusťte opravu struktur !");
    if (dod[DOD::KONV_NA9])
        return kh.inform("Konverze na dat na verzi '9' již byla provedena.");
    if (!kh.ask("Provést převod dat do nové verze ?", true))
        return kh.stop("Data nebyla převedena.");
    if (convert(kh))
        kh.inform("Konverze na dat na verzi '9' byla provedena.");
}

void oprav_uzivatele(Kh& kh) {
    using namespace UZIVATEL;
    // This session's own hold on the table is released first, as the exclusive opening below needs
    // it to itself.
    kh.session().close(table.alias);
    try {
        const auto users = kh.session().open_file(kh.station().path_of(table), {.exclusive = true});
        // Only absent fields are collected, so a table already extended gets no column twice.
        std::vector<Column> missing;
        for (const AnyField& field :
             std::initializer_list<AnyField>{VERZE9, JM_HASH, JM_EMAIL, JM_TEL, VORN, JM_SALT, JM_ITER, JM_DIGEST})
            if (!users->has_field(field))
                missing.emplace_back(field);
        users->restructure(users->schema()->extended(missing));
        // Rights are converted only after the restructuring, because konv_prava writes VORN, which
        // may be one of the fields just added.
        for (Row& user : users->rows()) {
            konv_prava(user);
            users->update(user);
        }
    } catch (const Error& error) {
        // The fault is reported and not passed on, so the caller continues with the table
        // unconverted.
        kh.report_fault(error, "oprav_uzivatele");
    }
}

}

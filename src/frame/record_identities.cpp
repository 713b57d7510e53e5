#include "frame/record_identities.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/opisy.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/picture.h"

#include <map>

namespace vorn {
namespace {

using Identities = std::multimap<QString, QString>; ///< Natural key to the identity given now.

/// The older journal and pairing layouts name both documents of a row by the parts of their natural keys.
struct KeyParts {
    const char* kind;
    const char* period;
    const char* code;
    const char* number;
};

constexpr KeyParts journal_source{"DTYP", "DOBDOBI", "DDRUH", "DINTCIS"};
constexpr KeyParts journal_counter{"STYP", "SOBDOBI", "SDRUH", "SINTCIS"};
constexpr KeyParts pairing_settlement{"ZPLATBA", "ZOBDPL", "ZOZNPL", "ZCVUPL"};
constexpr KeyParts pairing_invoice{"ZSMEFA", "ZOBDFA", "ZDRUFA", "ZSBOFA"};

bool has_parts(const Table& table, const KeyParts& parts) {
    return std::ranges::all_of(std::initializer_list<const char*>{parts.kind, parts.period, parts.code, parts.number},
                               [&](const char* name) { return table.has_field(QString(name)); });
}

QString key_of(const Row& row, const KeyParts& parts, const QString& kind) {
    return natural_key(kind, row.value(QString(parts.period)).to_int(), row.value(QString(parts.code)).to_text(),
                       row.value(QString(parts.number)).to_int64());
}

QString text_of(const Row& row, const char* name) {
    return row.value(QString(name)).to_text().trimmed();
}

/// Writes the found identity into the field, or empties it and counts a miss; a row that names no such document
/// gets an empty field.
void relink(Row& row, const AnyField& field, const std::optional<QString>& key, const Identities& identities,
            int& misses) {
    const auto found = key ? identities.find(*key) : identities.end();
    misses += key && found == identities.end();
    row.set_value(field, found == identities.end() ? QString() : found->second);
}

int repeated(const std::map<QString, int>& counts) {
    return int(std::ranges::count_if(counts, [](const auto& entry) { return entry.second > 1; }));
}

std::map<QString, int> counted(const Identities& identities, bool by_key) {
    std::map<QString, int> counts;
    for (const auto& [key, identity] : identities)
        ++counts[by_key ? key : identity];
    return counts;
}

QString count_text(int count) {
    return QString::number(count).rightJustified(10);
}

Identities renew_identities(Kh& kh, Table& copies, Table& cash, Table& bank, Table& invoices) {
    Identities identities;
    Transaction save(kh.session());
    for (Row& copy : copies.rows())
        copies.update(copy.set(OPISY::ID, kh.new_id(IdKind::Staged)));
    for (Row& document : cash.rows()) {
        cash.update(document.set(POKLADNA::ID, kh.new_id(IdKind::Cash)));
        identities.emplace(cash_key(document), document[POKLADNA::ID]);
    }
    for (Row& item : bank.rows()) {
        bank.update(item.set(PLATBY::ID, kh.new_id(IdKind::Bank)));
        identities.emplace(bank_key(item), item[PLATBY::ID]);
    }
    for (Row& invoice : invoices.rows()) {
        const IdKind kind = invoice[FAKTURY::SMEFA] == "D" ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice;
        invoices.update(invoice.set(FAKTURY::ID, kh.new_id(kind)));
        identities.emplace(invoice_key(invoice), invoice[FAKTURY::ID]);
    }
    save.commit();
    return identities;
}

/// The identities given now must be unique, and so must the keys that the old rows point by.
bool are_unique(Kh& kh, const Identities& identities) {
    const auto keys = counted(identities, true);
    const int repeated_identities = repeated(counted(identities, false));
    const int repeated_keys = repeated(keys);
    kh.inform("Počet duplicitních ID:" + count_text(repeated_identities) +
              "\nPočet duplicitních klíčů:" + count_text(repeated_keys) + ".");
    if (repeated_identities > 0)
        return kh.refuse("S duplicitními ID nelze pokračovat !");
    if (repeated_keys > 0) {
        QStringList lines;
        for (const auto& [key, count] : keys)
            if (count > 1)
                lines << key + "  " + QString::number(count);
        kh.prompts().choose("Duplicitní klíče", lines);
        return kh.refuse("S duplicitními klíči nelze pokračovat !");
    }
    return true;
}

void show_misses(Kh& kh, const QString& table, int misses, const QStringList& rows) {
    kh.inform("Počet nepřiřazených položek v " + table + count_text(misses));
    if (misses > 0)
        kh.prompts().choose("Nepřiřazené položky v " + table, rows);
}

void relink_journal(Kh& kh, Table& journal, const Identities& identities) {
    if (!has_parts(journal, journal_source) || !has_parts(journal, journal_counter))
        return; // A journal of the present layout points by identities already.
    int misses = 0;
    QStringList unlinked;
    Transaction save(kh.session());
    for (Row& line : journal.rows()) {
        const QString source = text_of(line, journal_source.kind);
        const QString counter = text_of(line, journal_counter.kind);
        relink(line, HLAKNIF::DID, source == "UC" ? std::nullopt : std::optional(key_of(line, journal_source, source)),
               identities, misses);
        relink(line, HLAKNIF::SID,
               counter == "FD" || counter == "FO" ? std::optional(key_of(line, journal_counter, counter))
                                                  : std::nullopt,
               identities, misses);
        journal.update(line);
        QStringList missed;
        if (line[HLAKNIF::DID].isEmpty() && source != "UC")
            missed << key_of(line, journal_source, source);
        if (line[HLAKNIF::SID].isEmpty() && counter.startsWith(u'F'))
            missed << key_of(line, journal_counter, counter);
        if (!missed.isEmpty())
            unlinked << missed.join("  ");
    }
    save.commit();
    show_misses(kh, "HLAKNIF", misses, unlinked);
}

void relink_pairings(Kh& kh, Table& pairings, const Identities& identities) {
    if (!has_parts(pairings, pairing_settlement) || !has_parts(pairings, pairing_invoice))
        return;
    int misses = 0;
    QStringList unlinked;
    Transaction save(kh.session());
    for (Row& pairing : pairings.rows()) {
        const QString settlement = text_of(pairing, pairing_settlement.kind);
        const QString side = text_of(pairing, pairing_invoice.kind);
        const QString settlement_kind = settlement + (pairing[PLAFA::ZCASPL] > 0 ? "P" : "V");
        relink(pairing, PLAFA::ZIDPL,
               settlement == "U" ? std::nullopt : std::optional(key_of(pairing, pairing_settlement, settlement_kind)),
               identities, misses);
        relink(pairing, PLAFA::ZIDFA,
               side == "D" || side == "O" ? std::optional(key_of(pairing, pairing_invoice, "F" + side)) : std::nullopt,
               identities, misses);
        pairings.update(pairing);
        QStringList missed;
        if (pairing[PLAFA::ZIDPL].isEmpty() && settlement != "U")
            missed << key_of(pairing, pairing_settlement, settlement_kind);
        if (pairing[PLAFA::ZIDFA].isEmpty() && (side == "D" || side == "O"))
            missed << key_of(pairing, pairing_invoice, "F" + side);
        if (!missed.isEmpty())
            unlinked << missed.join("  ");
    }
    save.commit();
    show_misses(kh, "PLAFA", misses, unlinked);
}

}

QString natural_key(const QString& prefix, int period, const QString& code, qint64 number) {
    return prefix.leftJustified(2, u' ', true) + QString::number(period).rightJustified(6, u' ', true) +
           code.leftJustified(2, u' ', true) + QString::number(number).rightJustified(6, u'0', true);
}

QString cash_key(const Row& document) {
    return natural_key(document[POKLADNA::CASPOP] != 0 ? "PP" : "PV", document[POKLADNA::OBDPO],
                       document[POKLADNA::OZNPO], document[POKLADNA::CVUPO]);
}

QString bank_key(const Row& item) {
    return natural_key(item[PLATBY::CASPL] > 0 ? "BP" : "BV", item[PLATBY::OBDPL], item[PLATBY::BANPL],
                       item[PLATBY::CVUPL]);
}

QString invoice_key(const Row& invoice) {
    return natural_key(invoice[FAKTURY::SMEFA] == "D" ? "FD" : "FO", invoice[FAKTURY::OBDFA], invoice[FAKTURY::DRUFA],
                       invoice[FAKTURY::SBOFA]);
}

void dopln_id(Kh& kh) {
    if (!kh.ask("Doplnit ID - jednoznačné kódy k položkám ?"))
        return;
    Table* tables[7] = {};
    const TableDeclaration* declarations[] = {&DOD::table,     &FAKTURY::table, &POKLADNA::table, &PLATBY::table,
                                              &HLAKNIF::table, &PLAFA::table,   &OPISY::table};
    for (int index = 0; index < 7; ++index)
        if (!(tables[index] = kh.use(*declarations[index])))
            return kh.session().close_all();
    auto& [dod, invoices, cash, bank, journal, pairings, copies] = tables;

    const Identities identities = renew_identities(kh, *copies, *cash, *bank, *invoices);
    if (!are_unique(kh, identities))
        return kh.session().close_all();
    relink_journal(kh, *journal, identities);
    relink_pairings(kh, *pairings, identities);
}

QString alltstr(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number: {
        const Decimal number = value.to_decimal();
        return number == number.rounded(0) ? number.rounded(0).to_string() : format_amount(number).remove(u' ');
    }
    case Value::Type::Text:
        return value.to_text().trimmed();
    case Value::Type::Date:
        return value.to_date().is_empty() ? QString(".  .") : value.to_date().to_text().trimmed();
    case Value::Type::Logical:
        return value.to_bool() ? "ANO" : "NE";
    default:
        return " ";
    }
}

}

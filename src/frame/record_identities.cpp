/*
 * Gives documents new identities and rebuilds the links of the journal and the pairings, which
 * name those documents by natural key. plan_identities renews the identities first and remembers
 * them by key; relink then looks up the key that each row spells out. Changes gather in the plan
 * until dopln_id has ruled out repeats, and save_identities writes them. The plan points at the
 * tables, so they must stay open until then. Both sides have to spell a key alike, so natural_key
 * and the prefixes can only change together.
 */
#include "frame/record_identities.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/opisy.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "platform/base/picture.h"

#include <map>
#include <span>

namespace vorn {
namespace {

/// The older journal and pairing layouts name both documents of a row by the parts of their natural keys.
struct KeyParts {
    // Names of columns, not their values; they are looked up in the row when a key is built.
    const char* kind;
    const char* period;
    const char* code;
    const char* number;
};

// A journal row names two documents: the D columns lead to DID, the S columns to SID.
constexpr KeyParts journal_source{"DTYP", "DOBDOBI", "DDRUH", "DINTCIS"};
constexpr KeyParts journal_counter{"STYP", "SOBDOBI", "SDRUH", "SINTCIS"};
constexpr KeyParts pairing_settlement{"ZPLATBA", "ZOBDPL", "ZOZNPL", "ZCVUPL"};
constexpr KeyParts pairing_invoice{"ZSMEFA", "ZOBDFA", "ZDRUFA", "ZSBOFA"};

QString text_of(const Row& row, const char* name) {
    return row.value(QString(name)).to_text().trimmed();
}

/// One field that points at a document by the parts of its natural key.
struct Link {
    AnyField field;
    KeyParts parts;
    /// The prefix of the key that the row names, or nothing when it names no document of the books.
    std::function<std::optional<QString>(const Row&)> prefix;
    /// Whether the row is shown among those left unlinked when the field stays empty.
    std::function<bool(const Row&)> listed;

    // The key to look up, or nothing when the row names no document. It must come out exactly as
    // cash_key, bank_key or invoice_key built it.
    std::optional<QString> key(const Row& row) const {
        const auto kind = prefix(row);
        if (!kind)
            return std::nullopt;
        return natural_key(*kind, row.value(QString(parts.period)).to_int(), row.value(QString(parts.code)).to_text(),
                           row.value(QString(parts.number)).to_int64());
    }
    /// What is shown of an unlinked row: the key as the row spells it.
    QString shown_key(const Row& row) const {
        // Falls back to the raw kind when there is no prefix, so that such a row can still be
        // shown.
        const QString kind = prefix(row).value_or(text_of(row, parts.kind));
        return natural_key(kind, row.value(QString(parts.period)).to_int(), row.value(QString(parts.code)).to_text(),
                           row.value(QString(parts.number)).to_int64());
    }
};

// The kind with its suffix, or nothing when the kind is the one that stands for no document.
std::optional<QString> unless(const Row& row, const char* field, const QString& none, const QString& suffix = {}) {
    const QString kind = text_of(row, field);
    return kind == none ? std::nullopt : std::optional(kind + suffix);
}

// The source counts for each kind but "UC", the counterpart only for invoices, "FD" and "FO".
// Another counterpart that begins with F has no key, yet is listed as unlinked.
const Link journal_links[] = {
    {HLAKNIF::DID, journal_source, [](const Row& row) { return unless(row, journal_source.kind, "UC"); },
     [](const Row& row) { return text_of(row, journal_source.kind) != "UC"; }},
    {HLAKNIF::SID, journal_counter,
     [](const Row& row) {
         const QString kind = text_of(row, journal_counter.kind);
         return kind == "FD" || kind == "FO" ? std::optional(kind) : std::nullopt;
     },
     [](const Row& row) { return text_of(row, journal_counter.kind).startsWith(u'F'); }},
};

// The pairing keeps shorter kinds, completed here to the prefixes of the keys. "B" with a positive
// ZCASPL becomes "BP", otherwise "BV", by the same test as in bank_key; side "D" becomes "FD".
const Link pairing_links[] = {
    {PLAFA::ZIDPL, pairing_settlement,
     [](const Row& row) { return unless(row, pairing_settlement.kind, "U", row[PLAFA::ZCASPL] > 0 ? "P" : "V"); },
     [](const Row& row) { return text_of(row, pairing_settlement.kind) != "U"; }},
    {PLAFA::ZIDFA, pairing_invoice,
     [](const Row& row) {
         const QString side = text_of(row, pairing_invoice.kind);
         return side == "D" || side == "O" ? std::optional("F" + side) : std::nullopt;
     },
     [](const Row& row) {
         const QString side = text_of(row, pairing_invoice.kind);
         return side == "D" || side == "O";
     }},
};

// Every column of every link must be there; one missing is enough to leave the table alone.
bool has_parts(const Table& table, std::span<const Link> links) {
    return std::ranges::all_of(links, [&](const Link& link) {
        const KeyParts& parts = link.parts;
        return std::ranges::all_of(
            std::initializer_list<const char*>{parts.kind, parts.period, parts.code, parts.number},
            [&](const char* name) { return table.has_field(QString(name)); });
    });
}

QString count_text(int count) {
    return QString::number(count).rightJustified(10);
}

/// The one relinking routine: each link field gets the identity that its key was given now, or is emptied.
void relink(IdentityPlan& plan, Table& table, std::span<const Link> links, IdentityPlan::Unlinked& unlinked) {
    if (!has_parts(table, links))
        return; // A table of the present layout points by identities already.
    // Set only for a table that was gone through, so show_unlinked stays silent about the others.
    unlinked.checked = true;
    for (Row& row : table.rows()) {
        QStringList missed;
        for (const Link& link : links) {
            const auto key = link.key(row);
            const auto found = key ? plan.identities.find(*key) : plan.identities.end();
            // A miss is a key that no document has; a row that names none is not counted. Misses
            // count links, while the list below holds rows, so a row with two misses adds 2 here
            // and one line there.
            unlinked.misses += key && found == plan.identities.end();
            // Without a match the field is emptied, so no old identity stays behind.
            row.set_value(link.field, found == plan.identities.end() ? QString() : found->second);
            if (row.value(link.field).to_text().trimmed().isEmpty() && link.listed(row))
                missed << link.shown_key(row);
        }
        if (!missed.isEmpty())
            unlinked.rows << missed.join("  ");
        // A row whose links come out the same needs no writing.
        if (row.is_changed())
            plan.changes.push_back({&table, row});
    }
}

// Gives every row a new identity, even one that has one already. Without a key function, as for
// OPISY, the identities are not remembered and nothing can be linked to them.
template <typename Field>
void renew(IdentityPlan& plan, Table& table, const Field& field, const std::function<IdKind(const Row&)>& kind,
           const std::function<QString(const Row&)>& key, Kh& kh) {
    for (Row& row : table.rows()) {
        row.set(field, kh.new_id(kind(row)));
        if (key)
            plan.identities.emplace(key(row), row[field]);
        plan.changes.push_back({&table, row});
    }
}

// Tells the count in any case, but shows the list only if there were misses.
void show_unlinked(Kh& kh, const QString& table, const IdentityPlan::Unlinked& unlinked) {
    if (!unlinked.checked)
        return;
    kh.inform("Počet nepřiřazených položek v " + table + count_text(unlinked.misses));
    if (unlinked.misses > 0)
        kh.prompts().choose("Nepřiřazené položky v " + table, unlinked.rows);
}

}

// The documents come before the links, as relink needs their new identities. With repeats found
// the links are left out, since a key could lead to more than one document.
IdentityPlan plan_identities(Kh& kh, const IdentityTables& tables) {
    IdentityPlan plan;
    renew(
        plan, tables.copies, OPISY::ID, [](const Row&) { return IdKind::Staged; }, {}, kh);
    renew(
        plan, tables.cash, POKLADNA::ID, [](const Row&) { return IdKind::Cash; }, cash_key, kh);
    renew(
        plan, tables.bank, PLATBY::ID, [](const Row&) { return IdKind::Bank; }, bank_key, kh);
    renew(
        plan, tables.invoices, FAKTURY::ID,
        [](const Row& invoice) {
            return invoice[FAKTURY::SMEFA] == "D" ? IdKind::ReceivedInvoice : IdKind::IssuedInvoice;
        },
        invoice_key, kh);

    std::map<QString, int> by_key;
    std::map<QString, int> by_identity;
    for (const auto& [key, identity] : plan.identities) {
        ++by_key[key];
        ++by_identity[identity];
    }
    // Counts the identities that repeat, not the documents: three that share one count as 1.
    plan.repeated_identities =
        int(std::ranges::count_if(by_identity, [](const auto& entry) { return entry.second > 1; }));
    for (const auto& [key, count] : by_key)
        if (count > 1)
            plan.repeated_keys << key + "  " + QString::number(count);
    if (plan.is_sound()) {
        relink(plan, tables.journal, journal_links, plan.journal);
        relink(plan, tables.pairings, pairing_links, plan.pairings);
    }
    return plan;
}

// One transaction covers all tables, and the commit comes after the last update, so identities and
// the links to them change together.
void save_identities(Kh& kh, const IdentityPlan& plan) {
    Transaction save(kh.session());
    for (auto [table, row] : plan.changes)
        table->update(row);
    save.commit();
}

// Always 16 characters, as each part is padded or cut to its width: "FD", 202403, "1" and 57 give
// "FD2024031 000057". Trailing blanks in the code make no difference.
QString natural_key(const QString& prefix, int period, const QString& code, qint64 number) {
    return prefix.leftJustified(2, u' ', true) + QString::number(period).rightJustified(6, u' ', true) +
           code.leftJustified(2, u' ', true) + QString::number(number).rightJustified(6, u'0', true);
}

QString cash_key(const Row& document) {
    return natural_key(is_cash_receipt(document) ? "PP" : "PV", document[POKLADNA::OBDPO], document[POKLADNA::OZNPO],
                       document[POKLADNA::CVUPO]);
}

// Income has a positive amount; zero goes with the expenses, as in pairing_links.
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
    // The array, the declarations and the names bound below go in the same order; a change to one
    // must be made in all three.
    Table* tables[7] = {};
    const TableDeclaration* declarations[] = {&DOD::table,     &FAKTURY::table, &POKLADNA::table, &PLATBY::table,
                                              &HLAKNIF::table, &PLAFA::table,   &OPISY::table};
    for (int index = 0; index < 7; ++index)
        if (!(tables[index] = kh.use(*declarations[index])))
            return kh.session().close_all();
    auto& [dod, invoices, cash, bank, journal, pairings, copies] = tables;

    // Nothing is written until the whole plan is known to hold.
    const IdentityPlan plan = plan_identities(kh, {*copies, *cash, *bank, *invoices, *journal, *pairings});
    kh.inform("Počet duplicitních ID:" + count_text(plan.repeated_identities) +
              "\nPočet duplicitních klíčů:" + count_text(int(plan.repeated_keys.size())) + ".");
    // Both kinds of repeats end the run before anything is saved. Repeated keys are listed first,
    // so the user can find the documents.
    if (plan.repeated_identities > 0) {
        kh.refuse("S duplicitními ID nelze pokračovat !");
        return kh.session().close_all();
    }
    if (!plan.repeated_keys.isEmpty()) {
        kh.prompts().choose("Duplicitní klíče", plan.repeated_keys);
        kh.refuse("S duplicitními klíči nelze pokračovat !");
        return kh.session().close_all();
    }
    save_identities(kh, plan);
    show_unlinked(kh, "HLAKNIF", plan.journal);
    show_unlinked(kh, "PLAFA", plan.pairings);
}

// A value as trimmed text: a logical one as ANO or NE, an empty date as its bare dots, and a type
// not named here as one blank.
QString alltstr(const Value& value) {
    switch (value.type()) {
    case Value::Type::Number: {
        const Decimal number = value.to_decimal();
        // A whole number loses its decimals, so 7.00 gives "7"; any other is formatted as an
        // amount, without the blanks.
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

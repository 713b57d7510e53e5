// The documents of a merge as the user knows them.

#include "admin/movements_merge.h"

#include <QRegularExpression>

namespace vorn::movements_merge {

// Turns ids, amounts and registers into the names that the user knows, and checks the package
// against the firm's year and its import switches. document_named() is the base: it looks an id up
// among the documents here and returns an empty text when it is unknown, which known_as(),
// posted_named() and in_words() rely on for their fallbacks. The checks read the package directly,
// mostly by its own ids, and word registers through the shared table document_registers, so that
// their results can be compared with each other.
QString Merge::in_words(QString fault) const {
    // The kind and ten characters: "_" or a space, or the "$" of one drawn by a merge, and the digits.
    static const QRegularExpression identities("\\b[A-Z][_$0-9A-Z]{10}\\b");
    QStringList found;
    for (auto match = identities.globalMatch(fault); match.hasNext();)
        found << match.next().captured();
    // An id that cannot be named stays in the text as it is, so the user still has something to
    // quote.
    for (const QString& id : found)
        if (const QString name = known_as(id); !name.isEmpty())
            fault.replace(id, "(" + name + ")");
    // Amounts as the other boxes write them; a count stays a count, and an amount in a currency has no crowns.
    if (fault.startsWith("počet "))
        return fault;
    static const QRegularExpression amounts("(\\b(?:je|být|zbývá) )(-?[0-9]+(?:\\.[0-9]+)?)(?=[,;\\s]|$)");
    const bool in_currency = fault.contains(" v měně ");
    QString worded;
    qsizetype from = 0;
    // Just the number after "je", "být" or "zbývá" is rewritten. The position moves on after a
    // successful replacement alone, so an amount that cannot be parsed is carried over unchanged
    // with the text that follows.
    for (auto match = amounts.globalMatch(fault); match.hasNext();) {
        const auto found_amount = match.next();
        const auto amount = Decimal::parse(found_amount.captured(2).toStdString());
        if (!amount)
            continue;
        worded += fault.mid(from, found_amount.capturedStart(2) - from) +
                  (in_currency ? format(*amount, "999 999 999.99").trimmed() : crowns(*amount));
        from = found_amount.capturedEnd(2);
    }
    return worded + fault.mid(from);
}

namespace {

/// The registers of the package's documents as the user knows them, with the code of each register.
struct Registers {
    const TableDeclaration* documents;
    const char* code;
    const TableDeclaration* registers;
    const char* register_code;
    const char* named;
};

// brings_new() refers to these entries by position, so a new kind belongs at the end or that
// function has to change too.
const Registers document_registers[] = {
    {&POKLADNA::table, "OZNPO", &POKL::table, "DRUPO", "pokladna "},
    {&PLATBY::table, "BANPL", &UCTYB::table, "DRUUC", "bankovní účet "},
    {&FAKTURY::table, "DRUFA", &DRUFAKT::table, "DRUFA", "druh faktur "},
    {&IDOKLADY::table, "DRUH", &DRUDOKL::table, "DRUH", "druh ostatních dokladů "},
};

}

// Lists the package's documents posted outside this firm's year. If either firm has no first
// period, or both have the same year, the ledger is not searched and the list is empty.
QStringList Merge::of_another_years_firm() const {
    const Row here = local(DOD::table).first().value_or(local(DOD::table).blank());
    const Row theirs = source(DOD::table).first().value_or(source(DOD::table).blank());
    const int first = here[DOD::DOBDU1];
    const int last = here[DOD::DOBDU2];
    if (first == 0 || theirs[DOD::DOBDU1] == 0 || (theirs[DOD::DOBDU1] == first && theirs[DOD::DOBDU2] == last))
        return {};
    const ById cash(source(POKLADNA::table));
    const ById items(source(PLATBY::table));
    const ById invoices(source(FAKTURY::table));
    const ById offsets(source(ZAPOCTY::table));
    // The ids are looked up in indexes of the package itself, so no renaming is needed, and
    // documents not yet here can be named too.
    const auto named = [&](const QString& id) -> QString {
        if (const auto row = cash.find(id))
            return "pokladní doklad " + cash_named(*row);
        if (const auto row = items.find(id))
            return "pohyb v bance " + (*row)[PLATBY::BANPL] + "-" + statement_text(*row).trimmed();
        if (const auto row = invoices.find(id))
            return invoice_named(*row);
        if (const auto row = offsets.find(id))
            return "zápočet " + QString::number((*row)[ZAPOCTY::ZCISLO]);
        return {};
    };
    QStringList found;
    source(HLAKNIF::table).scan([&](const Row& line) {
        const int period = line[HLAKNIF::OBDOBI];
        // For a year from 202404 to 202503 the periods from 202404 to 202503 pass, and so does
        // 202400, which 202404 / 100 * 100 gives. Period 202403 or 202504 is reported.
        if ((period >= first || period == first / 100 * 100) && period <= last)
            return;
        const QString document = named(line[HLAKNIF::DID]);
        const QString text = (document.isEmpty() ? "zaúčtování " + line[HLAKNIF::POZN].trimmed() : document) + " (" +
                             format(period, "9999/99") + ")";
        // A document has several ledger lines, and it is listed once for each period.
        if (!found.contains(text))
            found << text;
    });
    return found;
}

// Lists the registers used by the package's documents that are not switched on for import here. A
// register missing here is not among the allowed ones and is listed too. The set removes repeated
// codes and sorts them.
QStringList Merge::not_importable() const {
    QStringList found;
    for (const Registers& kind : document_registers) {
        std::set<QString> allowed;
        local(*kind.registers).scan([&](const Row& row) {
            if (row.value("IMP_ANO").to_bool())
                allowed.insert(row.value(kind.register_code).to_text().trimmed());
        });
        std::set<QString> theirs;
        source(*kind.documents).scan([&](const Row& row) {
            if (const QString code = row.value(kind.code).to_text().trimmed(); !allowed.contains(code))
                theirs.insert(code);
        });
        for (const QString& code : theirs)
            found << kind.named + code;
    }
    return found;
}

// True once a document of an importable register has an id, after renaming, that is not here yet.
// Offsets do not count by themselves. The indexes of local documents are dereferenced, so they
// have to be built before the call.
bool Merge::brings_new() const {
    const std::pair<const Registers*, const ById*> kinds[] = {
        {&document_registers[0], &*cash_documents_},
        {&document_registers[1], &*bank_items_},
        {&document_registers[2], &*invoices_},
        {&document_registers[3], &*other_documents_},
    };
    for (const auto& [kind, here] : kinds) {
        std::set<QString> allowed;
        local(*kind->registers).scan([&](const Row& row) {
            if (row.value("IMP_ANO").to_bool())
                allowed.insert(row.value(kind->register_code).to_text().trimmed());
        });
        bool found = false;
        source(*kind->documents).scan([&](const Row& row) {
            found = found || (allowed.contains(row.value(kind->code).to_text().trimmed()) &&
                              !here->contains(renamed(row).value("ID").to_text()));
        });
        if (found)
            return true;
    }
    return false;
}

// Finds the cash registers and bank accounts, refused here, through which the branch paid invoices
// that would be imported. These are the payments whose absence would leave such invoices with a
// wrong balance.
QStringList Merge::not_importable_payers() const {
    const QStringList refused = not_importable();
    const std::set<QString> kinds = importable(DRUFAKT::table, DRUFAKT::DRUFA);
    std::set<QString> invoices;
    source(FAKTURY::table).scan([&](const Row& row) {
        if (kinds.contains(row[FAKTURY::DRUFA].trimmed()))
            invoices.insert(row[FAKTURY::ID]);
    });
    const ById their_cash(source(POKLADNA::table));
    const ById their_items(source(PLATBY::table));
    QStringList found;
    source(PLAFA::table).scan([&](const Row& pairing) {
        if (!invoices.contains(pairing[PLAFA::ZIDFA]))
            return;
        QString payer;
        if (const auto cash =
                pairing[PLAFA::ZPLATBA].startsWith('P') ? their_cash.find(pairing[PLAFA::ZIDPL]) : std::nullopt)
            payer = "pokladna " + (*cash)[POKLADNA::OZNPO].trimmed();
        else if (const auto item =
                     pairing[PLAFA::ZPLATBA].startsWith('B') ? their_items.find(pairing[PLAFA::ZIDPL]) : std::nullopt)
            payer = "bankovní účet " + (*item)[PLATBY::BANPL].trimmed();
        // The payer is worded just as not_importable() words it, which makes the comparison
        // possible. For an offset, or a payment not in the package, it stays empty and matches
        // nothing, since each refused entry has a name before its code.
        if (refused.contains(payer) && !found.contains(payer))
            found << payer;
    });
    return found;
}

// An id may also be that of an operation. It is then named by the first of its ledger lines whose
// document is known, with a prefix to show that the posting is meant.
QString Merge::known_as(const QString& id) const {
    if (const QString named = document_named(id); !named.isEmpty())
        return named;
    for (const Row& line : local(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, id))
        if (const QString named = document_named(line[HLAKNIF::DID]); !named.isEmpty())
            return "zaúčtování: " + named;
    return {};
}

// The line's own document is tried before the other side, SID, and the text of the line serves
// when neither is known.
QString Merge::posted_named(const Row& line) const {
    for (const auto& field : {HLAKNIF::DID, HLAKNIF::SID})
        if (const QString named = document_named(line[field]); !named.isEmpty())
            return named;
    return "zaúčtování " + line[HLAKNIF::POZN].trimmed();
}

// Expects ids as they are here, so an id from the package has to be renamed first.
QString Merge::document_named(const QString& id) const {
    if (const auto row = cash_documents_->find(id))
        return "pokladní doklad " + cash_named(*row);
    if (const auto row = bank_items_->find(id))
        return "pohyb v bance " + (*row)[PLATBY::BANPL] + "-" + statement_text(*row).trimmed();
    if (const auto row = invoices_->find(id))
        return invoice_named(*row);
    if (const auto row = offsets_->find(id))
        return "zápočet " + QString::number((*row)[ZAPOCTY::ZCISLO]);
    if (const auto row = other_documents_->find(id))
        return "doklad " + (*row)[IDOKLADY::DRUH] + "-" + QString::number((*row)[IDOKLADY::DOKLAD]);
    return {};
}

}

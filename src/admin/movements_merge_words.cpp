// The documents of a merge as the user knows them.

#include "admin/movements_merge.h"

#include <QRegularExpression>

namespace vorn::movements_merge {

QString Merge::in_words(QString fault) const {
    // The kind and ten characters: "_" or a space, or the "$" of one drawn by a merge, and the digits.
    static const QRegularExpression identities("\\b[A-Z][_$0-9A-Z]{10}\\b");
    QStringList found;
    for (auto match = identities.globalMatch(fault); match.hasNext();)
        found << match.next().captured();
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

QString Merge::known_as(const QString& id) const {
    if (const QString named = document_named(id); !named.isEmpty())
        return named;
    for (const Row& line : local(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, id))
        if (const QString named = document_named(line[HLAKNIF::DID]); !named.isEmpty())
            return "zaúčtování: " + named;
    return {};
}

QString Merge::posted_named(const Row& line) const {
    for (const auto& field : {HLAKNIF::DID, HLAKNIF::SID})
        if (const QString named = document_named(line[field]); !named.isEmpty())
            return named;
    return "zaúčtování " + line[HLAKNIF::POZN].trimmed();
}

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

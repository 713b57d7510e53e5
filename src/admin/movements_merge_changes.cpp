// What the merge tells of the documents that this firm took earlier and the package holds changed.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

namespace {

/// How a document of one kind is held against the same document here: its own fields, those that count when it is in
/// a currency, and the book that holds its postings.
struct Compared {
    const TableDeclaration* documents;
    std::vector<const char*> fields;
    const char* in_currency;
    std::vector<const char*> currency_fields;
    const TableDeclaration* book;
};

const std::vector<Compared>& compared_kinds() {
    static const std::vector<Compared> kinds = {
        {&POKLADNA::table, cash_compared, "CIZMPO", {"CASPOPM", "CASPOVM", "KURSPO"}, &HLAKNIF::table},
        {&PLATBY::table, bank_compared, "CIZMPL", {"CASPLM", "KURSPL"}, &HLAKNIF::table},
        {&FAKTURY::table, invoice_compared, "CIZMFA", {"CASMFA", "KURSFA"}, &HLAKNIF::table},
        {&ZAPOCTY::table, offset_compared, nullptr, {}, &HLAKNIF::table},
        {&IDOKLADY::table, other_document_compared, nullptr, {}, &KNIHA::table},
    };
    return kinds;
}

/// What a line posts: its own whole, and a line that settles an invoice by where it posts, since a payment of an
/// invoice that this firm paid meanwhile is taken for a part only, and split here at the rounding.
void add_posting(Posted& posted, const Row& line) {
    QStringList parts;
    for (const char* field : {"DTYP", "OBDOBI", "UCET", "STR", "ZAK"})
        parts << line.value(field).to_text().trimmed();
    const QString settled = line.has_field("SID") ? line.value("SID").to_text().trimmed() : QString();
    if (!settled.isEmpty() && settled != line.value("DID").to_text().trimmed())
        posted.settling.insert((parts << line.value("STYP").to_text().trimmed() << settled).join(u'|'));
    else
        posted.own.insert((parts << line.value("MD").to_text() << line.value("DAL").to_text()).join(u'|'));
}

}

std::optional<QString> Merge::changed(const TableDeclaration& documents, const Row& mine, const Row& theirs,
                                      bool fields_taken, bool postings_taken) {
    const Compared& kind = *std::ranges::find(compared_kinds(), &documents, &Compared::documents);
    bool differ = false;
    if (!fields_taken) {
        differ = std::ranges::any_of(kind.fields,
                                     [&](const char* field) { return mine.value(field) != theirs.value(field); });
        if (kind.in_currency && mine.value(kind.in_currency).to_bool())
            differ = differ || std::ranges::any_of(kind.currency_fields, [&](const char* field) {
                         return mine.value(field) != theirs.value(field);
                     });
    }
    if (postings_taken)
        return differ ? std::optional(QString()) : std::nullopt;
    // Each book's lines by their document, here as they stood before the merge and there with the identities renamed.
    std::optional<PostedBook>& book = postings_[kind.book];
    if (!book) {
        book.emplace();
        local(*kind.book).scan([&](const Row& line) { add_posting(book->here[line.value("DID").to_text()], line); });
        source(*kind.book).scan([&](const Row& line) {
            const Row theirs_renamed = renamed(line);
            add_posting(book->there[theirs_renamed.value("DID").to_text()], theirs_renamed);
        });
    }
    const auto posted = [&](const std::map<QString, Posted>& lines) {
        const auto found = lines.find(mine.value("ID").to_text());
        return found == lines.end() ? Posted() : found->second;
    };
    // Their lines that settle an invoice here paid off before their payment came were not taken, the payment staying
    // unpaired here for the user to post: they are no change. A pairing that the branch made after the payment was
    // taken is one, whatever the invoice has open here.
    Posted there = posted(book->there);
    const QString id = mine.value("ID").to_text();
    const auto left_out = remembered_.find(PLAFA::table.alias);
    std::erase_if(there.settling, [&](const QString& line) {
        const QString invoice = line.section(u'|', -1);
        const auto paid = invoices_->find(invoice);
        return left_out != remembered_.end() && paid && (*paid)[FAKTURY::ZBYFA].is_zero() &&
               (*paid)[FAKTURY::ZBYFAM].is_zero() && !local(PLAFA::table).first([&](const Row& pairing) {
                   return pairing[PLAFA::ZIDPL] == id && pairing[PLAFA::ZIDFA] == invoice;
               }) &&
               source(PLAFA::table).first([&](const Row& their_row) {
                   const Row theirs = renamed(their_row);
                   return theirs[PLAFA::ZIDPL] == id && theirs[PLAFA::ZIDFA] == invoice &&
                          left_out->second.contains(their_row[PLAFA::ID_OPERACE]);
               });
    });
    const bool posted_otherwise = posted(book->here) != there;
    if (!differ && !posted_otherwise)
        return std::nullopt;
    return posted_otherwise ? QString(" (změněno zaúčtování)") : QString();
}

}

/*
 * Compares the VAT of tax documents with the amounts posted on VAT accounts and reports what has
 * no counterpart. Documents and journal lines are both reduced to the same kind of item, joined by
 * the document's id. Pairing sets a flag on both partners, and the report is built from the items
 * whose flag is still clear. The lines must be sorted by id before the pairing, because it finds
 * them with a binary search. The printing entry point refuses blank lists first, then runs the
 * comparison and prints only a report that has rows.
 */
#include "vat/posting_check.h"

#include "dictionary/dane_id.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/tax_fields.h"

namespace vorn {
namespace {

/// One side of the comparison: a tax document's VAT, or a journal line.
struct Item {
    // Join key of the comparison. In a journal line its first letter also tells which table holds
    // the document.
    QString id;
    QString typ;
    QString druh;
    qint64 sbor = 0;
    qint64 cislo = 0;
    int ucet = 0;
    // For a document the VAT at the checked rate; for a line its MD or DAL amount, whichever side
    // is checked.
    Decimal amount;
    QString pozn;
    QString doklad;
    // Set on both partners by match; unmatched leaves out the items that have it.
    bool matched = false;
};

namespace POMPP {
// clang-format off
#define VORN_LIST(F) \
    F(FP, text, 1)              /* unused */ \
    F(DRUH, text, 2)            /* book: invoice kind, cash desk, bank account or kind of document */ \
    F(TYP, text, 2)             /* "FD", "FO", "PP", "PV", "BP", "BV", "OD" or the journal's own type */ \
    F(SBOR, long_number, 10)    /* number within the book */ \
    F(CISLO, long_number, 10)   /* document number or variable symbol */ \
    F(UCET, number, 8)          /* account of a journal line */ \
    F(DAN, decimal, 13, 2)      /* VAT of a document */ \
    F(UDAN, decimal, 13, 2)     /* amount of a journal line */ \
    F(POZN, text, 20)           /* text of the document or line */ \
    F(ZRU, logical)             /* unused */ \
    F(ID, text, 11)             /* unused */ \
    F(DOKLAD, text, 12)         /* label of the document */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// These two equal the widths of POZN and DOKLAD in POMPP, to which unmatched cuts the texts.
// Change them together with the columns.
constexpr int text_width = 20;
constexpr int label_width = 12;

QString cash_type(const Row& document) {
    return is_cash_receipt(document) ? "PP" : "PV";
}

QString bank_type(const Row& document) {
    return bank_book.is_receipt(document) ? "BP" : "BV";
}

/// Fills what the document of an item tells: its book, numbers, text and label.
bool complete_from_invoice(Item& item, const Row& invoice) {
    // The type is left alone here, unlike in the three functions below: tax_documents has already
    // set it from the invoice's side, and a journal line keeps the type it was posted with.
    item.druh = invoice[FAKTURY::DRUFA];
    item.sbor = invoice[FAKTURY::SBOFA];
    item.cislo = invoice[FAKTURY::CISFA];
    item.pozn = invoice[FAKTURY::AD2FA];
    item.doklad = PostingCheck::pozn_den("F" + invoice[FAKTURY::SMEFA], item.druh, item.sbor, 0);
    return true;
}

// Replaces the type and text that a journal line brought along, so a line and its cash document
// read alike in the report.
void complete_from_cash(Item& item, const Row& document) {
    item.typ = cash_type(document);
    item.druh = document[POKLADNA::OZNPO];
    item.sbor = document[POKLADNA::CVUPO];
    item.cislo = document[POKLADNA::CISPO];
    item.pozn = document[POKLADNA::NAZPO];
    item.doklad = PostingCheck::pozn_den("PO", item.druh, item.sbor, document[POKLADNA::DPOR]);
}

void complete_from_bank(Item& item, const Row& item_row) {
    item.typ = bank_type(item_row);
    item.druh = item_row[PLATBY::BANPL];
    // Holds the statement and the item in one number, which pozn_den takes apart for the label.
    item.sbor = item_row[PLATBY::CVUPL];
    item.cislo = item_row[PLATBY::CISPL];
    item.pozn = item_row[PLATBY::ADRPL];
    item.doklad = PostingCheck::pozn_den("BA", item.druh, item.sbor, 0);
}

// The record has one number, DOKLAD, so it serves both as the number within the book and as the
// document number.
void complete_from_other(Item& item, const Row& header) {
    item.typ = "OD";
    item.druh = header[IDOKLADY::DRUH];
    item.sbor = header[IDOKLADY::DOKLAD];
    item.cislo = header[IDOKLADY::DOKLAD];
    item.pozn = header[IDOKLADY::POZN];
    item.doklad = PostingCheck::pozn_den("OD", item.druh, item.sbor, 0);
}

}

// Only the first letter of the type chooses the form. With B the number is statement times
// items_per_statement plus item, so division gives the statement and the remainder the item: 12 *
// items_per_statement + 4 becomes "12/4". The line number is used for P alone and ignored for the
// rest.
QString PostingCheck::pozn_den(const QString& type, const QString& kind, qint64 number, int line) {
    if (type.startsWith('P'))
        return type + "-" + kind + "-" + QString::number(number) + (line != 0 ? "/" + QString::number(line) : "");
    if (type.startsWith('B'))
        return type + "-" + kind + "-" + QString::number(number / items_per_statement) + "/" +
               QString::number(number % items_per_statement);
    return type + "-" + kind + "-" + QString::number(number);
}

// A blank list gives the code alone, without a leading comma; "FV" and "FP" give "FV,FP". A code
// that is already in the list is added again.
QString appended_to_list(const QString& list, const QString& code) {
    return list.trimmed().isEmpty() ? code : list.trimmed() + "," + code;
}

namespace {

/// The tax documents of the check's kinds and periods that carry VAT at its rate.
std::vector<Item> tax_documents(Kh& kh, const PostingCheck& check) {
    const QString kind_list = check.kinds.trimmed().toUpper();
    // The list is read as a text: a code counts when it stands anywhere in it.
    const auto taken = [&](int period, const QString& kind) {
        // An empty kind must be ruled out first, since every text contains the empty one and a
        // document without a kind would otherwise be taken.
        return check.periods.contains(period) && !kind.isEmpty() && kind_list.contains(kind);
    };
    std::vector<Item> documents;
    kh.table(FAKTURY::table).scan([&](const Row& row) {
        // The rate selects the VAT column, so a document with VAT at both rates enters with the
        // checked one alone.
        const Decimal vat = row[invoice_tax.vat(check.rate)];
        // Only a zero VAT is left out. A negative one, as on a credit note, stays in and needs a
        // line with the same negative amount.
        if (!taken(row[FAKTURY::OBDFA], row[FAKTURY::DDDFA]) || vat.is_zero())
            return;
        Item item{.id = row[FAKTURY::ID], .typ = "F" + row[FAKTURY::SMEFA], .amount = vat};
        complete_from_invoice(item, row);
        documents.push_back(item);
    });
    kh.table(POKLADNA::table).scan([&](const Row& row) {
        const Decimal vat = row[cash_tax.vat(check.rate)];
        if (row[POKLADNA::TYPPO] != payment_type::tax_document || !taken(row[POKLADNA::OBDPO], row[POKLADNA::DDDPO]) ||
            vat.is_zero())
            return;
        Item item{.id = row[POKLADNA::ID], .amount = vat};
        complete_from_cash(item, row);
        documents.push_back(item);
    });
    kh.table(PLATBY::table).scan([&](const Row& row) {
        const Decimal vat = row[bank_tax.vat(check.rate)];
        if (row[PLATBY::TYPPL] != payment_type::tax_document || !taken(row[PLATBY::OBDPL], row[PLATBY::DDDPL]) ||
            vat.is_zero())
            return;
        Item item{.id = row[PLATBY::ID], .amount = vat};
        complete_from_bank(item, row);
        documents.push_back(item);
    });
    const Table& headers = kh.table(IDOKLADY::table);
    kh.table(DANE_ID::table).scan([&](const Row& row) {
        const Decimal vat = row[other_document_tax.vat(check.rate)];
        if (!taken(row[DANE_ID::OBDOBI], row[DANE_ID::DRUDD]) || vat.is_zero())
            return;
        // The id is that of the header in IDOKLADY, not of the tax record itself, because journal
        // lines are completed through the header's id. Several tax records of one header thus
        // become several items with the same id, each wanting a line of its own.
        Item item{.id = row[DANE_ID::ID_IDOKL], .amount = vat};
        // Without its header the item stays in with id and amount alone, so it can still be
        // matched or reported.
        if (const auto header = headers.find(IDOKLADY::ID, item.id))
            complete_from_other(item, *header);
        documents.push_back(item);
    });
    return documents;
}

/// The lines of the journal and the ledger on the check's accounts and side, each completed from its document, in the
/// order of their documents.
std::vector<Item> journal_lines(Kh& kh, const PostingCheck& check) {
    const QString account_list = check.accounts.trimmed().toUpper();
    const bool debit = check.side == PostingCheck::Side::Debit;
    // Just the checked side counts: with Debit a line that has 0 in MD is skipped, whatever it has
    // in DAL.
    const auto line_taken = [&](int period, int account, const Decimal& md, const Decimal& dal) {
        return check.periods.contains(period) && account_list.contains(QString::number(account)) &&
               !(debit ? md : dal).is_zero();
    };
    std::vector<Item> lines;
    kh.table(HLAKNIF::table).scan([&](const Row& row) {
        if (line_taken(row[HLAKNIF::OBDOBI], row[HLAKNIF::UCET], row[HLAKNIF::MD], row[HLAKNIF::DAL]))
            lines.push_back({.id = row[HLAKNIF::DID],
                             .typ = row[HLAKNIF::DTYP],
                             .ucet = row[HLAKNIF::UCET],
                             .amount = debit ? row[HLAKNIF::MD] : row[HLAKNIF::DAL],
                             .pozn = row[HLAKNIF::POZN]});
    });
    // Ledger lines all get the type "OD", while the journal's lines above bring their own.
    kh.table(KNIHA::table).scan([&](const Row& row) {
        if (line_taken(row[KNIHA::OBDOBI], row[KNIHA::UCET], row[KNIHA::MD], row[KNIHA::DAL]))
            lines.push_back({.id = row[KNIHA::DID],
                             .typ = "OD",
                             .ucet = row[KNIHA::UCET],
                             .amount = debit ? row[KNIHA::MD] : row[KNIHA::DAL],
                             .pozn = row[KNIHA::POZN]});
    });
    const Table& headers = kh.table(IDOKLADY::table);
    // A line whose document is not found, or whose id starts with another letter, keeps the type
    // and text from the journal; its kind stays empty and its numbers 0.
    for (Item& line : lines) {
        // front() must not be called on an empty text, so a line without a document gets a null
        // letter, which no branch below accepts.
        const QChar letter = line.id.isEmpty() ? QChar() : line.id.front();
        if (letter == u'O' || letter == u'D') {
            if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, line.id))
                complete_from_invoice(line, *invoice);
        } else if (letter == u'P') {
            if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, line.id))
                complete_from_cash(line, *document);
        } else if (letter == u'B') {
            if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, line.id))
                complete_from_bank(line, *item);
        } else if (letter == u'K') {
            if (const auto header = headers.find(IDOKLADY::ID, line.id))
                complete_from_other(line, *header);
        }
    }
    // match relies on this order. Being stable, the sort leaves lines of one document as they were
    // read, journal before ledger, which decides the line taken first among equal amounts.
    std::ranges::stable_sort(lines, {}, &Item::id);
    return lines;
}

/// Each document takes the first free line of its own that carries exactly its VAT.
void match(std::vector<Item>& documents, std::vector<Item>& lines) {
    for (Item& document : documents) {
        // Points to the first line with this id or, if there is none, to a greater id or the end,
        // where the loop stops at once.
        const auto first = std::ranges::lower_bound(lines, document.id, {}, &Item::id);
        // Amounts are not summed. A VAT of 210.00 posted as 100.00 and 110.00 stays unmatched, and
        // the document and both lines are reported.
        for (auto line = first; line != lines.end() && line->id == document.id; ++line)
            if (!line->matched && line->amount == document.amount) {
                // The line is used up here, so two items of one id with 21.00 each need two lines
                // of 21.00.
                line->matched = document.matched = true;
                break;
            }
    }
}

/// The documents and lines that found no counterpart, ordered by type, kind and number.
MemoryRows unmatched(const std::vector<Item>& documents, const std::vector<Item>& lines) {
    MemoryRows report(POMPP::columns);
    // The flag chooses the columns: a document fills DAN and leaves UCET and UDAN at zero, a line
    // fills UCET and UDAN and leaves DAN at zero.
    const auto add = [&](const Item& item, bool is_line) {
        if (item.matched)
            return;
        report.append(report.blank()
                          .set(POMPP::DRUH, item.druh)
                          .set(POMPP::TYP, item.typ)
                          .set(POMPP::SBOR, item.sbor)
                          .set(POMPP::CISLO, item.cislo)
                          .set(POMPP::UCET, is_line ? item.ucet : 0)
                          .set(POMPP::DAN, is_line ? Decimal() : item.amount)
                          .set(POMPP::UDAN, is_line ? item.amount : Decimal())
                          .set(POMPP::POZN, item.pozn.left(text_width))
                          .set(POMPP::DOKLAD, item.doklad.left(label_width)));
    };
    for (const Item& document : documents)
        add(document, false);
    for (const Item& line : lines)
        add(line, true);
    // Where type, kind and number agree, a document and its line come together, so a wrongly
    // posted amount shows as a DAN row beside a UDAN row.
    report.sort({POMPP::TYP, POMPP::DRUH, POMPP::SBOR});
    return report;
}

}

MemoryRows PostingCheck::differences(Kh& kh) const {
    std::vector<Item> documents = tax_documents(kh, *this);
    std::vector<Item> lines = journal_lines(kh, *this);
    match(documents, lines);
    return unmatched(documents, lines);
}

bool PostingCheck::tiskni(Kh& kh) const {
    // With a blank list nothing would be selected on one side of the comparison; with both blank
    // the report would be empty and look like a clean result. A list of spaces counts as blank.
    if (kinds.trimmed().isEmpty() || accounts.trimmed().isEmpty())
        return kh.refuse(kh.tx("Vyplňte druhy DD a analytické účty."));
    const MemoryRows report = differences(kh);
    // False here means that there was nothing to print, not that the check failed.
    if (report.is_empty()) {
        kh.inform(kh.tx("Kontrolou nebyly nalezeny žádné chyby."));
        return false;
    }
    // Upper-cased as in tax_documents, so the print shows the codes in the form they were compared
    // in.
    const QString kind_list = kinds.trimmed().toUpper();
    const QString account_list = accounts.trimmed();
    const Decimal& percent = rate == VatRate::Reduced ? kh.firm().cfsd1 : kh.firm().cfsd2;
    PrintJob job("r0danekw", report);
    // The numeric values of Side go to the print, so they must not be renumbered. The percentage
    // in the heading loses its decimals: a rate of 21.00 with the list "FV" gives "21%: FV".
    job.value("qqood", periods.from)
        .value("qqodo", periods.to)
        .value("qqsaz", rate == VatRate::Reduced ? 1 : 2)
        .value("qqstr", static_cast<int>(side))
        .value("qqddd", kind_list)
        .value("qquct", account_list)
        .value("qquct1", QString(side == Side::Debit ? "MD: " : "DAL: ") + account_list)
        .value("qqddd1", QString::number(percent.truncated(0).to_int64()) + "%: " + kind_list);
    tiskw(kh, job);
    return true;
}

}

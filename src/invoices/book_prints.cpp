#include "invoices/book_prints.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/invoice_export.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"

#include <map>
#include <set>

namespace vorn {
namespace {

using namespace FAKTURY;

constexpr auto RECN = fields::number("RECN", 10);

/// Of one partner, or of one invoice with its partner's address.
namespace POMFAK2 {
// clang-format off
#define VORN_LIST(F) \
    F(OBDFA, number, 6) \
    F(DRUFA, text, 2) \
    F(SBOFA, number, 6) \
    F(CISFA, long_number, 10) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(CFMFA, long_number, 10) \
    F(FNA1, text, 30) \
    F(FNA2, text, 30) \
    F(FULI, text, 20) \
    F(FOBE, text, 20) \
    F(FPSC, number, 5) \
    F(CASFA, decimal, 16, 2) \
    F(ZBYFA, decimal, 16, 2) \
    F(ZAKLAD, decimal, 16, 2) \
    F(CASFA0, decimal, 16, 2) \
    F(CASFA1, decimal, 16, 2) \
    F(CASFA2, decimal, 16, 2) \
    F(ZBYFAR, decimal, 16, 2) \
    F(PORADI, number, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One posting line of an invoice, on an account other than those of its kind.
namespace POMUCTY {
// clang-format off
#define VORN_LIST(F) \
    F(DID, text, 16) \
    F(OBDFA, number, 6) \
    F(SBOFA, number, 6) \
    F(DRUFA, text, 2) \
    F(XUCET, number, 8) \
    F(XSTR, number, 3) \
    F(XZAK, text, 10) \
    F(XCASTKA, decimal, 16, 2) \
    F(XTRIDIT, text, 30) \
    F(XOPAK, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

template <class T>
QString range_text(const BookRange<T>& range, const QString& label, const std::function<QString(const T&)>& shown) {
    if (!range.on)
        return {};
    if (!(range.from < range.to))
        return label + "=" + shown(range.from);
    return shown(range.from) + "<=" + label + "<=" + shown(range.to);
}

QString decimal_text(const Decimal& value) {
    return format(value, "999999999999.99").trimmed();
}

bool is_settled(const Row& invoice) {
    return invoice[ZRUFA];
}

Decimal open_part(const Row& invoice) {
    return is_settled(invoice) ? Decimal() : invoice[ZBYFA];
}

void take_address(Kh& kh, Row& line, qint64 partner) {
    using namespace POMFAK2;
    const auto found = kh.table(AFM::table).find(AFM::FCIS, partner);
    if (!found)
        return;
    line.set(FNA1, (*found)[AFM::FNA1]).set(FNA2, (*found)[AFM::FNA2]).set(FULI, (*found)[AFM::FULI]);
    line.set(FOBE, (*found)[AFM::FOBE]).set(FPSC, (*found)[AFM::FPSC]);
}

/// Shape 5: the turnover and the open balance of each partner, the largest first. The invoices are summed as they are
/// read, so that a long book is not held.
MemoryRows by_partner(Kh& kh, const BookSelection& selection) {
    using namespace POMFAK2;
    std::map<qint64, Row> partners;
    MemoryRows lines(POMFAK2::columns);
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (!selection.admits(invoice))
            return;
        auto [place, added] = partners.try_emplace(invoice[FAKTURY::CFMFA], Row(lines.schema()));
        Row& line = place->second;
        if (added) {
            line.set(CFMFA, invoice[FAKTURY::CFMFA]);
            take_address(kh, line, invoice[FAKTURY::CFMFA]);
        }
        line.set(CASFA, line[CASFA] + invoice[FAKTURY::CASFA])
            .set(ZBYFA, line[ZBYFA] + open_part(invoice))
            .set(ZAKLAD, line[ZAKLAD] + invoice[FAKTURY::CASFA1] + invoice[FAKTURY::CASFA2])
            .set(CASFA0, line[CASFA0] + invoice[FAKTURY::CASFA0])
            .set(CASFA1, line[CASFA1] + invoice[FAKTURY::CASFA1])
            .set(CASFA2, line[CASFA2] + invoice[FAKTURY::CASFA2]);
    });
    std::vector<Row> sorted;
    for (auto& [partner, line] : partners)
        sorted.push_back(line);
    std::ranges::stable_sort(sorted, [](const Row& a, const Row& b) { return a[ZAKLAD] > b[ZAKLAD]; });
    for (const Row& line : sorted)
        lines.append(line);
    return lines;
}

/// Shape 6: each invoice with its partner's address.
Row partner_detail_line(Kh& kh, const SchemaPointer& schema, const Row& invoice) {
    using namespace POMFAK2;
    const int year_start = kh.firm().urok1;
    Row line(schema);
    line.set(OBDFA, invoice[FAKTURY::OBDFA])
        .set(DRUFA, invoice[FAKTURY::DRUFA])
        .set(SBOFA, invoice[FAKTURY::SBOFA])
        .set(CISFA, invoice[FAKTURY::CISFA])
        .set(PRIFA, invoice[FAKTURY::PRIFA])
        .set(DATFA, invoice[FAKTURY::DATFA])
        .set(CFMFA, invoice[FAKTURY::CFMFA])
        .set(CASFA, invoice[FAKTURY::CASFA])
        .set(ZBYFA, open_part(invoice))
        .set(ZAKLAD, invoice[FAKTURY::CASFA1] + invoice[FAKTURY::CASFA2])
        .set(CASFA0, invoice[FAKTURY::CASFA0])
        .set(CASFA1, invoice[FAKTURY::CASFA1])
        .set(CASFA2, invoice[FAKTURY::CASFA2])
        .set(ZBYFAR, invoice[FAKTURY::ZBYFAR])
        .set(PORADI, invoice[FAKTURY::OBDFA] >= year_start ? 1 : 0);
    take_address(kh, line, invoice[FAKTURY::CFMFA]);
    return line;
}

/// The order of shape 6: by partner, period and number.
const Order partner_detail_order{FAKTURY::CFMFA, FAKTURY::OBDFA, FAKTURY::SBOFA};

MemoryRows by_partner_detail(Kh& kh, const MemoryRows& selected) {
    MemoryRows lines(POMFAK2::columns);
    for (const Row& invoice : selected.rows({}, partner_detail_order))
        lines.append(partner_detail_line(kh, lines.schema(), invoice));
    return lines;
}

/// Shape 7: the invoices with their posting lines beyond the kind's own accounts, one empty line for an invoice
/// without such lines.
MemoryRows with_postings(Kh& kh, const MemoryRows& selected) {
    using namespace POMUCTY;
    MemoryRows lines(POMUCTY::columns);
    const bool across_kinds = kh.dod()[DOD::DCSFA];
    const Table& kinds = kh.table(DRUFAKT::table);
    const Table& journal = kh.table(HLAKNIF::table);
    std::vector<Row> sorted;
    const auto key = [&](const Row& line) {
        return format(line[OBDFA], "999999") + (across_kinds ? QString() : line[DRUFA]) +
               format(line[SBOFA], "999999") + format(line[XUCET], "9999999999") + format(line[XSTR], "999");
    };
    selected.scan([&](const Row& invoice) {
        const auto head = [&] {
            return Row(lines.schema())
                .set(DID, invoice[ID])
                .set(OBDFA, invoice[FAKTURY::OBDFA])
                .set(SBOFA, invoice[FAKTURY::SBOFA])
                .set(DRUFA, invoice[FAKTURY::DRUFA]);
        };
        bool found = false;
        const auto kind = kinds.find(DRUFAKT::DRUFA, invoice[FAKTURY::DRUFA]);
        if (kind) {
            const std::set<int> own{(*kind)[DRUFAKT::UCTFA], (*kind)[DRUFAKT::UD1FA], (*kind)[DRUFAKT::UD2FA]};
            const bool received = invoice[SMEFA] == invoice_side::received;
            for (const Row& posted : journal.find_all(HLAKNIF::DID, invoice[ID])) {
                if (own.contains(posted[HLAKNIF::UCET]))
                    continue;
                const Decimal amount =
                    received ? posted[HLAKNIF::MD] - posted[HLAKNIF::DAL] : posted[HLAKNIF::DAL] - posted[HLAKNIF::MD];
                if (amount.abs() <= 1)
                    continue;
                sorted.push_back(head()
                                     .set(XUCET, posted[HLAKNIF::UCET])
                                     .set(XSTR, posted[HLAKNIF::STR])
                                     .set(XZAK, posted[HLAKNIF::ZAK])
                                     .set(XCASTKA, amount));
                found = true;
            }
        }
        if (!found)
            sorted.push_back(head());
    });
    for (Row& line : sorted)
        line.set(XTRIDIT, key(line));
    std::ranges::stable_sort(sorted, [](const Row& a, const Row& b) { return a[XTRIDIT] < b[XTRIDIT]; });
    QString previous;
    for (Row& line : sorted) {
        line.set(XOPAK, line[DID] == previous);
        previous = line[DID];
        lines.append(line);
    }
    return lines;
}

PrintJob with_book_values(Kh& kh, PrintJob job, const BookPrint& print) {
    job.value("napis", print.selection.napis()).value("smefa", print.selection.side);
    job.lookup("DRUFAKT", kh.table(DRUFAKT::table), "DRUFA", "DRUFA");
    return job;
}

}

BookSelection BookSelection::starting(Kh& kh, const QString& side) {
    const int period = kh.dod()[side == invoice_side::received ? DOD::DOBDD : DOD::DOBDO];
    BookSelection selection{.side = side};
    selection.period = {false, period, period};
    selection.number = {false, 0, 999'999};
    selection.due = {false, Date(1999, 1, 1), kh.datum()};
    selection.amount = {false, 0, Decimal::from_units(9'999'999'999, 2)};
    selection.symbol = {false, 0, 9'999'999'999};
    selection.partner = {false, 0, 0};
    selection.centre = {false, 0, 999};
    return selection;
}

bool BookSelection::admits(const Row& invoice) const {
    const bool received = invoice[SMEFA] == invoice_side::received;
    if (received != (side == invoice_side::received))
        return false;
    if ((items == Items::Unpaid && invoice[ZRUFA]) || (items == Items::Unposted && invoice[ZUCFA]))
        return false;
    if (!kind.isEmpty() && invoice[DRUFA] != kind)
        return false;
    if (!period.admits(invoice[OBDFA]) || !number.admits(invoice[SBOFA]) || !due.admits(invoice[DATFA]) ||
        !amount.admits(invoice[CASFA]) || !symbol.admits(invoice[CISFA]) || !partner.admits(invoice[CFMFA]) ||
        !centre.admits(invoice[STRFA]))
        return false;
    // What the user typed is sought as it stands, never read as a condition.
    const QString wanted_text = text.trimmed().toUpper();
    if (by_text && !wanted_text.isEmpty() &&
        !(invoice[AD1FA].leftJustified(AD1FA.width) + invoice[AD2FA]).toUpper().contains(wanted_text))
        return false;
    const QString wanted_account = account.trimmed().toUpper();
    if (by_account && !wanted_account.isEmpty() && !invoice[UCTFA].toUpper().contains(wanted_account))
        return false;
    return true;
}

QString BookSelection::napis() const {
    QStringList parts{side == invoice_side::received ? "DOD.F." : "ODB.F."};
    if (items == Items::Unpaid)
        parts << "NEUHZAZ.";
    if (items == Items::Unposted)
        parts << "NEZAÚČT.";
    const auto add = [&](const QString& part) {
        if (!part.isEmpty())
            parts << part;
    };
    add(range_text<int>(period, "OBDOBĺ", [](const int& value) { return format(value, "@L 9999/99"); }));
    if (!kind.isEmpty())
        parts << "FAKT=" + kind;
    add(range_text<int>(number, "SB.Č.", [](const int& value) { return QString::number(value); }));
    add(range_text<Date>(due, "SPL", [](const Date& value) { return format(value, QString()); }));
    add(range_text<Decimal>(amount, "ČÁSTKA", decimal_text));
    add(range_text<qint64>(symbol, "VARS", [](const qint64& value) { return decimal_text(Decimal(value)); }));
    add(range_text<qint64>(partner, "PART", [](const qint64& value) { return QString::number(value); }));
    add(range_text<int>(centre, "STŘED", [](const int& value) { return QString::number(value); }));
    if (by_text && !text.trimmed().isEmpty())
        parts << "TEXT-" + text.trimmed();
    if (by_account && !account.trimmed().isEmpty())
        parts << "ÚČET-" + account.trimmed();
    return parts.join(" & ");
}

MemoryRows select_book(Kh& kh, const BookSelection& selection) {
    const Table& invoices = kh.table(FAKTURY::table);
    MemoryRows selected(invoices.schema()->extended({RECN}));
    invoices.scan([&](const Row& invoice) {
        if (selection.admits(invoice))
            selected.append(Row(selected.schema()).copy_from(invoice).set(RECN, int(invoice.number())));
    });
    return selected;
}

namespace {

/// The selected invoices in the order of a listing, each read when the print reads it, with its record number.
class ListedInvoices final : public RowSource {
public:
    ListedInvoices(const Table& invoices, std::vector<RecordNumber> numbers)
        : invoices_(invoices), schema_(invoices.schema()->extended({RECN})), numbers_(std::move(numbers)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override {
        const RecordNumber number = numbers_[std::size_t(index)];
        return Row(schema_).copy_from(invoices_.read(number)).set(RECN, int(number));
    }

private:
    const Table& invoices_;
    SchemaPointer schema_;
    std::vector<RecordNumber> numbers_;
};

/// The lines of shape 6 of the selected invoices, each made when the print reads it.
class ListedPartnerInvoices final : public RowSource {
public:
    ListedPartnerInvoices(Kh& kh, std::vector<RecordNumber> numbers)
        : kh_(kh), invoices_(kh.table(FAKTURY::table)), schema_(Schema::make(POMFAK2::columns)),
          numbers_(std::move(numbers)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override {
        return partner_detail_line(kh_, schema_, invoices_.read(numbers_[std::size_t(index)]));
    }

private:
    Kh& kh_;
    const Table& invoices_;
    SchemaPointer schema_;
    std::vector<RecordNumber> numbers_;
};

/// A book's listing of its invoices, in that order and then in the order of entry.
PrintJob listing(Kh& kh, const char* layout, const BookSelection& selection, const Order& order) {
    const Table& invoices = kh.table(FAKTURY::table);
    const auto listed = std::make_shared<ListedInvoices>(
        invoices, invoices.record_numbers([&](const Row& invoice) { return selection.admits(invoice); }, order));
    return PrintJob(layout, listed->schema(), listed);
}

}

MemoryRows book_export(Kh& kh, const BookPrint& print) {
    const MemoryRows selected = select_book(kh, print.selection);
    switch (print.shape) {
    case BookShape::Turnover:
        return by_partner(kh, print.selection);
    case BookShape::TurnoverDetail:
        return by_partner_detail(kh, selected);
    case BookShape::Postings: {
        const MemoryRows postings = with_postings(kh, selected);
        MemoryRows lines(Schema::make(POMFAKTE::posting_columns)
                             ->extended({fields::number("ucet", 8), fields::number("stredisko", 3),
                                         fields::text("zakazka", 10), fields::decimal("ucastka", 16, 2)}));
        postings.scan([&](const Row& posting) {
            const auto invoice = selected.find(ID, posting[POMUCTY::DID]);
            Row line = invoice_export_line(lines.schema(), *invoice);
            lines.append(line.set_value("ucet", posting[POMUCTY::XUCET])
                             .set_value("stredisko", posting[POMUCTY::XSTR])
                             .set_value("zakazka", posting[POMUCTY::XZAK])
                             .set_value("ucastka", posting[POMUCTY::XCASTKA]));
        });
        return lines;
    }
    default: {
        MemoryRows lines(POMFAKTE::book_columns);
        for (const Row& invoice : selected.rows({}, {SMEFA}))
            lines.append(invoice_export_line(lines.schema(), invoice));
        return lines;
    }
    }
}

bool tiskni_sbornik(Kh& kh, const BookPrint& print, const QString& file) {
    const auto refuse = [&] {
        kh.inform("Žádná faktura neodpovídá Vaší podmínce.");
        return false;
    };
    // The listings read their invoices as they print, so that a long book is not held.
    const auto listed = [&](const char* layout, const Order& order) {
        PrintJob job = listing(kh, layout, print.selection, order);
        if (job.row_count() == 0)
            return refuse();
        tiskw(kh, with_book_values(kh, std::move(job), print));
        return true;
    };
    if (file.isEmpty()) {
        switch (print.shape) {
        case BookShape::Total:
            return listed("r0faktaw", {SMEFA});
        case BookShape::ByKind:
            return listed("r0faktw", {DRUFA});
        case BookShape::WithoutVat:
            return listed(print.both_rates ? "r0faktb2" : "r0faktb", {DRUFA});
        case BookShape::Currencies:
            return listed("r0faktcw", {DRUFA, MENAFA});
        default:
            break;
        }
    }

    if (file.isEmpty() && print.shape == BookShape::Turnover) {
        const MemoryRows partners = by_partner(kh, print.selection);
        if (partners.is_empty())
            return refuse();
        tiskw(kh, with_book_values(kh, PrintJob("r0fakto", partners), print));
        return true;
    }
    if (file.isEmpty() && print.shape == BookShape::TurnoverDetail) {
        const Table& invoices = kh.table(FAKTURY::table);
        const auto listed = std::make_shared<ListedPartnerInvoices>(
            kh, invoices.record_numbers([&](const Row& invoice) { return print.selection.admits(invoice); },
                                        partner_detail_order));
        if (listed->size() == 0)
            return refuse();
        tiskw(kh, with_book_values(kh, PrintJob("r0fakto2", listed->schema(), listed), print));
        return true;
    }

    const MemoryRows selected = select_book(kh, print.selection);
    const bool is_empty = selected.is_empty();
    if (is_empty && (file.isEmpty() || print.shape == BookShape::Postings))
        return refuse();
    if (!file.isEmpty())
        return copytoxls(kh, book_export(kh, print), file, print.formatted ? XlsStyle::Formatted : XlsStyle::Plain);

    tiskw(kh, with_book_values(kh, PrintJob("r0faktu", with_postings(kh, selected)), print)
                  .value("suma_casfa", selected.sum(CASFA))
                  .lookup("FAKTURY", selected, "ID", "DID"));
    return true;
}

}

/*
 * Picks the invoices with an open balance and turns them into group sums or a list sorted by
 * account, for the printer or a workbook. `each_chosen` is the common source: it walks the ledger
 * as it is now, or its state at a period's end, and passes on what `is_chosen` lets through.
 * `rows` sums those in a map or makes items with `item_of`, and holds the result in memory.
 * `tiskni` uses `rows` too, except when a current list of items goes to the printer: then
 * `BalanceItems` keeps record numbers and builds the items block by block.
 */
#include "ledger/invoice_balances.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/open_invoices.h"
#include "platform/base/text.h"
#include "platform/report/print_job.h"
#include "platform/xbase/storage/sorted_keys.h"
#include "platform/xbase/transaction.h"

#include <map>

namespace vorn {

InvoiceBalances InvoiceBalances::proposed(Kh& kh) {
    return {.obdobi = kh.dod()[DOD::DOBDD]};
}

namespace {

// The side is decided by comparing two truths: with `vyber` Received the left one is true, so an
// invoice passes when SMEFA is "D"; with Issued it is false, so whatever is not "D" passes. A
// negative remainder counts as open too, since the test is for zero alone.
bool is_chosen(const InvoiceBalances& balances, const Row& invoice) {
    using namespace FAKTURY;
    return !invoice[ZRUFA] && !invoice[ZBYFA].is_zero() && (balances.zalohove || !invoice[ZALOHOVA]) &&
           (balances.vyber == InvoiceBalances::Invoices::All ||
            (balances.vyber == InvoiceBalances::Invoices::Received) == (invoice[SMEFA] == "D"));
}

/// Hands each chosen open invoice to the function in the order of the book; false when no invoice was saved up to the
/// period.
bool each_chosen(Kh& kh, const InvoiceBalances& balances, const std::function<void(const Row&)>& visit) {
    const auto take = [&](const Row& invoice) {
        if (is_chosen(balances, invoice))
            visit(invoice);
    };
    if (balances.as_at) {
        const auto open = vybobdfa(kh, {}, balances.obdobi);
        if (!open)
            return false;
        open->scan(take);
        return true;
    }
    // `moment` has to live until the scan ends, so that the whole scan falls within one consistent
    // read.
    const ConsistentRead moment(kh.session());
    kh.table(FAKTURY::table).scan(take);
    return true;
}

Row item_of(const InvoiceBalances& balances, const SchemaPointer& schema, int width, const Row& invoice, int position) {
    using namespace ZUSTFA_POL;
    Row item(schema);
    for (const AnyField& field : columns)
        if (invoice.has_field(field.name))
            item.set_value(field, invoice.value(field));
    // Zero padding makes the text sort as the account numbers do, and the blank sorts before "N",
    // so posted invoices lead. With a width of 6, posted account 311 and centre 5 give " 000311/
    // 5".
    QString konto = QString(invoice[FAKTURY::ZUCFA] ? " " : "N") + zero_padded(invoice[FAKTURY::ANUFA], width);
    if (balances.shape == InvoiceBalances::Shape::ByAccountAndCentre)
        konto += "/" + pad_left(QString::number(invoice[FAKTURY::STRFA]), 3);
    return item.set(KONTO, konto).set(RECN, position);
}

// RECN, the place in the order visited, comes last, so that items with equal account text keep the
// order of the book.
const Order items_order{ZUSTFA_POL::ZALOHOVA, ZUSTFA_POL::SMEFA, ZUSTFA_POL::KONTO, ZUSTFA_POL::RECN};

/// The items of the open invoices, each made as the print reads it; only their record numbers and places are held.
class BalanceItems final : public BlockRowSource {
public:
    BalanceItems(Kh& kh, const InvoiceBalances& balances)
        : invoices_(kh.table(FAKTURY::table)), balances_(balances), schema_(Schema::make(ZUSTFA_POL::columns)),
          width_(int(kh.firm().cfpic.size())) {
        // Keys are sorted instead of rows: an item is dropped once its key is taken. The index in
        // `chosen` counts from 0 and the position from 1; if the second invoice sorts before the
        // first, `listed_` becomes (second record, 2), (first record, 1).
        OrderKeys keys(items_order);
        SortedKeys sorted;
        std::vector<std::pair<RecordNumber, int>> chosen;
        // The answer can be dropped, because `tiskni` makes this source only without `as_at`,
        // where it is true. The record numbers rely on that too, as they are looked up in the
        // current table.
        each_chosen(kh, balances_, [&](const Row& invoice) {
            const int position = int(chosen.size()) + 1;
            sorted.add(keys.of(item_of(balances_, schema_, width_, invoice, position)), int(chosen.size()));
            chosen.emplace_back(invoice.number(), position);
        });
        sorted.sort();
        listed_.reserve(chosen.size());
        for (std::size_t index = 0; index < sorted.size(); ++index)
            listed_.push_back(chosen[std::size_t(sorted.number(index))]);
    }

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(listed_.size()); }

private:
    // The invoices are read again by number and matched with `listed_` by place, so `read_each`
    // has to give one row for each number, in the order asked. The stored position goes back into
    // RECN, the value the item was sorted by.
    std::vector<Row> read_block(int first, int count) const override {
        std::vector<RecordNumber> numbers;
        for (int index = first; index < first + count; ++index)
            numbers.push_back(listed_[std::size_t(index)].first);
        std::vector<Row> items;
        items.reserve(numbers.size());
        int index = first;
        for (const Row& invoice : invoices_.read_each(numbers))
            items.push_back(item_of(balances_, schema_, width_, invoice, listed_[std::size_t(index++)].second));
        return items;
    }

    const Table& invoices_;
    InvoiceBalances balances_;
    SchemaPointer schema_;
    int width_ = 0;
    std::vector<std::pair<RecordNumber, int>> listed_;
};

}

std::optional<MemoryRows> InvoiceBalances::rows(Kh& kh) const {
    const bool by_account = shape == Shape::ByKindAndAccount;
    if (shape == Shape::ByKind || by_account) {
        using namespace ZUSTFA_SUM;
        std::map<std::tuple<bool, QString, QString, int>, Row> groups;
        MemoryRows sums(columns);
        // One line of each group is held, not the invoices.
        const bool saved = each_chosen(kh, *this, [&](const Row& invoice) {
            // Without accounts the last part of the key is 0, so all accounts of a kind fall into
            // one group. The map's order is also the order of the result: invoices without
            // ZALOHOVA first, then by side, kind and account.
            const auto key = std::tuple(invoice[FAKTURY::ZALOHOVA], invoice[FAKTURY::SMEFA], invoice[FAKTURY::DRUFA],
                                        by_account ? invoice[FAKTURY::ANUFA] : 0);
            auto [entry, is_new] = groups.try_emplace(key, sums.blank());
            Row& sum = entry->second;
            // Names are looked up once per group and stay empty when the kind or account is not in
            // its table. DATUM is that of the first invoice visited.
            if (is_new) {
                sum.set(ZALOHOVA, std::get<0>(key)).set(SMEFA, std::get<1>(key)).set(DRUFA, std::get<2>(key));
                sum.set(DATUM, invoice[FAKTURY::PRIFA]).set(ANUFA, std::get<3>(key));
                const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, sum[DRUFA]);
                sum.set(DRU_NAZ, kind ? (*kind)[DRUFAKT::NAZFA] : QString());
                if (by_account) {
                    const auto account = kh.table(ANUCTY::table).find(ANUCTY::AUCET, sum[ANUFA]);
                    sum.set(UCT_NAZ, account ? (*account)[ANUCTY::ANAZEV] : QString());
                }
            }
            sum.add(ZBYFA, invoice[FAKTURY::ZBYFA]).add(POCET, 1);
        });
        if (!saved)
            return std::nullopt;
        for (const auto& [key, sum] : groups)
            sums.append(sum);
        return sums;
    }

    MemoryRows items(ZUSTFA_POL::columns);
    const int width = int(kh.firm().cfpic.size());
    std::vector<Row> listed;
    if (!each_chosen(kh, *this, [&](const Row& invoice) {
            listed.push_back(item_of(*this, items.schema(), width, invoice, int(listed.size()) + 1));
        }))
        return std::nullopt;
    sort_rows(listed, items_order);
    return MemoryRows(items.schema(), listed);
}

bool InvoiceBalances::tiskni(Kh& kh, const QString& file) const {
    // `BalanceItems` reads the current table, so a past period has to go through `rows`, as does a
    // workbook, which is written from rows in memory.
    const bool items_as_stored = file.isEmpty() && !as_at && shape != Shape::ByKind && shape != Shape::ByKindAndAccount;
    std::optional<PrintJob> job;
    const char* layout = shape == Shape::ByKind             ? "r0faktsw"
                         : shape == Shape::ByKindAndAccount ? "r0faktsu"
                                                            : "r0faks2w";
    if (items_as_stored) {
        // The items are read as they print, so that a long book is not held.
        const auto items = std::make_shared<BalanceItems>(kh, *this);
        job.emplace(layout, items->schema(), items);
    } else {
        const auto found = rows(kh);
        if (!found)
            return false;
        if (!file.isEmpty())
            return copytoxls(kh, *found, file, XlsStyle::Plain);
        job.emplace(layout, *found);
    }
    tiskw(kh, job->value("volxx", int(shape))
                  .value("vyber_fa", int(vyber))
                  .value("qzal", zalohove)
                  .value("qobd", as_at)
                  .value("qobd1", as_at ? obdobi : 0));
    return true;
}

}

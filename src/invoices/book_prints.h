#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/sheet/xls_export.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// One condition of the selection: off, one value, or a range of them.
template <class T>
struct BookRange {
    bool on = false;
    T from{};
    T to{};

    /// Equal to `from` unless `to` lies above it.
    bool admits(const T& value) const {
        if (!on)
            return true;
        return from < to ? from <= value && value <= to : value == from;
    }
};

/// Which invoices of one side the invoice book prints take.
struct BookSelection {
    enum class Items { All = 1, Unpaid, Unposted };

    /// With the periods of the side, the due dates up to the working date and the widest ranges.
    static BookSelection starting(Kh& kh, const QString& side);

    bool admits(const Row& invoice) const;
    /// The selection in words, for the head of every print.
    QString napis() const;

    QString side;
    Items items = Items::All;
    BookRange<int> period;
    /// Empty for every kind.
    QString kind;
    BookRange<int> number;
    BookRange<Date> due;
    BookRange<Decimal> amount;
    BookRange<qint64> symbol;
    BookRange<qint64> partner;
    BookRange<int> centre;
    bool by_account = false;
    QString account;
    bool by_text = false;
    QString text;
};

/// The seven shapes of the book, as the dialog numbers them.
enum class BookShape { Total = 1, ByKind, WithoutVat, Currencies, Turnover, TurnoverDetail, Postings };

struct BookPrint {
    BookSelection selection;
    BookShape shape = BookShape::Total;
    /// The shape without VAT prints the two rates apart.
    bool both_rates = false;
    /// Spreadsheet cells formatted by their type, rather than bare values.
    bool formatted = false;
};

/// The selected invoices with their record numbers in RECN, in record order.
MemoryRows select_book(Kh& kh, const BookSelection& selection);
/// The rows that a shape exports, each made as it is written; they read the firm's tables, which must outlive them.
ExportRows book_export(Kh& kh, const BookPrint& print);
/// Prints the shape, or exports it to the file. True only when something was printed or the file was written.
bool tiskni_sbornik(Kh& kh, const BookPrint& print, const QString& file = {});

}

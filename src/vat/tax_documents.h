#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The tax documents of a range of periods, one row per document and rate, as every VAT return and listing reads them.
namespace DANE {

// clang-format off
#define VORN_LIST(F) \
    F(tridit, number, 1)       /* 0 posted and taxed in the range, 1 taxed here and posted elsewhere, 2 posted here and taxed elsewhere */ \
    F(obd_uc, number, 6)       /* accounting period */ \
    F(obd, number, 6)          /* tax period */ \
    F(np, text, 1)             /* side of the kind: "N" received, "P" issued, "X" unknown kind */ \
    F(sme, text, 1)            /* book: "D", "O" invoices, "P" cash, "B" bank, "I" other document, "J" other tax document */ \
    F(dru, text, 2)            /* the document's mark within its book */ \
    F(stat, text, 2)           /* country of the VAT id, "CZ" without one */ \
    F(dic, text, 14)           /* VAT id of the counterparty */ \
    F(sbo, long_number, 10)    /* internal number within the book */ \
    F(dat, date)               /* date of the taxable supply */ \
    F(cis, long_number, 12)    /* document number */ \
    F(drd, text, 2)            /* kind of tax document */ \
    F(saz, decimal, 5, 2)      /* rate of the row */ \
    F(cas, decimal, 14, 2)     /* base counted in this return */ \
    F(dan, decimal, 14, 2)     /* VAT counted in this return */ \
    F(dan_uc, decimal, 14, 2)  /* VAT posted in the range */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

enum class ReturnKind { Regular = 1, Corrective = 2, Additional = 3 };

struct PeriodRange {
    bool contains(int period) const { return period >= from && period <= to; }

    int from = 0;
    int to = 0;
};

/// One document with VAT as a book keeps it, before it becomes rows.
struct TaxDocument {
    int accounting_period = 0;
    int assignment = 0; ///< DDPRIZ: 0 its own period, 1 another regular return, 2 an additional return.
    int return_period = 0;
    QString book;
    QString mark;
    qint64 number = 0;
    Date date;
    qint64 document_number = 0;
    QString kind;
    Decimal base0;
    Decimal base1;
    Decimal base2;
    Decimal vat1;
    Decimal vat2;
    QString dic;
    qint64 partner = 0;
};

/// Gathers the tax documents of all books into rows of DANE, in the order of side, rate, kind, mark and number.
class TaxCollection {
public:
    TaxCollection(Kh& kh, PeriodRange range, ReturnKind kind);

    /// All documents of the return, or with `kept_out` only those of kinds that the return leaves out (and of unknown
    /// kinds). Says on the way what it leaves out.
    MemoryRows doklady(bool kept_out = false);
    /// Appends the rows of one document.
    void zaradd(MemoryRows& dane, const TaxDocument& document) const;

    static Order klic();

private:
    void warn_about_other_returns() const;
    void collect_regular(MemoryRows& dane) const;
    void collect_additional(MemoryRows& dane) const;
    void keep_declared(MemoryRows& dane, bool kept_out) const;
    int period_class(const TaxDocument& document) const;

    Kh& kh_;
    PeriodRange range_;
    ReturnKind kind_;
};

/// The months of a range, also across the turn of a year.
std::vector<int> months_of(PeriodRange range);

}

#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"
#include "vat/tax_documents.h"

namespace vorn {

class Kh;
struct Preparer;

/// The lines of the reverse-charge statement, one per reverse-charge line of a document.
namespace PDP_RES0 {

// clang-format off
#define VORN_LIST(F) \
    F(SMER, text, 1)             /* "N" received supply, "P" supply made */ \
    F(TYP, text, 1)              /* "F" invoice, "P" cash document */ \
    F(DRUH, text, 2)             /* invoice kind or cash desk */ \
    F(INTCIS, long_number, 10)   /* the document's internal number */ \
    F(PORADI, number, 5)         /* line number of the print */ \
    F(DIC, text, 14)             /* partner's VAT id, a Czech one without "CZ" */ \
    F(ID_PLN, number, 3)         /* supply kind */ \
    F(KOD_PLN, text, 14)         /* code of the supply kind */ \
    F(DUZP, date)                /* date of the taxable supply */ \
    F(ZAKLAD, decimal, 14, 2)    /* tax base */ \
    F(MNOZST, decimal, 14, 2)    /* quantity */ \
    F(JEDNOTKA, text, 12)        /* unit of the supply kind */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

enum class StatementSide { Supplier = 1, Customer = 2 };

/// "P" for the supplies the firm made, "N" for those it received.
QString side_mark(StatementSide side);

/// The reverse-charge lines of the invoices and cash documents whose tax falls into the range.
MemoryRows pdp_zaz(Kh& kh, PeriodRange periods);

/// What the statement's filing takes besides its lines.
struct StatementTexts {
    QString napr;
    QString napm;
    QString napq;
    Date d_poddp;
    QString dps_pri;
    QString dps_jme;
    QString dp_telefon;
};

/// The filing DPHEVD of one side's lines.
QByteArray pdp_filing(Kh& kh, const std::vector<Row>& lines, StatementSide side, const StatementTexts& texts);

}

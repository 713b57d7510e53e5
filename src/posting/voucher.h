#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

// clang-format off

/// One invoice of a bulk receipt.
namespace vorn::DOKLPH {
#define VORN_LIST(F) \
    F(CVUPO, long_number, 10) /* the number of this row's cash document */ \
    F(FA_ID, text, 11) \
    F(OBDFA, number, 6) \
    F(DRUFA, text, 2) \
    F(SBOFA, number, 6) \
    F(CISFA, long_number, 10) \
    F(SMEFA, text, 1) \
    F(CASFA, decimal) \
    F(ZBYFA, decimal) \
    F(ZBYFAM, decimal)        /* open in the invoice's currency when the row was filled */ \
    F(CFMFA, long_number, 10) \
    F(AD1FA, text, 30) \
    F(DATFA, date) \
    F(UHRADA, decimal)        /* paid in cash */
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One part of a split voucher. In print, a part may take several rows, one for each of its posting lines.
namespace vorn::DOKLPR {
#define VORN_LIST(F) \
    F(ID, text, 11)      /* of the stored cash document */ \
    F(CVUPO, long_number, 10) \
    F(DPOR, number, 3) \
    F(CASPOPM, decimal) \
    F(CASPOVM, decimal) \
    F(CASPOP, decimal) \
    F(CASPOV, decimal) \
    F(ROZDIL, decimal)   /* receipt less expense, in the desk's currency */ \
    F(CISPO, long_number, 10) \
    F(FA_ID, text, 11)   /* the invoice that it pays */ \
    F(ZBYFA, decimal)    /* what that invoice had open when it was chosen, in crowns */ \
    F(ZBYFAM, decimal)   /* and in its currency */ \
    F(CFMPO, long_number, 10) \
    F(NAZPO, text, 30) \
    F(NAZ2PO, text, 30) \
    F(TYPPO, text, 1) \
    F(DDDPO, text, 2) \
    F(CASPO0, decimal) \
    F(CASPO1, decimal) \
    F(CASPO2, decimal) \
    F(DANPO1, decimal) \
    F(DANPO2, decimal) \
    F(ZALPO, decimal) \
    F(DDPRIZ, number, 1) \
    F(DDOBDPO, number, 6) \
    F(DIC, text, 14) \
    F(UCET, number, 8)   /* the counter-account */ \
    F(STR, number, 3) \
    F(ZAK, text, 10) \
    F(MD, decimal) \
    F(DAL, decimal) \
    F(SPARZN, text, 10) \
    F(PRVNI, logical)    /* the first printed row of its part */ \
    F(SAZBA, text, 5)    /* filled for printing: the VAT rates */ \
    F(KONTO, text, 12)   /* filled for printing: the account and centre */
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// An item of a summary expense has the same fields, and no use for those of receipts and invoices.
namespace vorn { namespace DOKLPS = DOKLPR; }

// clang-format on

namespace vorn {

class Kh;

/// What one printed cash voucher shows.
struct Voucher {
    /// Has the fields of POKLADNA. Its TYPPO tells what the rows are: DOKLPH of a bulk receipt, DOKLPS of a summary
    /// expense, DOKLPR of a split voucher, and otherwise the lines of a Doklad.
    Row head;
    std::vector<Row> rows;
};

/// The number of the last cash document on a voucher: its own, unless it is a bulk receipt or a summary expense.
qint64 last_number(const Voucher& voucher);

/// The rows of a bulk receipt or a summary expense are stored as cash documents that name the first one's number.
bool is_first_of_group(const Row& document);

/// A part of a split voucher as one row: its counter-account with the amount without VAT.
Row summed_up(Row part);

/// The voucher of a stored cash document, with its posting. A part of a split document gives the whole of it.
Voucher nacti_dokl(Kh& kh, const Row& document);
/// The bulk receipt or the summary expense that this document is the first row of.
Voucher nacti_group(Kh& kh, const Row& first);

}

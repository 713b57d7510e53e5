#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

namespace vorn {

/// The columns of the exports of invoice lists. Each list writes its own choice of them, below, in this order.
namespace POMFAKTE {
// clang-format off
#define VORN_LIST(F) \
    F(klic, number, 10) \
    F(obdobi, number, 6) \
    F(druh, text, 2) \
    F(sbornik, number, 6) \
    F(vars, long_number, 10) \
    F(castka, decimal, 16, 2) \
    F(doslo, date) \
    F(splatno, date) \
    F(partner, long_number, 10) \
    F(nazev1, text, 30) \
    F(nazev2, text, 30) \
    F(kuhrade, decimal, 16, 2) \
    F(nedaneno, decimal, 16, 2) \
    F(zaklad, decimal, 16, 2) \
    F(dph, decimal, 16, 2) \
    F(zalohova, logical) \
    F(uhrada, text, 1) \
    F(uhr_ozn, text, 2) \
    F(uhr_obd, number, 6) \
    F(uhr_dat, date) \
    F(uhr_cis, number, 6) \
    F(uhr_castka, decimal, 16, 2) \
    F(cm_mena, text, 3) \
    F(cm_kurs, decimal, 8, 3) \
    F(cm_kurz, decimal, 8, 3)    /* the same rate, as the export with the postings names it */ \
    F(cm_castka, decimal, 16, 2) \
    F(cm_kuhr, decimal, 16, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

/// The invoice book's export: the amounts without tax and the payment besides.
inline constexpr AnyField book_columns[] = {
    obdobi, druh, sbornik, vars,    castka,  doslo,   splatno, partner,    nazev1,  nazev2,  kuhrade,   nedaneno,
    zaklad, dph,  uhrada,  uhr_ozn, uhr_obd, uhr_dat, uhr_cis, uhr_castka, cm_mena, cm_kurs, cm_castka, cm_kuhr};
/// The invoice columns of the book's export with the postings: each posting line beside its invoice.
inline constexpr AnyField posting_columns[] = {obdobi,  druh,    sbornik, vars,    castka,    doslo,
                                               splatno, partner, nazev1,  nazev2,  kuhrade,   nedaneno,
                                               zaklad,  dph,     cm_mena, cm_kurz, cm_castka, cm_kuhr};
/// The export of the unpaid invoices.
inline constexpr AnyField unpaid_columns[] = {obdobi, druh,   sbornik, vars,     castka,  doslo,   splatno,   partner,
                                              nazev1, nazev2, kuhrade, zalohova, cm_mena, cm_kurs, cm_castka, cm_kuhr};
/// The same, each row with its number in the list first.
inline constexpr AnyField numbered_columns[] = {klic,     obdobi,  druh,    sbornik,   vars,   castka,
                                                doslo,    splatno, partner, nazev1,    nazev2, kuhrade,
                                                zalohova, cm_mena, cm_kurs, cm_castka, cm_kuhr};
}

/// A row of an invoice list's export: of the columns above, those that the schema has, taken from a row of FAKTURY
/// (`klic` stays for the caller). The columns in a foreign currency stay blank for a domestic invoice.
Row invoice_export_line(const SchemaPointer& schema, const Row& invoice);

}

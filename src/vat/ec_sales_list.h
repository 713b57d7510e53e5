#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"
#include "vat/filing_writer.h"
#include "vat/tax_documents.h"

namespace vorn {

class Kh;

/// The lines of an EC sales list as they are printed and filed: 20 a page, at least two pages.
namespace SOUHRN {

// clang-format off
#define VORN_LIST(F) \
    F(STRANA, number, 5)       /* page of the printed list */ \
    F(RADEK, number, 2)        /* line on the page, 1 to 20 */ \
    F(ZEME, text, 2)           /* member state of the customer's VAT id */ \
    F(DIC, text, 20)           /* the VAT id without its country */ \
    F(KOD_PLNENI, text, 1)     /* supply: 0 goods, 1 own assets moved, 2 triangular trade, 3 services */ \
    F(POCET, number, 5)        /* number of supplies */ \
    F(CASTKA, decimal, 14, 2)  /* their value in crowns */ \
    F(STORNO, text, 1)         /* "A" cancels a line of an earlier list */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

inline constexpr int ec_lines_per_page = 20;

/// Whether a code names another member state of the Union.
bool is_member_state(const QString& code);

/// The issued invoices of the range to customers in other member states, one line per country, VAT id and supply code.
MemoryRows hlaseni_eu(Kh& kh, PeriodRange periods);

/// The filer's data of an EC sales list, each named as its attribute in the filing.
struct EcSalesFiling {
    /// From the firm's filing data.
    static EcSalesFiling nacti_hodnoty(Kh& kh);

    /// The filing DPHSHV of the lines whose count is not 0.
    QByteArray generuj(Kh& kh, const RowSet& lines) const;

    QString rok, mesic, ctvrtleti;
    QString shvies_forma = "R"; ///< "R" regular, "N" follow-up list.
    Date d_poddp;
    QString typ_ds, zkrobchjm, dodobchjm, jmeno, prijmeni, titul;
    QString dic, naz_obce, ulice, c_pop, psc, c_orient, stat;
    QString opr_postaveni, opr_jmeno, opr_prijmeni;
    QString sest_prijmeni, sest_jmeno, sest_telef;
    QString zast_typ, zast_kod, zast_ev_cislo, zast_nazev, zast_ic, zast_jmeno, zast_prijmeni;
    Date zast_dat_nar;
};

/// Writes the list's filing where the user chooses, unless the filer lacks what the portal requires. False when
/// nothing was written, which has been said.
bool save_ec_sales_filing(Kh& kh, const EcSalesFiling& filing, const RowSet& lines, const FilingName& name);

/// The period of the list in words for its print, when it is neither a month nor a quarter.
QString other_period_text(PeriodRange periods);

}

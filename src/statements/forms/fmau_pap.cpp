/*
 * Builds a dialog over the account under the cursor, with one group of fields for the debit side
 * and a matching one for the credit side. The controls name only the fields; bind_to ties them to
 * the cursor's row.
 */
#include "statements/forms/fmau_pap.h"

#include "dictionary/anucty.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace ANUCTY;

constexpr auto digits_picture = "9999999999";
// Shared by the check boxes of both groups, which differ only in the field they set.
constexpr auto partner_from_document = "Jako partnera transakce použít partnera z faktury nebo pokladního dokladu";

}

void fmau_pap(Kh& kh, Cursor& account, bool read_only) {
    FrmModal dialog(kh, "fmau_pap", "Doplňující informace k PAP");
    dialog.bind_to(account);
    dialog.set_read_only(read_only);
    dialog.add({shown("Číslo analytického účtu:", AUCET, account_picture(kh)), shown("Název účtu:", ANAZEV),
                group("Má dáti", {text("Účet pro pohyb MD:", PMD_UCET, digits_picture),
                                  pap_pohyb("Druh přírůstku / úbytku pro MD:", PMD_POH),
                                  text("Partner AKTIVA / PASIVA pro MD:", PMD_ICO, digits_picture),
                                  text("Partner transakce pro MD:", PMD_IC_TR, digits_picture),
                                  check_box(partner_from_document, PMD_PFA)}),
                group("Dal", {text("Účet pro pohyb DAL:", PDAL_UCET, digits_picture),
                              pap_pohyb("Druh přírůstku / úbytku pro DAL:", PDAL_POH),
                              text("Partner AKTIVA / PASIVA pro DAL:", PDAL_ICO, digits_picture),
                              text("Partner transakce pro DAL:", PDAL_IC_TR, digits_picture),
                              check_box(partner_from_document, PDAL_PFA)}),
                buttons({cancel_button()})});
    // The result is not used: the only button is the cancel button, and nothing here stores the
    // account, so keeping or dropping the changes is up to the caller.
    dialog.run();
}

}

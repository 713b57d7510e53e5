/*
 * Collects the period and the sources for the report of purchases from natural persons. The
 * controls write directly into one request, which is handed to the printing function as it stands
 * when the user prints.
 */
#include "cash/forms/natural_persons_window.h"

#include "cash/natural_persons.h"
#include "ui/forms.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// The basis of the report of purchases from natural persons, from the cash desks and the received invoices.
class T0fyzic final : public ReportDialog {
public:
    explicit T0fyzic(Station& station) : ReportDialog(station) {
        // The period opens as the year to date: on 15 May it runs from 1 January to 15 May.
        request_.from = Date(kh.datum().year(), 1, 1);
        request_.to = kh.datum();
        add({heading("Tisk podkladu pro hlášení nákupů od fyzických osob"),
             row({date("Za data plnění:", &request_.from).named("datum_od").on_leave([this] {
                      // A start moved past the end pulls the end along: from 10 June with an end
                      // of 31 May gives 10 June for both.
                      request_.to = std::max(request_.to, request_.from);
                  }),
                  label("-"), date({}, &request_.to).named("datum_do").on_leave([this] {
                      // The same rule from the other side, so the period is never reversed once
                      // either box has been left.
                      request_.from = std::min(request_.from, request_.to);
                  })}),
             check_box("Data z pokladny", &request_.cash).named("z_pokladny"),
             check_box("Data z dodavatelských faktur", &request_.invoices).named("z_faktur"),
             hint("Pro hlášení je nutné, aby u plateb a faktur bylo zadáno číslo dodavatele"),
             hint("a dodavatel byl v adresáři označen jako fyzická osoba."), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override { return print_natural_persons(kh, request_, soubor); }

    NaturalPersonsRequest request_;
};

}

void register_natural_persons(FormRegister& forms) {
    forms.add<T0fyzic>("T0FYZIC");
}

}

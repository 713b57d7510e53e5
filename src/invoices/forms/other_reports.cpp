/*
 * Offers a small choice of reports for one side of the invoice book. The constructor fixes the
 * side from the argument and builds the options from it; the print bar's work ends in tiskni(),
 * which passes on the side and the chosen report.
 */
#include "invoices/other_reports.h"
#include "invoices/forms/invoice_book_forms.h"
#include "posting/kinds.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// The lists of the book beside its prints: unposted invoices, and received ones still to be put into payment orders.
class T2fakt final : public ReportDialog {
public:
    // Only an argument equal to the received side selects it; any other value gives issued
    // invoices.
    T2fakt(Station& station, const FormArguments& arguments)
        : ReportDialog(station), side_(arguments.argument.to_text() == invoice_side::received ? invoice_side::received
                                                                                              : invoice_side::issued) {
        Choices offered{{"Nezaúčtované faktury", int(OtherReport::Unposted)}};
        if (side_ == invoice_side::received)
            offered.push_back({"Faktury pro příkazy", int(OtherReport::ForPaymentOrders)});
        add({options("Zvolte sestavu:", &report_, offered).named("sestava"), print_bar()});
    }

private:
    bool tiskni(const QString& soubor) override { return tiskni_ostatni(kh, side_, OtherReport(report_), soubor); }

    QString side_;
    // Kept as an int because the option box works with int values; tiskni() casts it back to the
    // enum.
    int report_ = int(OtherReport::Unposted);
};

}

void register_other_reports(FormRegister& forms) {
    forms.add<T2fakt>("T2FAKT");
}

}

/*
 * Asks for a period, preset from DOD, and passes it to export_cash. The folder is read once on
 * opening and is shown for information; the export call receives just the period.
 */
#include "cash/forms/cash_export_window.h"

#include "cash/cash_export.h"
#include "cash/exchange_settings.h"
#include "dictionary/dod.h"
#include "ui/controls/period_box.h"
#include "ui/forms.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

constexpr int folder_width = 60;

/// Chooses the period whose cash documents go to another installation; the folder is the exchange setting's.
class FmExpPo final : public FrmParent {
public:
    explicit FmExpPo(Station& station)
        : FrmParent(station), period_(kh.dod()[DOD::DOBDP]), folder_(cash_exchange_paths(kh).export_folder) {
        add({
            period("Export za období:", &period_).named("obdobi"),
            shown("Nastavená cesta:", &folder_).named("cesta").width(folder_width),
            buttons({gap(), button("Export", [this] { run(); }).named("export"),
                     button("Zpět", [this] { release(); }).named("zpet").cancels()}),
        });
    }

private:
    void run() {
        // The window closes only after an export that succeeded; otherwise it stays open with the
        // period as chosen, ready for another try.
        if (export_cash(kh, period_))
            release();
    }

    int period_;
    QString folder_;
};

}

void register_cash_export(FormRegister& forms) {
    forms.add<FmExpPo>("FMEXPPO");
}

}

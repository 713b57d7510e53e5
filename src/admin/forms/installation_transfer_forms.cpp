// The windows that send an installation's books to another and merge what another has sent.

#include "admin/forms/admin_forms.h"
#include "admin/installation_transfer.h"
#include "ui/forms.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

/// Packs the firm's data and sends it over FTP.
class FmExpVse final : public FrmParent {
public:
    explicit FmExpVse(Station& station) : FrmParent(station) {
        add({
            label("Připraví zálohu dat a odešle na FTP"),
            warning("Při odesílání nesmí být program spuštěný na žádné jiné stanici"),
            buttons({button("ODESLAT", [this] { send(); }).named("odeslat").icon(icons::ok)}),
        });
    }

private:
    // Stops before any work while another window is open; the window's own object name exempts it
    // from that test. Once the sending was tried, the window closes whether it succeeded or not.
    void send() {
        if (other_windows_refused(kh, objectName()))
            return;
        // It closes all tables of the station's database, which another open window could still be
        // using.
        odeslat(kh);
        release();
    }
};

/// Fetches another installation's package over FTP and merges its new movements.
class FmImpVse final : public FrmParent {
public:
    explicit FmImpVse(Station& station) : FrmParent(station) {
        add({
            label("Stáhne zálohu do zadané složky z FTP a rozbalí"),
            warning("Při importu nesmí být program spuštěný na žádné jiné stanici"),
            check_box("Aktualizovat saldokonto podle minulého roku (vyřadit uhrazené faktury)", &chk_saldo_)
                .named("chk_saldo"),
            label("(používejte pouze na přelomu roku)"),
            buttons({button("STÁHNOUT A ULOŽIT", [this] { fetch_and_merge(); }).named("stahnout").icon(icons::ok)}),
        });
    }

private:
    void fetch_and_merge() {
        if (other_windows_refused(kh, objectName()))
            return;
        // Answering no changes nothing and leaves this window open, because release() is not
        // reached.
        if (!kh.ask("IMPORT dat z jiné instalace účetnictví.\n\nBudou se importovat pokladní doklady, banky, faktury a "
                    "ost. doklady.\n\nPokračovat v importu ?"))
            return kh.stop("Import nebyl proveden.");
        // The merge needs the folder of a package that was fetched, matched with its description
        // and unpacked. Without a folder it is skipped, and the window still closes below.
        if (const auto folder = stahnout(kh))
            zatridit(kh, *folder, chk_saldo_);
        release();
    }

    // The check box writes straight into this field through its address; it is off each time the
    // window is created.
    bool chk_saldo_ = false;
};

}

void register_transfer_forms(FormRegister& forms) {
    forms.add<FmExpVse>("FMEXP_VSE");
    forms.add<FmImpVse>("FMIMP_VSE");
}

}

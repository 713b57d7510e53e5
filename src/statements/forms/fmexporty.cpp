/*
 * Binds the controls of the form directly to the fields of export_, so the export button can hand
 * over the choices without collecting them first. The shape of the data decides which check boxes
 * can be used.
 */
#include "statements/forms/fmexporty.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

FmExporty::FmExporty(Station& station) : FrmParent(station), export_(LedgerExport::proposed(kh)) {
    const Firm& firm = kh.firm();
    const auto accounts = [this] { return !is_journals(); };
    add({
        options("Tvar dat:", &export_.tvar,
                {"Analytické účty", "Syntetické účty", "Deníky - jednotlivě PO, BA, DF, OF, OD"})
            .named("tvar")
            .on_change([this] {
                // Clears the choices that do not belong to the newly chosen shape. Their boxes
                // become disabled, so a tick left in them could no longer be removed by the user,
                // yet would still stand in export_ when the export starts.
                if (is_journals())
                    export_.kumulovat = export_.nakl_vyn = false;
                else
                    export_.datum_dokladu = false;
            }),
        centre("Středisko:", &export_.stredisko).named("stredisko").enabled_if(firm.cfstr),
        check_box("Kumulovat pohyby", &export_.kumulovat).named("kumulovat").enabled_when(accounts),
        check_box("Jen náklady a výnosy", &export_.nakl_vyn).named("nakl_vyn").enabled_when(accounts),
        from_to(period("Období (RRRR/MM):", &export_.obdobi1).bounds(0, 12).named("obdobi1"),
                period({}, &export_.obdobi2).bounds(0, 12).named("obdobi2")),
        check_box("Uvádět datum (DUZP) z dokladu", &export_.datum_dokladu).named("datum_dokladu").enabled_when([this] {
            return is_journals();
        }),
        check_box("Exportovat přes MS Excel", &export_.pres_excel).named("pres_excel"),
        buttons({gap(),
                 button("export", [this] { export_.export_to_files(kh); })
                     .icon(icons::export_file)
                     .tip("Export do souboru XLS")
                     .named("export"),
                 cancel_button("konec").tip("Konec").named("konec")}),
    });
}

}

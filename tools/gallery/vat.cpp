#include "camera.h"
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "gallery.h"
#include "support/scripted_prompts.h"

namespace vorn {
namespace {

/// Prints one listing of the VAT reports form on the sample firm's January.
void print_listing(WindowDriver& windows, const QString& shape, const QString& kind = {}, bool by_country = false) {
    FormDriver form = windows.open("T0DANE");
    form.choose("tvar", shape);
    if (!kind.isEmpty())
        form.fill("druh_dd", kind).tick("chk_zeme", by_country);
    form.click("tisk").close();
}

/// The file dialog of the filing saves into the gallery's folder, so that outside tools can check the file. The empty
/// firm lacks what the portal requires of the filer, and its filing is refused before the dialog; a file of an
/// earlier run goes first, so that what stands in the folder is what this run filed.
void file_into_gallery(Kh& kh, const QString& name, const std::function<void()>& file) {
    auto& prompts = dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts());
    const QString path = dynamic_cast<Camera&>(*kh.plugged<Printing>()).file_path(name);
    QFile::remove(path);
    prompts.will_pick(path);
    file();
    prompts.forget_picks();
}

/// Opens a dialog of the VAT reports form on the sample firm's January, and plays the script in it.
void open_dialog(WindowDriver& windows, const QString& shape, const QString& dialog, WindowDriver::Script script) {
    if (script)
        windows.on_dialog(dialog, std::move(script));
    windows.open("T0DANE").choose("tvar", shape).click("tisk");
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("t0dane11", [](Kh&, WindowDriver& windows) { windows.open("T0DANE").click("tisk").close(); });
    for (const auto& [layout, shape] :
         {std::pair("r4dane18", "Přiznání - vzor 18"), {"r4dane17", "Přiznání - vzor 17"}})
        gallery.add(layout, [shape](Kh&, WindowDriver& windows) {
            windows.on_dialog("t0dane11", [](FormDriver& dialog) { dialog.click("tisk").click("konec"); });
            FormDriver form = windows.open("T0DANE");
            form.choose("tvar", shape).click("tisk").close();
        });
    gallery.add("DPHDP3", [](Kh& kh, WindowDriver& windows) {
        file_into_gallery(kh, "DPHDP3.XML", [&] {
            open_dialog(windows, "Přiznání - vzor 18", "t0dane11",
                        [](FormDriver& dialog) { dialog.click("xml").click("konec"); });
        });
    });
    gallery.add("fmhlaseni_eu", [](Kh&, WindowDriver& windows) { open_dialog(windows, "Souhrnné hlášení", {}, {}); });
    gallery.add("rhlaseni_eu", [](Kh&, WindowDriver& windows) {
        open_dialog(windows, "Souhrnné hlášení", "fmhlaseni_eu",
                    [](FormDriver& dialog) { dialog.click("tisk").click("konec"); });
    });
    gallery.add("DPHSHV", [](Kh& kh, WindowDriver& windows) {
        file_into_gallery(kh, "DPHSHV.XML", [&] {
            open_dialog(windows, "Souhrnné hlášení", "fmhlaseni_eu",
                        [](FormDriver& dialog) { dialog.click("xml").click("konec"); });
        });
    });
    gallery.add("fmpdp_res", [](Kh&, WindowDriver& windows) { open_dialog(windows, "Přehledy k přenes", {}, {}); });
    gallery.add("r0pdp_res", [](Kh&, WindowDriver& windows) {
        open_dialog(windows, "Přehledy k přenes", "fmpdp_res",
                    [](FormDriver& dialog) { dialog.click("tisk").click("konec"); });
    });
    gallery.add("DPHEVD", [](Kh& kh, WindowDriver& windows) {
        file_into_gallery(kh, "DPHEVD.XML", [&] {
            open_dialog(windows, "Přehledy k přenes", "fmpdp_res",
                        [](FormDriver& dialog) { dialog.click("xml").click("konec"); });
        });
    });
    gallery.add("fmdaneji1", [](Kh&, WindowDriver& windows) { windows.open("FMDANEJI").click("novy").close(); });
    gallery.add("r0danekw", [](Kh&, WindowDriver& windows) {
        // Received documents looked for on the credit side: none of them finds its posting there.
        windows.open("FMDANEKO")
            .fill("druhy", "A1")
            .fill("ucty", "34301,34302")
            .choose("sazba", "21")
            .choose("strana", "Dal")
            .click("tisk")
            .close();
    });
    gallery.add("r0dandok", [](Kh&, WindowDriver& windows) { windows.open("FMTISKDD").click("tisk").close(); });
    gallery.add("rdobropisy", [](Kh& kh, WindowDriver& windows) {
        Table& invoices = kh.table(FAKTURY::table);
        const Row note = invoices.append(invoices.blank()
                                             .set(FAKTURY::SMEFA, "O")
                                             .set(FAKTURY::DRUFA, "OF")
                                             .set(FAKTURY::DOBROPIS, 2)
                                             .set(FAKTURY::OBDFA, 201401)
                                             .set(FAKTURY::DDDFA, "B6")
                                             .set(FAKTURY::AD1FA, "Zámečnictví Kříž")
                                             .set(FAKTURY::CASFA, -1210)
                                             .set(FAKTURY::DANFA2, -210));
        windows.open("FMDOBROPISY").click("tisk").close();
        invoices.remove(note);
    });
    gallery.add("r0danew", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady"); });
    gallery.add("r0daned", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady", "B6"); });
    gallery.add("r0danez", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady", "B6", true); });
    gallery.add("r1danew", [](Kh&, WindowDriver& windows) { print_listing(windows, "Souhrny"); });
    gallery.add("r0d_mimo", [](Kh& kh, WindowDriver& windows) {
        // A purchase taxed in another state of the Union, which the return leaves out.
        Table& other = kh.table(DANEJ::table);
        const Row added = other.append(other.blank()
                                           .set(DANEJ::OBDOBI1, 201401)
                                           .set(DANEJ::OBDOBI2, 201401)
                                           .set(DANEJ::DRUDD, "AN")
                                           .set(DANEJ::SMEDD, "N")
                                           .set(DANEJ::CISDD, 777)
                                           .set(DANEJ::CASDD2, 1000)
                                           .set(DANEJ::DANDD2, 210));
        print_listing(windows, "Doklady mimo přiznání");
        other.remove(added);
    });
});

}
}

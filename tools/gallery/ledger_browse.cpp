/*
 * Registers scenes that work through the insolvency, reminder and payment windows by filling
 * fields and pressing buttons. The reminder scenes need an open issued invoice, which they look
 * for before they open a window, so that the empty firm is skipped early.
 */
#include "dictionary/faktury.h"
#include "gallery.h"
#include "support/forms/grid_driver.h"
#include "support/scripted_prompts.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("r_insolv1", [](Kh&, WindowDriver& windows) {
        windows.open("FMINSOLV")
            .fill("text", "Spisová značka: KSPH 38 INS 1234/2014\nJméno/název: Stavby Dvořák a.s.\nIČ: 12345678\n"
                          "Rodné číslo/dat. narození: /\nSídlo: Praha 4\nStav řízení: Moratorium\nZměna:  15.01.2014\n")
            .click("zpracovat")
            .close();
    });
    gallery.add("r0upomw", [](Kh& kh, WindowDriver& windows) {
        // The carry-over's scene leaves an open invoice of no partner, whom no reminder can address.
        const auto open = kh.table(FAKTURY::table).first([](const Row& row) {
            // Issued, not fully paid and with a partner; the partner's number is typed into the
            // form below.
            return row[FAKTURY::SMEFA] == "O" && row[FAKTURY::ZBYFA] > 0 && row[FAKTURY::CFMFA] != 0;
        });
        FormDriver form = windows.open("FMUPOMJ");
        form.fill("cfm", QString::number(open.value()[FAKTURY::CFMFA])).press("Tab");
        // A reminder lists the invoices ticked in the list.
        form.click("upomp").keys(" ");
        form.click("upom2").close();
    });
    gallery.add("FMUPOM", [](Kh& kh, WindowDriver& windows) {
        // The row itself is not used. value() is called for its exception, which ends the scene
        // here when no issued invoice is open.
        kh.table(FAKTURY::table)
            .first([](const Row& row) { return row[FAKTURY::SMEFA] == "O" && row[FAKTURY::ZBYFA] > 0; })
            .value();
        auto& prompts = dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts());
        FormDriver form = windows.open("FMUPOM");
        // A tick needs a row to click. The out_of_range thrown for an empty grid is one of the two
        // exceptions that main.cpp turns into a skip on the empty firm.
        GridDriver customers(form, "pom2");
        // Another scene may have left the empty firm an open invoice that is not yet due.
        if (customers.row_count() == 0)
            throw std::out_of_range("no customer to remind");
        customers.click(0, "Vyber");
        form.click("tisk");
        // An answer is set before the click that asks for it; choices 0 and 1 take the same button
        // through two of its branches.
        prompts.will_choose(0);
        form.click("inventura");
        prompts.will_choose(1);
        form.click("inventura");
        form.click("email");
        // Set between the two clicks on email, so the first runs without this handler and only the
        // second presses upom3.
        windows.on_dialog("fmupom1", [](FormDriver& dialog) { dialog.click("upom3"); });
        form.click("email");
    });
    gallery.add("r0sparw", [](Kh&, WindowDriver& windows) { windows.open("FMPLAFA").click("tisky").close(); });
});

}
}

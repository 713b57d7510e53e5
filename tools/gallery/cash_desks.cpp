/*
 * Shows the windows and prints around the cash desks: rates, balances, the counting sheet, imports
 * and exports. Where the sample firm lacks the data, a helper arranges it before the window opens:
 * a euro desk, two DBF tables of till closings, a workbook or a list held in memory. An entry
 * named after a print clicks its way to it and closes the window, so that no open form is left to
 * be pictured. File and folder questions are answered through ScriptedPrompts, and the answer has
 * to be set before the step that asks.
 */
#include "cash/natural_persons.h"
#include "dictionary/meny.h"
#include "dictionary/pokl.h"
#include "frame/tiskw.h"
#include "gallery.h"
#include "platform/sheet/workbook.h"
#include "platform/xbase/table.h"
#include "support/forms/grid_driver.h"
#include "support/scripted_prompts.h"

namespace vorn {
namespace {

/// The sample firm keeps its cash in crowns; these windows are shown with a desk in euros as well.
void add_euro_desk(Kh& kh) {
    Table& desks = kh.table(POKL::table);
    // Several entries ask for this desk, so one that is already there is kept and no duplicate PE
    // is added.
    if (desks.find(POKL::DRUPO, "PE"))
        return;
    // The new desk starts as a copy of the first one, so the columns not set below keep usable
    // values. On a firm without desks value() throws and the scene ends here.
    Row desk = desks.first().value();
    desk.set(POKL::DRUPO, "PE").set(POKL::NAZPO, "Valutová pokladna EUR").set(POKL::CIZMPO, true);
    // The two balances belong together: 27,800 crowns for 1,000 euros is a rate of 27.80.
    desks.append(desk.set(POKL::MENAPO, "EUR").set(POKL::ZUSTPO, 27'800).set(POKL::ZUSTMPO, 1'000));
}

/// A BRIXEL folder with the closings of two tills over three days.
void brixel_folder(Kh& kh) {
    const QString folder = kh.paths().make_folder("BRIXEL");
    // The rows below are filled by column position, so the order of the columns here and the
    // numbers in set_value() must change together.
    MemoryRows tills(
        Schema::make({{"ID", FieldType::Number, 4}, {"CISLO", FieldType::Number, 4}, {"POPIS", FieldType::Text, 20}}));
    tills.append(tills.blank().set_value(0, 1).set_value(1, 1).set_value(2, "Prodejna Lipová"));
    tills.append(tills.blank().set_value(0, 2).set_value(1, 2).set_value(2, "Stánek na náměstí"));
    create_table(folder + "/KASY.DBF", tills, TableFormat::Plain);
    // ID_POKL holds the ID of a till from KASY.DBF, 1 or 2, and links the two tables.
    MemoryRows closings(Schema::make({{"ID_POKL", FieldType::Number, 4},
                                      {"DATUM", FieldType::Date, 8},
                                      {"TRZBA", FieldType::Number, 12, 2},
                                      {"EXPORT", FieldType::Logical, 1},
                                      {"ID_UZAV", FieldType::Number, 8}}));
    // Gives six closings, the last of them dated the day before the firm's date, as day 3 is datum
    // - 4 + 3. Till 2 on day 3 takes 2 * 4,000 + 3 * 365 = 9,095 and gets the number 32. The
    // numbers stay distinct while there are fewer than ten tills. The rows of the first day have
    // EXPORT set, the others do not.
    for (int day = 1; day <= 3; ++day)
        for (int till = 1; till <= 2; ++till)
            closings.append(closings.blank()
                                .set_value(0, till)
                                .set_value(1, kh.datum() - 4 + day)
                                .set_value(2, Decimal(till * 4'000 + day * 365))
                                .set_value(3, day == 1)
                                .set_value(4, day * 10 + till));
    create_table(folder + "/DATA_KAS.DBF", closings, TableFormat::Plain);
}

/// The sample firm buys from no natural person, so the report is shown on two made-up purchases.
void natural_persons_report(Kh& kh) {
    MemoryRows lines(POM::columns);
    // What the two purchases share, the person and the address, is fixed here; the parameters are
    // what differs. Both therefore fall to one seller, once from the cash desk ("P") and once by
    // invoice ("F").
    const auto line = [&](const char* source, const char* kind, int number, Date day, int amount) {
        lines.append(lines.blank()
                         .set(POM::obdobi, 201401)
                         .set(POM::pf, source)
                         .set(POM::druh, kind)
                         .set(POM::intcis, number)
                         .set(POM::datum, day)
                         .set(POM::castka, amount)
                         .set(POM::popis1, "Výkup kovového odpadu")
                         .set(POM::cfm, 120)
                         .set(POM::ico, 71234567)
                         .set(POM::nazev1, "Josef Novotný")
                         .set(POM::ulice, "Lipová 12")
                         .set(POM::PSC, 37001)
                         .set(POM::mesto, "České Budějovice"));
    };
    line("P", "P1", 4, Date(2014, 1, 8), 2'400);
    line("F", "DF", 17, Date(2014, 1, 13), 12'100);
    // The printed range runs from 1 January 2014 to the firm's date, so both purchase dates must
    // lie within it.
    tiskw(kh, PrintJob("r0fyzicke", lines).value("datum_od", Date(2014, 1, 1)).value("datum_do", kh.datum()));
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("r0fyzicke", natural_persons_report);
    gallery.add("FMKURSP", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMKURSP");
    });
    gallery.add("FMZUSTPOKL", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMZUSTPOKL");
    });
    gallery.add("r0zustpo", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMZUSTPOKL").click("opis").close();
    });
    // The counting sheet has no script here, so it is pictured when it opens. The next entry
    // scripts the same dialog and gets its print instead.
    gallery.add("fmvycetka", [](Kh&, WindowDriver& windows) { windows.open("FMZUSTPOKL").click("vycetka").close(); });
    gallery.add("r0vycet", [](Kh&, WindowDriver& windows) {
        // The script has to be in place before the click on "vycetka" opens the dialog. It ends
        // with Esc, which lets the click return and the window close.
        windows.on_dialog("fmvycetka",
                          [](FormDriver& sheet) { sheet.keys("\n2\n\n\n4\n").click("opis").press("Esc"); });
        windows.open("FMZUSTPOKL").click("vycetka").close();
    });
    gallery.add("FMNASTIPO", [](Kh&, WindowDriver& windows) { windows.open("FMNASTIPO"); });
    gallery.add("FMEXPPO", [](Kh&, WindowDriver& windows) { windows.open("FMEXPPO"); });
    gallery.add("FMIMPPO", [](Kh&, WindowDriver& windows) { windows.open("FMIMPPO", ""); });
    gallery.add("FMIMPPO-dalkw", [](Kh&, WindowDriver& windows) { windows.open("FMIMPPO", "DALKW"); });
    gallery.add("FMIMPPO_MA", [](Kh& kh, WindowDriver& windows) {
        // The tables must exist before the import is pointed at their folder.
        brixel_folder(kh);
        FormDriver form = windows.open("FMIMPPO_MA");
        form.click("Nastavení");
        // Answers the folder question that the double click on "cesta" raises. The cast to a
        // reference throws std::bad_cast if the station's prompts are not the scripted ones.
        dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts()).will_pick(kh.paths().resolve("BRIXEL"));
        form.double_click("cesta");
        form.click("Import").click("nahled");
    });
    gallery.add("FMIMPPO_MA-nastaveni",
                [](Kh&, WindowDriver& windows) { windows.open("FMIMPPO_MA").click("Nastavení"); });
    gallery.add("FMIMPPO_XLS", [](Kh& kh, WindowDriver& windows) {
        const QString book = kh.paths().resolve("pokladna.xls");
        // The columns are the line number, date, text, receipt, expense, second text and document.
        // A row fills either the receipt or the expense and leaves the other cell empty; the
        // second row also stops before the document, so the import is shown with a missing last
        // cell.
        Workbook sheet({{"Číslo"}, {"Datum"}, {"Popis"}, {"Příjem"}, {"Výdej"}, {"Popis 2"}, {"Doklad"}});
        sheet.add_row({{1}, {kh.datum()}, {"Tržba za zboží"}, {1'250}, {}, {"hotovost"}, {"FA 140012"}});
        sheet.add_row({{2}, {kh.datum()}, {"Poštovné"}, {}, {58}, {"známky"}});
        sheet.add_row({{3}, {kh.datum()}, {"Kancelářské potřeby"}, {}, {312.5_d}, {"papír"}, {"DD 77"}});
        sheet.save(book);
        FormDriver form = windows.open("FMIMPPO_XLS");
        // The desk is chosen before the file is loaded. It is the first one in the table, so the
        // entry does not depend on a fixed code.
        form.choose("oznpo", kh.table(POKL::table).first().value()[POKL::DRUPO]);
        dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts()).will_pick(book);
        form.click("nacist");
    });
    gallery.add("FMNPOKL", [](Kh&, WindowDriver& windows) { windows.open("FMNPOKL").press("Return"); });
    gallery.add("r0cpokl", [](Kh&, WindowDriver& windows) { windows.open("FMNPOKL").click("opis").close(); });
    gallery.add("r0pkursp", [](Kh& kh, WindowDriver& windows) {
        // The euro desk is there before the window opens, so that the rates have a currency in
        // use.
        add_euro_desk(kh);
        FormDriver form = windows.open("FMKURSP");
        GridDriver(form, "units").click(0, "PREPOC");
        form.click("opis").close();
    });
});

}
}

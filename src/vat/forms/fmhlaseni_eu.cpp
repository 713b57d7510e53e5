/*
 * Compiles the EC sales list of a range, opens it in a modal window and from there prints it or
 * saves the filing. The lines, the filing record and the period texts are locals of one function,
 * and the boxes and handlers refer to them directly until the window closes. Printing and saving
 * use the same lines and the same record, so a corrected heading box reaches both.
 */
#include "vat/forms/fmhlaseni_eu.h"

#include "frame/tiskw.h"
#include "platform/xbase/cursor.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/report_dialog.h"
#include "vat/ec_sales_list.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

// Joins the lines with the heading values, which the report finds by name, most of them under the
// prefix "xml_shv.".
PrintJob ec_sales_list_print(const MemoryRows& lines, const EcSalesFiling& filing, PeriodRange periods) {
    PrintJob job("rhlaseni_eu", lines);
    // Each name is paired with a pointer into filing, so a new text field needs just one more pair
    // here.
    const auto values = {std::pair("rok", &filing.rok),
                         {"mesic", &filing.mesic},
                         {"ctvrtleti", &filing.ctvrtleti},
                         {"shvies_forma", &filing.shvies_forma},
                         {"typ_ds", &filing.typ_ds},
                         {"zkrobchjm", &filing.zkrobchjm},
                         {"dodobchjm", &filing.dodobchjm},
                         {"jmeno", &filing.jmeno},
                         {"prijmeni", &filing.prijmeni},
                         {"dic", &filing.dic},
                         {"naz_obce", &filing.naz_obce},
                         {"ulice", &filing.ulice},
                         {"c_pop", &filing.c_pop},
                         {"psc", &filing.psc},
                         {"stat", &filing.stat},
                         {"sest_prijmeni", &filing.sest_prijmeni},
                         {"sest_jmeno", &filing.sest_jmeno},
                         {"sest_telef", &filing.sest_telef}};
    for (const auto& [name, value] : values)
        job.value(QString("xml_shv.") + name, *value);
    // Passed on its own because the pairs above hold pointers of a single type, and this is a
    // date.
    job.value("xml_shv.d_poddp", filing.d_poddp);
    int pages = 0;
    // The page count is the highest page number on the lines, not a count of lines: pages 1, 1 and
    // 2 give 2, and no lines give 0.
    lines.scan([&](const Row& line) { pages = std::max(pages, line[SOUHRN::STRANA]); });
    job.value("_poc_stran", pages).value("napo", other_period_text(periods));
    return job;
}

}

void fmhlaseni_eu(Kh& kh, PeriodRange periods, ReturnKind kind) {
    using namespace SOUHRN;
    MemoryRows lines = hlaseni_eu(kh, periods);
    Cursor list(lines);
    // Serves here just to receive the year, month and quarter texts of the range.
    VatReturn period_texts;
    set_period_texts(period_texts, periods);
    EcSalesFiling filing = EcSalesFiling::nacti_hodnoty(kh);
    // The period is set after nacti_hodnoty, because the assignment of the whole record would
    // overwrite it.
    filing.rok = period_texts.napr;
    filing.mesic = period_texts.napm.trimmed();
    filing.ctvrtleti = period_texts.napq;

    FrmModal dialog(kh, "fmhlaseni_eu", "Souhrnné hlášení");
    // Created ahead of the handlers, since print returns the focus to it.
    KhGrid& grid_box =
        grid(list, {column("Strana", STRANA, "99"), column("Řádek", RADEK, "99"), column(text("Země", ZEME, "!!")),
                    column(text("DIČ", DIC)), column(text("Kód pl.", KOD_PLNENI, "!")),
                    column(number("Počet", POCET, "9999")), column(number("Částka v Kč", CASTKA, "99999999999")),
                    column(text("Storno", STORNO, "!"))})
            .named("souhrn")
            .fixed_columns()
            .lines(12);
    // The handlers capture locals by reference, which holds because they are used while dialog.run
    // is still on the stack.
    const auto print = [&] {
        tiskw(kh, ec_sales_list_print(lines, filing, periods));
        grid_box.focus();
    };
    const auto file = [&] {
        // The period in the name comes from the compiled range; the boxes change filing, not
        // period_texts. The cast needs ReturnKind and FilingKind to number their values alike.
        const FilingName name{.prefix = "DPHSHV_",
                              .year = period_texts.napr,
                              .month = period_texts.napm,
                              .quarter = period_texts.napq,
                              .kind = static_cast<FilingKind>(kind)};
        save_ec_sales_filing(kh, filing, lines, name);
    };
    dialog.add({
        row({text("Rok:", &filing.rok, "9999").named("rok"), text("Měsíc:", &filing.mesic, "99").named("mesic"),
             text("Čtvrtletí:", &filing.ctvrtleti, "99").named("ctvrtleti"),
             choice("Hlášení (N=následné):", &filing.shvies_forma, {{"R", QString("R")}, {"N", QString("N")}})
                 .named("shvies_forma"),
             date("Dat. vyplnění:", &filing.d_poddp).named("d_poddp")}),
        row("Přiznání sestavil - příjm., jméno:",
            {text({}, &filing.sest_prijmeni).length(36).named("sest_prijmeni"),
             text({}, &filing.sest_jmeno).length(20).named("sest_jmeno"),
             text("telefon:", &filing.sest_telef).length(40).named("sest_telef")}),
        grid_box,
        row({stack(
                 {hint("0=dodání zboží do JČS - §13 (1,2)"), hint("1=přemístění obchodního majetku do JČS - §13 (6)")}),
             stack({hint("2=třístranný obchod - prostřední osoba - §17"), hint("3=poskytnutí služby do JČS - §9 (1)")}),
             hint("STORNO=A - jen pro následné hlášení")}),
        cnt_tisk(
            print, {},
            {button("vytvořit soubor XML", file).tip("Vytvoří XML soubor pro odeslání").named("xml").for_viewers()}),
    });
    dialog.run();
}

}

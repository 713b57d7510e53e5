/*
 * Lays a VatReturn out as the pages of the state form, where it can be edited, printed and saved
 * as XML. The boxes are bound to the return itself, the numbered rows by names such as "R01Z", so
 * there is no separate step that stores the input. Typed rows run prepocet after a change, and the
 * rows shown as computed pick up their new values from the same object. One recalculation before
 * the window opens makes the first display consistent as well.
 */
#include "vat/forms/t0dane11.h"

#include "frame/tiskw.h"
#include "ui/forms.h"
#include "vat/return_filing.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

// Nine digits in groups of three without decimals, so 1234567 appears as 1 234 567.
constexpr auto whole_crowns = "999 999 999";

/// The pages of the state form over one return. Every box changes the return itself; the summary rows follow.
class ReturnPages {
public:
    // Keeps references only, so both the Kh and the return have to outlive this object.
    ReturnPages(Kh& kh, VatReturn& vat_return) : kh_(kh), r_(vat_return) {}

    FormPages& all() {
        // The order of this list is the order of the pages, and it follows the sections of the
        // form from the heading to the final tax.
        return pages({identification(), taxable_supplies(), exempt_supplies(), deduction(), reduction(), result()});
    }

private:
    // One name serves as the key of the row in the return and as the name of the box. A mistyped
    // name would therefore bind the box to another row. The box works on the address of r_[name],
    // so that entry must stay in place while the window is open.
    Control& entry(const QString& name) {
        return amount({}, &r_[name], whole_crowns).named(name).on_change([this] { r_.prepocet(); });
    }
    // For rows that prepocet fills in: the box shows the value and has no change handler, because
    // the user does not type here.
    Control& computed(const QString& name) { return shown({}, &r_[name], whole_crowns).named(name); }
    // Puts the row number and the caption in front of the given boxes, so a row always has two
    // cells more than it was passed. The heading rows of the matrices begin with two empty labels
    // for that reason.
    static Controls line(int number, const QString& caption, Controls boxes) {
        Controls cells{label(QString::number(number)), label(caption)};
        cells.insert(cells.end(), boxes.begin(), boxes.end());
        return cells;
    }

    // The boxes here are bound to heading fields of the return and start no recalculation. The
    // kind of return is shown but locked, so it can't be changed from this page. The print and XML
    // buttons stand on this page alone, yet they pass on the whole return with the changes made on
    // the other pages.
    FormPage& identification() {
        return page(
            "ODDÍL A, B",
            {
                heading("PŘIZNÁNÍ"),
                label("k dani z přidané hodnoty"),
                group(
                    "A. ODDÍL",
                    {
                        options({}, &r_.dp_platce,
                                {"1. Plátce daně § 6 až § 6f", "2. Identifikovaná osoba k dani", "3. Skupina § 5a",
                                 "4. Neplátce daně § 19 nebo § 108"})
                            .named("dp_platce"),
                        options({}, &r_.dp_druh, {"řádné", "opravné", "dodatečné"}).named("dp_druh").enabled_if(false),
                        row("za zdaňovací období:", {text("měsíc:", &r_.napm).length(2).named("napm"),
                                                     text("čtvrtletí:", &r_.napq, "9").named("napq"),
                                                     text("rok:", &r_.napr, "9999").named("napr")}),
                        row("období:", {date({}, &r_.napobd_od).named("napobd_od"), label("-"),
                                        date({}, &r_.napobd_do).named("napobd_do")}),
                        date("Důvody pro podání\ndod. DP zjištěny dne:", &r_.dp_dat).named("dp_dat"),
                    }),
                group("B. ODDÍL",
                      {
                          row({text("Přiznání sestavil - příjm.:", &r_.dps_pri).named("dps_pri"),
                               text("Jméno:", &r_.dps_jme).named("dps_jme")}),
                          text("Telefon:", &r_.dp_telefon).named("dp_telefon"),
                          check_box("5. Neexistují-li údaje pro stranu 2, proškrtněte", &r_.udaje_ne).named("udaje_ne"),
                          choice("6. Kód zdaňovacího období následujícího roku:", &r_.nap_kod,
                                 {{" ", QString(" ")},
                                  {"Q2", QString("Q2")},
                                  {"M10", QString("M10")},
                                  {"Q", QString("Q")},
                                  {"M", QString("M")}})
                              .named("nap_kod"),
                          check_box("Vypořádání a změna odpočtu", &r_.dp_vyporadani).named("dp_vyporadani"),
                      }),
                hint("Ostatní údaje se nastavují v nabídce NASTAVENÍ / Informace o firmě."),
                buttons({button("Tisk přiznání", [this] { tiskw(kh_, vat_return_print(r_)); })
                             .icon(icons::print)
                             .named("tisk")
                             .for_viewers(),
                         button("vytvořit soubor XML", [this] { save_return_filing(kh_, r_); })
                             .tip("Vytvoří XML soubor pro odeslání")
                             .named("xml")
                             .for_viewers(),
                         cancel_button(" Konec").named("konec")}),
            });
    }

    FormPage& taxable_supplies() {
        const auto pair = [this](int number, const QString& caption, const char* base, const char* tax,
                                 const char* rate) {
            // Three cells here and two from line make five, as many as the heading row of the
            // matrix has. The order must follow its last columns: rate, base, tax.
            return line(number, caption, {label(rate), entry(base), entry(tax)});
        };
        return page(
            "I. Zdan. plnění",
            {heading("C. ODDÍL - daň z přidané hodnoty"), heading("I. Zdanitelná plnění"),
             matrix({
                 {label({}), label({}), label({}), label("Základ daně"), label("Daň na výstupu")},
                 pair(1, "Dodání zboží nebo poskytnutí služby s místem\nplnění v tuzemsku (např. § 13, § 14, § 8)",
                      "R01Z", "R01D", "základní"),
                 pair(2, {}, "R02Z", "R02D", "snížená"),
                 pair(3, "Pořízení zboží z jiného členského státu\n(§ 16; § 17 odst. 6 písm. e); § 19 odst. 3)", "R03Z",
                      "R03D", "základní"),
                 pair(4, {}, "R04Z", "R04D", "snížená"),
                 pair(5, "Přijetí služby od osoby registrované\nk dani v jiném členském státě (§ 9 odst. 1)", "R05Z",
                      "R05D", "základní"),
                 pair(6, {}, "R06Z", "R06D", "snížená"),
                 pair(7, "Dovoz zboží (§ 23 odst. 3 - 5)", "R07Z", "R07D", "základní"),
                 pair(8, {}, "R08Z", "R08D", "snížená"),
                 pair(9, "Pořízení nového dopravního prostředku (§ 19 odst. 4)", "R09Z", "R09D", ""),
                 pair(10, "Režim přenesení daňové povinnosti (§92a)\n- odběratel zboží nebo příjemce služeb", "R10Z",
                      "R10D", "základní"),
                 pair(11, {}, "R11Z", "R11D", "snížená"),
                 pair(12,
                      "Ostatní zdanitelná plnění, u kterých je povinen přiznat\ndaň plátce při jejich přijetí "
                      "(§ 108)",
                      "R12Z", "R12D", "základní"),
                 pair(13, {}, "R13Z", "R13D", "snížená"),
             })});
    }

    FormPage& exempt_supplies() {
        const auto value = [this](int number, const QString& caption, const char* box) {
            return line(number, caption, {entry(box)});
        };
        // Only the first matrix has a heading row; its three cells match the number, the caption
        // and the amount. The later ones need none, as a label above them says what they hold.
        return page(
            "II. a III.",
            {heading("II. Plnění osvobozená s místem plnění mimo tuzemsko s nárokem na odpočet daně"),
             matrix({
                 {label({}), label({}), label("Hodnota")},
                 value(20, "Dodání zboží do jiného členského státu (§ 64)", "R20Z"),
                 value(21, "Poskytnutí služeb s místem plnění v jiném čl. státě vymezených v § 102 odst. 1 písm. d)",
                       "R21Z"),
                 value(22, "Vývoz zboží (§ 66)", "R22Z"),
                 value(23,
                       "Dodání nového dopravního prostředku osobě neregistrované k dani v jiném členském státě (§ 19 "
                       "odst. 4)",
                       "R23Z"),
                 value(24, "Zasílání zboží do jiného členského státu (§ 8)", "R24Z"),
                 value(25, "Režnim přenesené daňové povinnosti (§92a) - dodavatel zboží nebo poskytovatel služeb",
                       "R25Z"),
                 value(
                     26,
                     "Ostatní uskut. plnění s nárokem na odpočet daně (např. §24a, §67, §68, §69, §70, §89, §90, §92)",
                     "R26Z"),
             }),
             heading("III. Doplňující údaje"),
             label("Zjednodušený postup při dodání zboží formou třístranného obchodu\n(§ 17) prostřední osobou"),
             matrix({
                 value(30, "Pořízení zboží:", "R30Z"),
                 value(31, "Dodání zboží:", "R31Z"),
                 value(32, "Dovoz osvobozený podle § 71g", "R32Z"),
             }),
             label("Oprava výše daně u pohledávek za dlužníky v insolvenčním řízení (§ 44)"),
             matrix({
                 value(33, "Věřitel", "R33D"),
                 value(34, "Dlužník", "R34D"),
             })});
    }

    FormPage& deduction() {
        const auto triple = [this](int number, const QString& caption, const char* rate, const char* base) {
            const QString row = QString("R%1").arg(number);
            Control& base_box = base ? entry(base) : static_cast<Control&>(label({}));
            return line(number, caption, {label(rate), base_box, entry(row + "D"), entry(row + "K")});
        };
        return page("IV. Odpočet",
                    {heading("IV. Nárok na odpočet daně"),
                     matrix({
                         {label({}), label({}), label({}), label("Základ daně"), label("V plné výši"),
                          label("Krácený odpočet")},
                         triple(40, "Z přijatých zdanitelných plnění od plátců", "základní", "R40Z"),
                         triple(41, {}, "snížená", "R41Z"),
                         triple(42, "Při dovozu zboží, kdy je správcem daně celní úřad", "", "R42Z"),
                         triple(43, "Ze zdanitených plnění vykázaných na řádcích 3 až 13", "základní", "R43Z"),
                         triple(44, {}, "snížená", "R44Z"),
                         triple(45, "Korekce odpočtů daně podle § 75 odst. 4, § 77, § 79 až § 79c", "", nullptr),
                         line(46, "Odpočet daně celkem (40 + 41 + 42 + 43 + 44 + 45)",
                              {label({}), label({}), computed("R46D"), computed("R46K")}),
                         triple(47, "Hodnota pořízeného majetku vymezeného v § 4 odst. 3 písm. d) a e)", "", "R47Z"),
                     })});
    }

    FormPage& reduction() {
        // The coefficients are plain fields of the return, not named rows, so a pointer comes in
        // beside the name. The return type is spelled out because a lambda would otherwise return
        // a Control by value instead of the box itself.
        const auto coefficient = [this](Decimal* value, const char* name) -> Control& {
            return number("Koeficient (%)", value, "999.999").named(name).on_change([this] { r_.prepocet(); });
        };
        return page(
            "V. Krácení",
            {heading("V. Krácení nároku na odpočet daně"),
             matrix({
                 line(50, "Plnění osvobozená od daně bez nároku na odpočet daně", {entry("R50Z")}),
             }),
             label("51. Hodnota plnění nezapočítávaných do výpočtu koeficientu (§ 76 odst. 4)"),
             row({amount("S nárokem na odpočet", &r_["R51NO"], whole_crowns).named("R51NO"),
                  amount("Bez nároku na odpočet", &r_["R51BO"], whole_crowns).named("R51BO")}),
             label("52. Část odpočtu daně v krácené výši"),
             row({coefficient(&r_.koef_z, "koef_z"), shown("Odpočet:", &r_["R52D"], whole_crowns).named("R52D")}),
             label("53. Vypořádání odpočtu daně (§ 76 odst. 7 az 10)"),
             row({coefficient(&r_.koef_v, "koef_v"),
                  amount("Odpočet:", &r_["R53D"], whole_crowns).named("R53D").on_change([this] { r_.prepocet(); })})});
    }

    FormPage& result() {
        return page("VI. Výpočet",
                    {heading("VI. Výpočet daňové povinnosti"),
                     matrix({
                         line(60, "Úprava odpočtu daně (§ 78 až § 78d)", {entry("R60D")}),
                         line(61, "Vrácení daně (§ 84)", {entry("R61D")}),
                         line(62, "Daň na výstupu (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 + 12 +13 - 61...)",
                              {computed("R62D")}),
                         line(63, "Odpočet daně (46 v plné výši + 52 + 53 + 60)", {computed("R63D")}),
                         line(64, "Vlastní daňová povinnost (62 - 63)", {computed("R64D")}),
                         line(65, "Nadměrný odpočet (63 - 62)", {computed("R65D")}),
                         line(66,
                              "Rozdíl proti poslední známé daňové povinnosti při podání\ndodatečného daňového přiznání "
                              "(62 - 63)",
                              {computed("R66D")}),
                     })});
    }

    Kh& kh_;
    // This is the caller's object, not a copy, so changes remain in it after the window closes and
    // there is no way back to the earlier values.
    VatReturn& r_;
};

}

void t0dane11(Kh& kh, VatReturn& vat_return) {
    // Runs before the boxes are built, so the computed rows are right even if the user changes
    // nothing.
    vat_return.prepocet();
    FrmModal dialog(kh, "t0dane11", "Tisk přiznání k DPH");
    // The change handlers and the buttons hold a pointer to this object, so it has to exist until
    // run returns. Passing a temporary to add would leave them pointing at nothing.
    ReturnPages pages(kh, vat_return);
    dialog.add({pages.all()});
    dialog.run();
}

}

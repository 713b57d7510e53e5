/*
 * Defines three code list windows, for cost centres, jobs and currencies, and registers them under
 * the codes by which they are opened. Each constructor gives CodeList a station, an editor, a
 * table, its key field and a right, then describes the window as data in one declare() call.
 * Behaviour that differs between the lists sits in the print lambdas, and in prepare_row() for
 * currencies.
 */
#include "masterdata/forms/code_lists.h"

#include "dictionary/afm.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "ui/codes/name_dialogs.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

// Each register hands its own editor to CodeList. The objects are static, so they exist for the
// whole run.
const SharedEditor centres_editor("centres");
const SharedEditor jobs_editor("jobs");
const SharedEditor currencies_editor("currencies");

/// The register of cost centres.
class Fmstr final : public CodeList {
public:
    explicit Fmstr(Station& station) : CodeList(station, centres_editor, STR::table, STR::SCIS, Right::CostCentres) {
        using namespace STR;
        // The number is asked for through new_caption and picture, while the detail only shows it.
        // VEDLEJSI is enabled by a plain condition worked out once, as the window is built, so a
        // later change of the firm's kind does not reach an open window. Printing passes an empty
        // filter and orders the rows by SCIS.
        declare({
            .new_button = "Nové",
            .new_caption = "Číslo nového střediska",
            .picture = "999",
            .delete_question = "Vymazat z tabulky středisko ",
            .list_caption = "Seznam středisek",
            .columns = {column("Č.střed.", SCIS).sorts(), column("Název střediska", SNAZ).sorts()},
            .detail_caption = "Nastavení střediska",
            .detail = {shown("Číslo střediska:", SCIS), text("Název střediska:", SNAZ),
                       check_box("Vedlejší (hospodářská činnost)", VEDLEJSI)
                           .enabled_if(kh.firm().utyp_org != OrganisationType::Business)},
            .print = [this] { tiskw(kh, PrintJob("r0str", list.rows().schema(), list.rows().rows({}, {SCIS}))); },
        });
    }
};

/// The register of jobs.
class Fmzak final : public CodeList {
public:
    explicit Fmzak(Station& station) : CodeList(station, jobs_editor, UZAKAZ::table, UZAKAZ::ZCIS, Right::Jobs) {
        using namespace UZAKAZ;
        // Only the code and the name carry sorts(). The two spreading() groups repeat one layout,
        // first over the N fields for costs, then over the V fields for revenues.
        declare({
            .new_button = "Nová",
            .new_caption = "Nová zakázka",
            .picture = "!!!!!!!!!!",
            .delete_question = "Vymazat z tabulky zakázku ",
            .list_caption = "Seznam zakázek",
            .columns = {column("Zakázka", ZCIS).sorts(), column("Název zakázky", ZNAZ).sorts(),
                        column("IČO", ICO, company_number_picture), column("Uzav.", ZUZAV),
                        column("Odpovědná osoba", OSOBA)},
            .detail_caption = "Nastavení zakázky",
            .detail =
                {
                    shown("Označení zakázky::", ZCIS),
                    text("Název zakázky:", ZNAZ),
                    picks_company_number(number("IČO zákazníka:", ICO, company_number_picture)),
                    text("Odpovědná osoba:", OSOBA),
                    check_box("Uzavřená", ZUZAV),
                    beside({spreading("Rozpouštění nákladů:", "Nákladové ", NTYP, NUCT1, NUCT2, NVAHA),
                            spreading("Rozpouštění výnosů:", "Výnosové", VTYP, VUCT1, VUCT2, VVAHA)}),
                },
            .print = [this] { print_list("r0zakaz"); },
        });
    }

private:
    // The four fields share one type, so a swapped pair would still compile and bind the boxes to
    // the wrong columns: keep the order type, first account, last account, weight.
    static FormGroup& spreading(const char* title, const char* bearer, const AnyField& type,
                                const AnyField& first_account, const AnyField& last_account, const AnyField& weight) {
        return group(title, {options("Typ zakázky:", type, {"Neutrální", "Režijní (rozpouštěné)", bearer}),
                             row({number("Rozpouštět účty:", first_account, "@L 999"), label("-"),
                                  number("", last_account, "@L 999")}),
                             number("Váha:", weight, "999999999.99")});
    }
};

/// The register of currencies and their rates.
class Fmmeny final : public CodeList {
public:
    explicit Fmmeny(Station& station)
        : CodeList(station, currencies_editor, MENY::table, MENY::MENA, Right::Currencies) {
        using namespace MENY;
        // The rate is a pair: KURS is the price in Kč of MNOZST units. With 6.500 and 100, one
        // unit costs 0.065 Kč.
        declare({
            .new_button = "Nová",
            .new_caption = "Označení měny",
            .picture = "!!!",
            .delete_question = "Vymazat z tabulky měnu ",
            .list_caption = "Seznam měn",
            .columns = {column("Měna", MENA).sorts(), column("Název měny / země", ZEME).sorts()},
            .detail_caption = "Nastavení měny",
            .detail = {shown("Označení měny:", MENA), text("Název měny:", ZEME),
                       row({number("Kurz:", KURS, "99999.999"), number("Kč za", MNOZST, "99999")})},
            .print = [this] { print_list("r0meny"); },
        });
    }

private:
    // A new currency starts at 1 Kč for 1 unit, so its quantity is not zero before anyone fills it
    // in. A recalled row keeps the values it has.
    void prepare_row(Row& currency, bool recalled) override {
        if (!recalled)
            currency.set(MENY::KURS, 1).set(MENY::MNOZST, 1);
    }
};

}

// The classes are in an unnamed namespace, so other files reach them only through these codes.
void register_code_lists(FormRegister& forms) {
    forms.add<Fmstr>("FMSTR");
    forms.add<Fmzak>("FMZAK");
    forms.add<Fmmeny>("FMMENY");
}

}

/*
 * Describes two code-list windows of issuing, the price list and the types of issued invoices, and
 * registers them by name. Each constructor hands its editor, table, key field and required right
 * to CodeList, then declares the columns, the detail controls and the print. The handlers given
 * there run later, on user action, and work on the current row through list. What a choice offers
 * is gathered in the constructor, before declare is called.
 */
#include "dictionary/ccenik.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktvz.h"
#include "dictionary/nast_vf.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "issuing/forms/issued_editor.h"
#include "posting/faktura.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

const SharedEditor price_list_editor("price_list");
const SharedEditor issued_invoice_kinds_editor("issued_invoice_kinds");

/// The firm's price list, from which invoice lines take their name, unit, price, rate and revenue account.
class FmCenik final : public CodeList {
public:
    explicit FmCenik(Station& station)
        : CodeList(station, price_list_editor, CCENIK::table, CCENIK::CCIS, Right::IssuingSettings) {
        using namespace CCENIK;
        declare({
            .new_button = "Nová",
            .new_caption = "Čílso nové položky",
            .picture = "999",
            .delete_question = "Vymazat z tabulky položku ",
            .list_caption = "Seznam položek",
            .columns = {column("Číslo", CCIS, "999").sorts(), column("Název položka", CNAR).sorts(), column("JM", CJME),
                        column("Sazba", CSAZ, "99.99"), column("Cena", CCEN, "99 999 999.99")},
            .detail_caption = "Nastavení položky",
            .detail = {shown("Označení druhu:", CCIS), text("Označení:", CNAR), text("Jednotkové množství:", CJME),
                       number("Cena / JM:", CCEN, "99999999.99"), number("Sazba DPH:", CSAZ, "99.99").on_leave([this] {
                           // Checked when the field is left: a rate the firm does not offer is
                           // replaced by 0 instead of being kept or reported.
                           if (!is_offered_rate(kh.firm(), list[CSAZ]))
                               list.set(CSAZ, 0);
                       }),
                       row({account("Účet tržeb:", CUCET), centre("Středisko tržeb:", CSTR)}),
                       check_box("Záloha", CZALOHA)},
            .print = [this] { print_list("r0cenik"); },
        });
    }
};

// Pairs what the user sees with what is stored: code "OF" named "Faktury " is shown as "OF -
// Faktury" and saved as "OF". The fields are passed in because invoice kinds and tax kinds come
// from different tables.
Choices kind_choices(const std::vector<Row>& rows, const AnyField& code, const AnyField& name) {
    Choices choices;
    for (const Row& row : rows)
        choices.emplace_back(row.value(code).to_text() + " - " + row.value(name).to_text().trimmed(),
                             row.value(code).to_text());
    return choices;
}

/// The firm's own types of tax invoices: each stages its documents under its own kinds and centre, prints its own
/// bank account and footers, and may number them in a series of its own.
class FmNdrVf final : public CodeList {
public:
    // Accounts, languages and kinds are read once here, so a change made to those tables while the
    // window is open does not reach its choices.
    explicit FmNdrVf(Station& station)
        : CodeList(station, issued_invoice_kinds_editor, NAST_VF::table, NAST_VF::CIS, Right::IssuingSettings) {
        using namespace NAST_VF;
        const Choices accounts = bank_account_choices(kh);
        // JAZYK_FA holds either a built-in language, 0 to 3, or one of the firm's own patterns as
        // 1000 plus its number: pattern 5 is stored as 1005. The offset keeps the two ranges
        // apart, and code that reads the field has to respect it. Patterns numbered 0 or less are
        // not offered.
        Choices languages{{"výchozí", 0}, {"ČJ", 1}, {"AJ", 2}, {"NJ", 3}};
        for (const Row& pattern : kh.table(FAKTVZ::table).rows())
            if (pattern[FAKTVZ::CISVZ] > 0)
                languages.emplace_back(pattern[FAKTVZ::OZNFAK].trimmed(), 1000 + pattern[FAKTVZ::CISVZ]);
        // Only tax kinds with SMEDD "P" can be chosen for an issued invoice type.
        const std::vector<Row> tax_kinds =
            kh.table(DANDOK::table).rows([](const Row& kind) { return kind[DANDOK::SMEDD] == "P"; }, {DANDOK::DRUDD});
        // Makes the handler of a footer button. The title and the field are captured by value
        // because the handler runs long after the constructor has ended; a reference to either
        // would then be dangling.
        const auto footer = [this](const QString& title, const Field<QString>& field) {
            return [this, title, field] {
                // A cancelled edit gives nothing and leaves the footer alone, whereas a text that
                // was emptied and confirmed is stored as empty.
                if (const auto edited = fmedit_tx(kh, title, list[field]))
                    list.set(field, *edited);
            };
        };
        // The number field of the own series is enabled only while VL_RADA is ticked. The two
        // translated footers are edited through buttons, the default one directly in the window.
        declare({
            .new_button = "Nová",
            .new_caption = "Označení nového typu",
            .picture = "999",
            .delete_question = "Vymazat z tabulky typ faktury ",
            .list_caption = "Seznam druhů vystavovaných faktur",
            .columns = {column("Označ.", CIS, "999").sorts(), column("Název druho OD", NAZEV).sorts(),
                        column("Dr.FA", DRUFA), column("Dr.DD", DDDFA), column("Násl.číslo", NCISLO, "9999999999")},
            .detail_caption = "Nastavení druhu vyst. faktury",
            .detail =
                {
                    shown("Označení druhu:", CIS),
                    text("Označení:", NAZEV),
                    choice("Doklad:", TYPD, {{"Faktura", 1}, {"Vrubopis", 2}, {"Dobropis", 3}}),
                    choice("Druh faktury:", DRUFA,
                           kind_choices(offered_kinds(kh, "O"), DRUFAKT::DRUFA, DRUFAKT::NAZFA)),
                    choice("Druh daňového dokladu:", DDDFA, kind_choices(tax_kinds, DANDOK::DRUDD, DANDOK::NAZDD)),
                    choice("Bankovní účet:", BANK_UCET, accounts),
                    row({check_box("Číslovat vlastní řadou - následující číslo:", VL_RADA),
                         number({}, NCISLO, "9999999999").enabled_when([this] { return list[VL_RADA]; })}),
                    number("Středisko:", STR, "999"),
                    memo("Text do paty dokladu:", PATA),
                    row({button("Patička-anglicky", footer("Zadejte patičku pro anglickou fakturu", PATA_AJ))
                             .tip("Oprava anglické verze patičky"),
                         button("Patička-německy", footer("Zadejte patičku pro německou fakturu", PATA_NJ))
                             .tip("Oprava německé verze patičky")}),
                    check_box("Režim přenesení daňové povinnosti", REZIM_PDP),
                    choice("Jazyk:", JAZYK_FA, languages),
                },
            .print = [this] { print_list("r0nast_vf"); },
        });
    }

private:
    // Fills in a new type so that it starts with valid choices; a recalled row keeps the values it
    // brings.
    void prepare_row(Row& type, bool recalled) override {
        if (recalled)
            return;
        // 1 is "Faktura" in the choice of documents above. The invoice kind and the tax kind start
        // from the firm's defaults and can be changed in the detail.
        const Row dod = kh.dod();
        type.set(NAST_VF::TYPD, 1).set(NAST_VF::DRUFA, dod[DOD::DEF_OF]).set(NAST_VF::DDDFA, dod[DOD::DEF_DDP]);
    }
};

}

// The texts are the keys under which the windows are registered, so whatever opens a window by
// name must use the same spelling.
void register_issuing_code_lists(FormRegister& forms) {
    forms.add<FmCenik>("FMCENIK");
    forms.add<FmNdrVf>("FMNDR_VF");
}

}

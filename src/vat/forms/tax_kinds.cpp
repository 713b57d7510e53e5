/*
 * Sets up two code lists of the VAT settings and registers them as forms. Each class hands
 * CodeList its table, key field and right, then describes columns, detail boxes and printing in a
 * single declare call in its constructor. In the first list the boxes open and close through
 * predicates that read the current row: its direction, its mark as not declared and its mark for
 * tax on top of the price together decide which rows of the return can be entered. The second list
 * has no such dependencies and prints its table by number.
 */
#include "vat/forms/tax_kinds.h"

#include "dictionary/dandok.h"
#include "dictionary/pdp_cis.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

/// A rate as a column head shows it: whole, or with two decimals.
QString rate_text(const Decimal& rate) {
    // Comparing with the truncated value tells a whole rate from a fractional one: 21 gives "21",
    // while 12.5 goes through the picture and gets two decimals. Trimming drops any blanks the
    // picture leaves before a rate below ten, which would otherwise show inside the brackets of
    // the column head.
    return rate == rate.truncated() ? QString::number(rate.to_int()) : format(rate, "99.99").trimmed();
}

const SharedEditor tax_document_kinds_editor("tax_document_kinds");
const SharedEditor reverse_charge_kinds_editor("reverse_charge_kinds");

/// The kinds of tax documents: the direction of each, the rows of the VAT return that its documents reach and the
/// lists on which they appear.
class Fmdd final : public CodeList {
public:
    explicit Fmdd(Station& station)
        : CodeList(station, tax_document_kinds_editor, DANDOK::table, DANDOK::DRUDD, Right::TaxDocumentKinds) {
        using namespace DANDOK;
        // The rates are read once, while the form is being built, and become part of the captions:
        // a rate of 12 gives "Př.(12%)". A form that is already open keeps its heads when the
        // firm's rates change.
        const QString reduced = rate_text(kh.firm().cfsd1);
        const QString basic = rate_text(kh.firm().cfsd2);
        // The six boxes for row numbers share this shape and differ only in caption, field and
        // predicate. The picture leaves room for two digits, enough for the rows up to 51 that the
        // captions name.
        const auto row_box = [](const QString& caption, const AnyField& field, Predicate enabled) -> Control& {
            return number(caption, field, "99").enabled_when(std::move(enabled));
        };
        // The predicates and callbacks capture the form, not the values of a row, so they answer
        // for whichever row is current when they run.
        declare({
            .new_caption = "Nový druh daň. dokladů:",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky daň. doklad ",
            .list_caption = "Seznam daň.dokladů",
            .columns = {column("Druh", DRUDD).sorts(), column("Název daň. dokladu", NAZDD).sorts().stretch(),
                        column("N/P", SMEDD), column("Př.(0%)", R9_PR0), column("Př.(" + reduced + "%)", R9_PR1),
                        column("Př.(" + basic + "%)", R9_PR2), column("Odp.(0%)", R9_OD0),
                        column("Odp.(" + reduced + "%)", R9_OD1), column("Odp.(" + basic + "%)", R9_OD2)},
            .detail_caption = "Nastavení daň. dokladu",
            .detail =
                {
                    shown("Označení:", DRUDD),
                    text("Název daň. dokl.:", NAZDD),
                    choice("Směr (N-nákup / P-prodej):", SMEDD, {{"N", QString("N")}, {"P", QString("P")}})
                        .on_change([this] { direction_changed(); }),
                    check_box("DPH počítáno nad cenu plnění", VYP_DPH).enabled_when([this] { return is_purchase(); }),
                    check_box("Neuvádět na daňové přiznání k DPH (zdaňováno v jiném státě EU)", NEPRIZNAT),
                    group(
                        "Čísla řádků daňového přiznání:",
                        {
                            row("Přiznání daně (ř.1 - 26, 50, 51):",
                                {row_box("Bez DPH:", R9_PR0, output_rows()),
                                 row_box("Snížená sazba:", R9_PR1, output_rows()),
                                 row_box("Základní sazba:", R9_PR2, output_rows())}),
                            row("Odpočet daně (ř.40 - 45), evid. (ř. 33, 34)",
                                {row_box("Bez DPH:", R9_OD0, declared()), row_box("Snížená sazba:", R9_OD1, declared()),
                                 row_box("Základní sazba:", R9_OD2, declared())}),
                            row({check_box("Krátit nárok", KRATIT).enabled_when([this] { return is_purchase(); }),
                                 check_box("Řádek 47 (poříz. majetku)", R9_OD48).enabled_when([this] {
                                     return is_purchase();
                                 }),
                                 check_box("Ř. 51 - a nárokem na odp.", R9_PR51NAR)
                                     .tip("Pro řádek 51 - do sloupce s nárokem na odpočet (jinak bez nároku...)")
                                     .enabled_when([this] { return is_sale(); })}),
                        }),
                    row({check_box("Uvádět na souhrnné hlášení - kód:", SHLASENI).enabled_when([this] {
                             return is_sale();
                         }),
                         number({}, SH_KOD, "9")
                             .tip("0-dodání zboží,1-přemístění majetku, 2-třístranný obchod "
                                  "(prostřední), 3-poskytnutí služby")}),
                    check_box("Režim přenesení daňové povinnosti (záznamní povinnost)", PDP_ANO),
                    options("Při zadávání dokladů skočit automaticky na:", SKOCIT,
                            {{"Částku bez DPH", 1}, {"Základ snížené sazby DPH", 2}, {"Základ základní sazby DPH", 3}}),
                },
            .print = [this] { print_list("r0dand"); },
        });
    }

private:
    // Only a declared purchase or sale reaches the rows of the return.
    bool is_declared() const { return list.has_row() && !list[DANDOK::NEPRIZNAT]; }
    // Purchase and sale both need a declared kind, so NEPRIZNAT turns both false and closes every
    // box that depends on them, whatever the direction says.
    bool is_purchase() const { return is_declared() && list[DANDOK::SMEDD] == "N"; }
    bool is_sale() const { return is_declared() && list[DANDOK::SMEDD] == "P"; }
    // Narrower than is_declared: a row whose direction is neither N nor P fails here too. The
    // returned function holds a pointer to this form and must not be called after the form is
    // gone.
    Predicate declared() const {
        return [this] { return is_purchase() || is_sale(); };
    }
    /// A purchase declares output tax only where it is computed on top of the price.
    Predicate output_rows() const {
        // With VYP_DPH off, a purchase has only the deduction rows open; ticking it opens the
        // output rows as well, so one kind of purchase can reach both sides of the return.
        return [this] { return is_sale() || (is_purchase() && list[DANDOK::VYP_DPH]); };
    }

    // Tests SMEDD itself rather than is_sale, so the flag is cleared on a sale marked NEPRIZNAT
    // too. The user could not clear it there, because its box is open only for a purchase. The row
    // numbers are left as they are.
    void direction_changed() {
        // Only a purchase computes the tax on top of the price.
        if (list.has_row() && list[DANDOK::SMEDD] == "P" && list[DANDOK::VYP_DPH])
            list.set(DANDOK::VYP_DPH, false);
    }
    // Applies the same rule when the detail opens, so a kind stored as a sale with the flag still
    // set is put right without the user touching the direction. A read-only form must skip this,
    // since the correction writes to the row.
    void showing_detail() override {
        if (!is_read_only())
            direction_changed();
    }

    // A new kind starts as a purchase, so the predicates have a direction to work with from the
    // beginning. A recalled row keeps the direction it already carries.
    void prepare_row(Row& kind, bool recalled) override {
        if (!recalled)
            kind.set(DANDOK::SMEDD, "N");
    }
};

/// The kinds of supplies under the domestic reverse charge, with their codes and units for the statement.
class FmpdpCis final : public CodeList {
public:
    // Uses the same right as Fmdd, so a change to that right affects both forms.
    explicit FmpdpCis(Station& station)
        : CodeList(station, reverse_charge_kinds_editor, PDP_CIS::table, PDP_CIS::ID_PLN, Right::TaxDocumentKinds) {
        using namespace PDP_CIS;
        // The hints about codes and units are only text for the user: this declaration does not
        // tie the chosen unit to the code.
        declare({
            .new_button = "Nové",
            .new_caption = "Číslo nového plnění",
            .picture = "999",
            .delete_question = "Vymazat z tabulky plnění ",
            .list_caption = "Seznam plnění",
            .columns = {column("Číslo", ID_PLN).sorts(), column("Kód plnění", KOD_PLN).sorts(),
                        column("Popis předmětu plnění", NAZEV).stretch()},
            .detail_caption = "Nastavení plnění",
            .detail =
                {
                    shown("Číslo plnění:", ID_PLN, "999"),
                    text("Název předmětu plnění:", NAZEV),
                    text("Kód plnění:", KOD_PLN),
                    choice("Jednotka:", JEDNOTKA,
                           {{" ", QString()},
                            {"kus", QString("kus")},
                            {"gram", QString("gram")},
                            {"kilogram", QString("kilogram")}}),
                    group("Od roku 2012:",
                          {hint("Kód 1 - zlato - jednotka - gram"), hint("Kód 2 - povolenky - jednotka - kus"),
                           hint("Kód 4 - stavební a montážní práce - bez jednotky"),
                           hint("Kód 5 - zboží podle přílohy 5 - jednotka - kg")}),
                },
            .print =
                [this] {
                    // The rows are taken from the table and ordered by number, so the print does
                    // not follow the column by which the list on the screen is sorted.
                    const Table& kinds = kh.table(PDP_CIS::table);
                    tiskw(kh, PrintJob("r0pdp_cis", kinds.schema(), kinds.rows({}, {PDP_CIS::ID_PLN})));
                },
        });
    }
};

}

// The string is the key under which a form is registered. It stands apart from the class name, so
// renaming a class leaves the key unchanged.
void register_tax_kinds(FormRegister& forms) {
    forms.add<Fmdd>("FMDD");
    forms.add<FmpdpCis>("FMPDP_CIS");
}

}

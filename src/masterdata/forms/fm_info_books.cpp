/*
 * Builds the settings pages for periods, posting, cash and bank, invoice numbering and invoice
 * entry. The controls are bound to the edited rows dod_ and dodn_, so the handlers and predicates
 * see what the user has just entered, before it is saved. Small helpers attach the rules: they
 * undo a tick that conflicts with another, clear fields that the installation does not offer, or
 * open a box only while its condition holds. Two actions go beyond plain fields: renumber()
 * renumbers documents straight from its button, and edit_offset_texts() opens a dialog and puts
 * its texts into dodn_.
 */
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "masterdata/document_renumbering.h"
#include "masterdata/forms/fm_info.h"
#include "ui/dialogs/text_dialogs.h"

namespace vorn {

using namespace DOD;

// DNEPAROVAT and a period of its own for each desk, account or invoice kind exclude each other.
// This handler guards one direction and refuse_with_own_periods in periods_page() the other. The
// box ticked last loses: with DNEPAROVAT on, ticking DOBDJP clears DOBDJP and leaves DNEPAROVAT
// alone.
Control& FmInfo::own_periods(const QString& caption, const Field<bool>& field) {
    return check_box(caption, field).on_change([this, field] {
        if (dod_[field] && dod_[DNEPAROVAT]) {
            // The tick is taken back before the message, so the row already holds a permitted
            // combination while the message is shown. Should the change run the handler again, the
            // condition no longer holds and nothing more happens.
            dod_.set(field, false);
            kh.stop("Nelze nastavit při zakázaném párování při různém období.");
        }
    });
}

FormPage& FmInfo::periods_page() {
    // The separate entry period opens only when it is allowed and the periods are not kept per
    // unit. With DPOKL_POR ticked, DOBDP_POR can be edited; ticking DOBDJP as well closes it
    // again, though its value stays. The fields are parameters by value so that the predicate can
    // copy them and outlive the building of the page.
    const auto entry_period = [this](Field<bool> allowed, Field<int> field, Field<bool> per_unit) -> Control& {
        return row(
            {check_box("povolit jiné pro pořízení", allowed),
             period("pro pořízení:", field).enabled_when([=, this] { return dod_[allowed] && !dod_[per_unit]; })});
    };
    // The other half of the rule in own_periods(). One of the four flags is enough to refuse: with
    // only DOBDJB ticked, DNEPAROVAT goes off again and DOBDJB stays. A further flag for own
    // periods needs own_periods() on its box and a place in this condition.
    const auto refuse_with_own_periods = [this] {
        if (dod_[DNEPAROVAT] && (dod_[DOBDJP] || dod_[DOBDJB] || dod_[DOBDJO] || dod_[DOBDJD])) {
            dod_.set(DNEPAROVAT, false);
            kh.stop("Nelze nastavit při zvoleném období podle jednotlivých pokladen ...");
        }
    };
    // Cash and bank have a third cell for the entry period, which the two invoice lines do
    // without. PO_OBD and PL_OBD are read only and appear only while they are set, so a firm that
    // has them can see them but cannot change them here.
    return page(
        "Období",
        {
            group(" Aktuální období (RRRR/MM):",
                  {matrix({
                      {period("Pokladna:", DOBDP), own_periods("podle jednotlivých pokladen", DOBDJP),
                       entry_period(DPOKL_POR, DOBDP_POR, DOBDJP)},
                      {period("Banka:", DOBDB), own_periods("podle jednotlivých bank. účtů", DOBDJB),
                       entry_period(DBANK_POR, DOBDB_POR, DOBDJB)},
                      {period("Odběratelské faktury:", DOBDO), own_periods("podle jednotlivých druhů faktur", DOBDJO)},
                      {period("Dodavatelské faktury:", DOBDD), own_periods("podle jednotlivých druhů faktur", DOBDJD)},
                  })}),
            check_box("Umožnit ukládání DF do následujícího období", FD_OBD),
            check_box("Umožnit ukládání OF do následujícího období", FO_OBD),
            check_box("Nepárovat faktury při různém období banky a faktur", DNEPAROVAT)
                .on_change(refuse_with_own_periods),
            check_box("Nekontrolovat období faktur při účtování pokladny", PO_OBD)
                .read_only()
                .visible_when(is_set(PO_OBD)),
            check_box("Nekontrolovat období faktur při účtování banky", PL_OBD)
                .read_only()
                .visible_when(is_set(PL_OBD)),
        });
}

// The returned rule runs when a box is entered. It holds its own copy of the field list, because
// it is used long after this call has ended.
Rule FmInfo::needs_centres(std::vector<AnyField> fields) {
    return [this, fields] {
        // Where icfstr is off, entering one box clears the whole list, not just that box: entering
        // DSTR also sets DVSTR and DREZ to 0. Flags left from elsewhere therefore do not stay on
        // beside a box that cannot be entered.
        if (!kh.settings().icfstr)
            for (const AnyField& field : fields)
                dod_.set_value(field.name, 0);
        return kh.settings().icfstr;
    };
}

FormPage& FmInfo::posting_page() {
    // Fields that depend on each other share one rule, so that they are cleared together: here the
    // switch, its "required" flag and the overhead centre, below the two flags for jobs. A new
    // dependent field belongs in the matching list.
    const Rule centres = needs_centres({DSTR, DVSTR, DREZ});
    const Rule jobs = needs_centres({DZAK, DVZAK});
    // Both ends of a year are separate whole-number columns. Nothing here compares them, so their
    // order is up to the user.
    const auto year = [](const QString& caption, Field<int> first, Field<int> last) -> Control& {
        return row({number(caption, first, "9999/99"), label("-"), number({}, last, "9999/99")});
    };
    // The next document number and the renumbering apply to one common series, so that whole stack
    // is closed while DCDOKJ gives each series its own numbers. The first number is bound to the
    // member first_number_ and not to a column; it goes back to 1 whenever the page is activated,
    // and an earlier entry is not offered again.
    return page("Účtování",
                {
                    matrix({
                        {check_box("Povolit středika", DSTR).on_enter(centres),
                         check_box("vyžadovat", DVSTR).on_enter(centres), centre("Režijní:", DREZ)},
                        {check_box("Povolit zakázky", DZAK).on_enter(jobs),
                         check_box("vyžadovat", DVZAK).on_enter(jobs)},
                    }),
                    check_box("Zadávat spárovací znak", DSPARZN),
                    check_box("Umožnit opravu poznámky při zaúčtování", ED_POZN),
                    check_box("Zaokrouhlovat DPH při zadávání dokladů", ZAOKR_DPH),
                    shown("Počet míst AU (0-5):", DPAU),
                    year("HOSPODÁŘSKÝ ROK:", DOBDU1, DOBDU2),
                    year("MINULÝ HOSP.ROK:", DOBDS1, DOBDS2),
                    group("Nastavení číslování ostatních účetních dokladů:",
                          {
                              check_box("Číslovat doklady jednotlivými řadami", DCDOKJ),
                              stack({
                                        number("Číslo následujícího účetního dokladu:", DCDOK, "99999"),
                                        label("Přečíslovat doklady:"),
                                        row({number("Od prvního čísla řady:", &first_number_, "99999").range(1, 99'999),
                                             button("Přečíslovat", [this] { renumber(); })}),
                                    })
                                  .enabled_when(std::not_fn(is_set(DCDOKJ))),
                          }),
                })
        .on_activate([this] { first_number_ = 1; });
}

// The question comes first and a No ends it, since && then skips the renumbering. The work is done
// on the documents at once and does not wait for the form to be saved.
void FmInfo::renumber() {
    if (kh.ask("Přečíslovat všechny doklady od čísla " + QString::number(first_number_) + " ?", true) &&
        renumber_documents(kh, first_number_))
        dod_.set(DCDOK, kh.dod()[DCDOK]);
}

// Binds the centre to its account through for_account(), which gets the edited row and the
// account's field. The centre control can thus look at the account now in the form, not the stored
// one.
Control& FmInfo::account_and_centre(const QString& caption, const Field<int>& account_field,
                                    const QString& centre_caption, const Field<int>& centre_field) {
    return row(
        {account(caption, account_field), centre(centre_caption, centre_field).for_account({dod_, account_field})});
}

// The accounts for payments marked "Z" can be edited only while PLATBY_Z is ticked; is_set() reads
// the edited row, so they open as soon as the tick is made. KONV_UCTB is shown read only.
FormPage& FmInfo::cash_and_bank_page() {
    return page(
        "Pokl./Bank.",
        {
            beside({
                stack({
                    group("Rozdíl mezi platbou a fakturou:",
                          {
                              row({number("při automatickém účtování:", DCAZA, "99.9"), label("Kč")}),
                              row({number("při odloženém účtování:", DCAZR, "99.9"), label("Kč")}),
                              account_and_centre("zaúčtovat na účet:", DUCZ, "středisko:", DSTZ),
                          }),
                    group("Účet kurzových rozdílů",
                          {
                              account_and_centre("- do nákladů:", UCETKR_N, "středisko:", STRKR_N),
                              account_and_centre("- do výnosů:", UCETKR_V, "středisko:", STRKR_V),
                          }),
                    group("Banka:",
                          {
                              check_box("Zaúčtovat při uzávěrce platby označené \"Z\" na účty:", PLATBY_Z),
                              account("Přijaté platby:", PLATBY_ZP).enabled_when(is_set(PLATBY_Z)),
                              account("Odeslané platby:", PLATBY_ZV).enabled_when(is_set(PLATBY_Z)),
                              check_box("Bankovní účty bez pomlčky před posledními třemi místy v pravo", KONV_UCTB)
                                  .read_only(),
                          }),
                }),
                stack({
                    group("Pokladna:",
                          {
                              account("Zaúčtování exportu pokladny:", DEXPP),
                              check_box("Tisknout pokladní doklady", DTPD),
                              check_box("Zadávat DUZP na pokladní doklady", DUZP_PO),
                              check_box("Povolit dodatečné rozepsání pokladních dokladů", PD_ROZ),
                              check_box("Na rozepsané doklady tisknout všechny účty", PD_ROZ_UC),
                          }),
                    group("Do poznámky deníku pokladny uložit 2. řádek:",
                          {
                              check_box("Pro příjmové doklady", DPOZNPOP),
                              check_box("Pro výdajové doklady", DPOZNPOV),
                          }),
                }),
            }),
        });
}

FormPage& FmInfo::invoice_numbers_page() {
    const Choices numberings{"Postupně celý rok", "Měsíčně Mnn", "Měsíčně Mnnn", "Měsíčně Mnnnn"};
    // Values 0 and 1 both count as numbering through the whole year, so the box for the next
    // number is open for them. From 2 up, the monthly numberings, it is closed. The field is
    // passed by value and copied into the predicate, which is asked again as the user switches the
    // numbering.
    const auto runs_all_year = [this](Field<int> numbering) { return [=, this] { return dod_[numbering] <= 1; }; };
    // Each next number follows its own side: DSFAO depends on OF_CIS and DSFAD on DF_CIS, so one
    // can be open while the other is closed.
    return page("Faktury",
                {
                    group("Číslování faktur - sborníková čísla:",
                          {
                              beside({options("Odběratelské faktury:", OF_CIS, numberings),
                                      options("Dodavatelské faktury:", DF_CIS, numberings)}),
                          }),
                    group("Následující sborníková čísla u faktur, které se něčíslují vlastní řadou:",
                          {
                              number("Násled. číslo OF:", DSFAO, "999999").enabled_when(runs_all_year(OF_CIS)),
                              number("Násled. číslo DF:", DSFAD, "999999").enabled_when(runs_all_year(DF_CIS)),
                              check_box("Nepovolit změnu sb. čísla u DF v pořízení", FIX_DFCIS),
                          }),
                    row({text("Pro příkazy k úhradě zadávat automaticky:", DPLFA, "!").on_leave([this] {
                             // The result is the verdict on leaving the box: only a capital A or N
                             // passes. An empty box fails as well, so the column cannot be left
                             // without an answer once the box has been entered.
                             return dod_[DPLFA] == "A" || dod_[DPLFA] == "N";
                         }),
                         label("(A/N)")}),
                    check_box("Faktury z pořízení", DPLRUC),
                });
}

FormPage& FmInfo::invoice_entry_page() {
    // One set of choices serves both DF_PRUV and OF_PRUV. Adding or moving an entry changes the
    // meaning of both columns.
    const Choices sheets{"3 na stránku", "4 na stránku", "Nedoplňovat řádky"};
    // DNEP uses needs_centres() with itself as the only field, so where centres are not offered it
    // is cleared on entry without touching the flags of the posting page.
    return page(
        "Fakt.2",
        {
            beside({
                stack({
                    group("Zadávání faktur:",
                          {
                              check_box("Zadávat DUZP ", DUZP_FA),
                              check_box("Zadávat zakázky k fakturám", ZAK_FA),
                              check_box("Zadávat  střediska k fakturám", STR_FA),
                              check_box("Zadávat a evidovat u OF var.symbol 2", OF_VS2),
                              row({check_box("Doplňovat období pro odpočet - přičíst dny:", DF_DDOBD),
                                   number({}, DF_DDOBDP, "9")
                                       .tip("Počet dnů. které se přičtou k datu vystavení / přijetí")}),
                              check_box("Zadávat odběratelské faktury do zahraničí v Kč", DOZKC),
                              check_box("Do poznámky deníku DF uložit 1.řádek", DPOZNDF),
                              check_box("Do poznámky deníku OF uložit 1.řádek", DPOZNOF),
                              check_box("Kontrolovat v.s. DF při pořízení", DVS_DF),
                              check_box("Kontrolovat v.s. OF při pořízení", DVS_OF),
                              check_box("Středisko pro neplatiče z partnerů", DNEP).on_enter(needs_centres({DNEP})),
                          }),
                    group("Způsob tisku průvodek k fakturám:",
                          {
                              options("DF:", DF_PRUV, sheets).across(),
                              options("OF:", OF_PRUV, sheets).across(),
                          }),
                }),
                stack({
                    group("Další nastavení:",
                          {
                              check_box("Zobrazovat IČO u odběratelů", OF_ICO),
                              check_box("Zobrazovat IČO u dodavatelů", DF_ICO),
                              check_box("Zadávat dodavatele podle IČO", POR_DF_ICO),
                              check_box("Zadávat odbětatele podle IČO", POR_OF_ICO),
                              check_box("Zobrazovat ID odběratele z odbytu", ID_ODBYT),
                              check_box("Nekontrolovat datum při pořízení faktur", NE_KDATFA),
                              check_box("Umožnit napárování plateb na již uhrazené faktury", DZAPLFAS),
                          }),
                    offsets_group(),
                    group("Nastavení účtování AHOLD:",
                          {
                              account_and_centre("Odúčtování faktury (AU/střed.):", AHO_UCT, {}, AHO_STR),
                              account_and_centre("Odúčtování skonta (AU/střed.):", AHOS_UCT, {}, AHOS_STR),
                          }),
                }),
            }),
        });
}

// Both buttons run the same editor over different columns of DODN: the agreement uses the DTZAPOC
// columns, the one-sided notice the ZAP2 columns. Each array must be in the order title, head,
// foot, because edit_offset_texts() tells them apart by position alone.
Control& FmInfo::offsets_group() {
    const auto edit_agreement = [this] {
        edit_offset_texts({DODN::DTZAPOCN, DODN::DTZAPOC, DODN::DTZAPOCP},
                          "Dohoda o započtení vzájemných pohledávek a závazků");
    };
    const auto edit_notice = [this] {
        edit_offset_texts({DODN::ZAP2_NADP, DODN::ZAP2_HLAVA, DODN::ZAP2_PATA},
                          "Oznámení o započtení vzájemných pohledávek a závazků");
    };
    return group("Nastavení zápočtů:",
                 {
                     number("Následující číslo zápočtu:", DCZAPOC),
                     account_and_centre("Účtování zápočtů (AU/střed.):", DUZAPOC, {}, DSZAPOC),
                     row("Oprava textů zápočtů:",
                         {button("Dohoda", edit_agreement).tip("Oprava textu zápočtu - dohoda o započtení pohledávek"),
                          button("Jednostranný", edit_notice)}),
                 });
}

// Offers the usual title when the stored one is empty or only spaces; head and foot are offered as
// they are. Confirming the dialog therefore writes the proposed title into the row even if the
// user did not change it.
void FmInfo::edit_offset_texts(const std::array<Field<QString>, 3>& fields, const QString& usual_title) {
    const auto& [title, head, foot] = fields;
    const auto edited =
        edit_zap(kh, {dodn_[title].trimmed().isEmpty() ? usual_title : dodn_[title], dodn_[head], dodn_[foot]});
    // A cancelled dialog gives no texts, and the row keeps all three values, an empty title
    // included.
    if (!edited)
        return;
    // The texts go into the edited row only, so they are stored or dropped together with the other
    // settings of the form.
    dodn_.set(title, edited->nadpis);
    dodn_.set(head, edited->hlavicka);
    dodn_.set(foot, edited->paticka);
}

}

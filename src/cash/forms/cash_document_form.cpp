/*
 * Shows one saved cash document and writes its corrections back. The constructor reads the
 * document first and builds the controls only if it was found; usefiles then refuses the window if
 * it was not. Controls are bound to the row inside document_, and callbacks tell document_ about a
 * typed amount, rate or partner so that it can bring the dependent fields into line. Nothing is
 * stored until save calls uloz, but unpairing an invoice goes straight to rozparovat.
 */
#include "cash/forms/cash_document_form.h"

#include "cash/cash_document.h"
#include "cash/forms/cash_controls.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "posting/forms/document_windows.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/paired_invoice_list.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/lists.h"
#include "ui/windows/edit_conflicts.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace POKLADNA;

// For the opening and closing balance. It has eleven places before the decimal point, three more
// than the 99 999 999.99 that a single amount may reach.
constexpr auto balance_picture = "99 999 999 999.99";

/// One saved cash document: looked at, with only its type, VAT and variable symbol to correct; or corrected wholly.
/// Either way it lists the invoices that it paid, opens them and unpairs it from them.
class Fmpokl1 final : public FrmParent {
public:
    Fmpokl1(Station& station, const FormArguments& arguments)
        : FrmParent(station), document_(kh, arguments.par1.to_text(), arguments.par2.to_bool()) {
        // The controls made in build name just a field, so the row has to be bound before they are
        // created.
        bind_to(document_.pokladna.row);
        document_.pokladna.captions = captions_of(*this);
        set_read_only(arguments.par3.to_bool());
        // The lists of types and persons depend on the document.
        found_ = document_.nacti();
        if (found_)
            build();
    }

private:
    // The refusal is evaluated only when nothing was read; a found document passes without a
    // message.
    bool usefiles() override { return found_ || kh.refuse(kh.tx("Nenašel jsem platbu v souboru POKLADNA.")); }

    bool corrects() const { return document_.is_correction(); }
    bool is_foreign() const { return document_.is_foreign(); }
    bool is(const char* type) const { return document_.pokladna[TYPPO] == type; }
    Row& stored() { return document_.pokladna.row; }

    void build() {
        // Marks a control as open to a correction only. The type, the VAT group and the variable
        // symbol are not wrapped in it and therefore stay usable in the plain view. It returns the
        // control's own type, so calls such as visible_when can still follow.
        const auto editable = [this](auto& control) -> auto& {
            return control.enabled_when([this] { return corrects(); });
        };
        const auto in_currency = [](const QString& caption, Binding value) -> Control& {
            return row({shown(caption, std::move(value), balance_picture), shown({}, MENAPO)});
        };
        // The crown counterpart of an amount, hidden unless the document is in a foreign currency.
        const auto in_crowns = [this](Control& box) -> Control& {
            return row({box, label("Kč")}).visible_when([this] { return is_foreign(); });
        };
        // Neither amount can be negative: the direction is told by which of the two boxes is
        // filled.
        const auto amount_box = [this, editable](const QString& caption, const Field<Decimal>& field) -> Control& {
            return editable(amount(caption, field).range(0, 99'999'999.99_d).on_leave([this, field] {
                // The document takes the amount first, because follow_side depends on the tax
                // side, which is worked out from the stored row. In the other order the VAT box
                // would follow the side from before the change.
                document_.amount_typed(field);
                vat_->follow_side();
            }));
        };
        // Has to exist before add, which dereferences it. Its callbacks read the row when they are
        // called, so a changed amount or period needs no second copy here. The pdp pointer leads
        // into document_, which lives as long as the form.
        vat_ = &fmdane(kh, {.row = stored(),
                            .fields = cash_tax,
                            .castka = [this] { return taxed_amount(stored()); },
                            .obdobi_zauctovani = [this] { return stored()[OBDPO]; },
                            .pdp = &document_.pokladna.pdp,
                            .side = [this] { return cash_book.tax_side_of(stored()); }});
        Cfm& partner_box = partner("Partner:", CFMPO);
        partner_box.on_settled([this, &partner_box] {
            if (const auto found = partner_box.partner())
                document_.partner_chosen(*found);
        });

        add({
            row({shown("Pokladna:", OZNPO), shown({}, [this] { return desk_name(); }).width(20), gap(),
                 editable(period("Období:", OBDPO)), shown("Řádek:", CVUPO, "999999"),
                 choice({}, TYPPO, types()).named("cmb_typ").enabled_when([this] {
                     // A split document keeps its type; any other may be given a new one, even
                     // outside a correction.
                     return !is(payment_type::split);
                 })}),
            beside({
                group("Částka",
                      {editable(date("Dne:", DATPO)), in_currency("Na počátku:", CASPOZM),
                       amount_box("Příjem:", CASPOPM), in_crowns(shown({}, CASPOP, amount_picture)),
                       amount_box("Výdej:", CASPOVM), in_crowns(shown({}, CASPOV, amount_picture)),
                       editable(number("Kurz:", KURSPO, "99 999.999").on_leave([this] {
                           document_.rate_typed();
                       })).visible_when([this] { return is_foreign(); }),
                       in_currency("Na konci:", [this] { return document_.caspokm(); }),
                       editable(amount("K zaúčtování:", ZBYPOM)),
                       in_crowns(amount({}, ZBYPO).enabled_when([this] { return corrects() && is_foreign(); }))}),
                group("DPH:", {*vat_}).enabled_when([this] { return is(payment_type::tax_document); }),
            }),
            group(
                "Partner a popis",
                {row({editable(partner_box), editable(text({}, NAZPO))}), editable(text("DIČ:", DIC).skip_tab()),
                 editable(text("Popis:", NAZ2PO)), number("Var. symbol:", CISPO, "9999999999"),
                 shown("Účet:", ANUPO, kh.firm().cfpic),
                 row({editable(check_box("V cizí měně", CIZMPO)), check_box("ZAÚČTOVANÁ", ZRUPO).enabled_if(false)})}),
            row({editable(person("Pokl.:", UZ_POKL, "Pokladní (přijal/vydal částku)")),
                 editable(person("Účt.:", UZ_UCT, "Účtoval")), editable(person("Schválil:", UZ_SCHV, "Schválil")),
                 editable(person("Spr.r.:", UZ_ROZP, "Správce rozpočtu"))}),
            invoices_.controls(),
            buttons({gap(), button(" Uložit", [this] { save(); }).tip("Uložit změny").key("Ctrl+Return"),
                     cancel_button(" Konec").tip("Zrušit ")}),
        });
    }

    // Invoice and universal documents are offered in any case, the other two according to the
    // settings in DOD. With both settings off the list has two entries, with both on it has four.
    Choices types() {
        const Row dod = kh.dod();
        Choices types{{"Faktura-úhrada", QString(payment_type::invoice)}};
        if (dod[DOD::DDPH])
            types.emplace_back("Daňový doklad", QString(payment_type::tax_document));
        types.emplace_back("Univerz. doklad", QString(payment_type::universal));
        if (dod[DOD::PD_ROZ])
            types.emplace_back("Rozepsaný doklad", QString(payment_type::split));
        return types;
    }

    // The persons already named on the document are passed along, so one who has since retired
    // still appears in his box.
    ComboBox& person(const QString& caption, const Field<int>& field, const QString& tip) {
        return choice(caption, field, user_choices(kh, "nevyplněn", document_.persons())).tip(tip);
    }

    QString desk_name() {
        const auto desk = kh.table(POKL::table).find(POKL::DRUPO, stored()[OZNPO]);
        // A desk that is no longer in the table gives an empty name, and the document can still be
        // viewed.
        return desk ? (*desk)[POKL::NAZPO].trimmed() : QString();
    }

    void save() {
        // A correction that is refused stays in the window as it was typed, so that the user can put it right.
        if (kh.jistota("Uložit provedené změny ?") && !document_.uloz())
            return;
        kh.row_changed(stored()[ID]);
        release();
    }

    // Declared before invoices_, so it is there before the list that calls into it and is
    // destroyed after it.
    CashDocument document_;
    PairedInvoiceList invoices_{kh, [this] { return document_.faktury(); },
                                [this](const QString& id) { document_.rozparovat(id); }};
    // Stays null when the document was not found; no amount box exists then that could use it.
    Fmdane* vat_ = nullptr;
    bool found_ = false;
};

}

void register_cash_document(FormRegister& forms) {
    forms.add<Fmpokl1>("FMPOKL1");
}

}

/*
 * Builds the entry window for staged invoices and connects its boxes to a StagedEntry, which holds
 * the invoice and does the work behind most of them. usefiles() opens the tables, creates the
 * entry and the templates and only then builds the controls, since these bind to the entry's row.
 * Typing changes that row directly, and handlers on leaving a box let the entry work out what
 * depends on it. The VAT part and the posting grid share the same invoice. Saving returns an
 * outcome that decides whether the window closes, goes on or moves the focus.
 */
#include "invoices/forms/staged_entry_form.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/meny.h"
#include "invoices/forms/account_choice.h"
#include "invoices/invoice_templates.h"
#include "invoices/staged_entry.h"
#include "posting/forms/fmdane.h"
#include "posting/forms/uct_grid.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"
#include "ui/lists.h"
#include "ui/windows/edit_conflicts.h"
#include "vat/overeni_dic.h"

#include <QTimer>

namespace vorn {
namespace {

using namespace FAKTURY;

/// Invoices are typed here one after another into a staging list, or one staged invoice is corrected, with its VAT
/// breakdown and its proposed posting.
class FmIfakt0 final : public FrmParent {
public:
    // Only stores the arguments; nothing that needs a table happens before usefiles().
    FmIfakt0(Station& station, const FormArguments& arguments)
        : FrmParent(station), mode_(staging_mode(arguments.par1.to_text())), id_(arguments.par2.to_text().trimmed()),
          before_(arguments.par3.to_text().trimmed()) {}

private:
    // The order matters: the mode names the tables, the entry is made once they are in use, the
    // templates ask the entry about its number, and build() needs both.
    bool usefiles() override {
        if (!mode_)
            return false;
        // The first table that cannot be used ends the opening, before an entry exists.
        for (const TableDeclaration* table : {&mode_->file.invoices, &mode_->file.lines, &mode_->file.reverse_charge})
            if (!kh.use(*table))
                return false;
        entry_.emplace(kh, *mode_, id_, before_);
        // The kind is passed along only when the number is fixed, because the kind box is then
        // locked and the invoice cannot move to another one.
        templates_.emplace(kh, QString(mode_->side), entry_->has_fixed_number() ? inv()[DRUFA] : QString());
        build();
        return true;
    }

    // Both accessors return references into entry_, so a change made through them is a change to
    // the invoice being saved. They must not be called before usefiles() has filled entry_.
    Faktura& invoice() { return entry_->faktura; }
    Row& inv() { return entry_->faktura.row; }
    bool received() const { return entry_->is_received(); }
    // Each side has its own setting for whether partners are looked up by company number.
    bool by_company_number() { return kh.dod()[received() ? DOD::POR_DF_ICO : DOD::POR_OF_ICO]; }
    bool advance() { return inv()[ZALOHOVA]; }

    // Binding the row comes first so that boxes named by a field have something to attach to. The
    // VAT part and the grid are made before add(), which places them in the layout.
    void build() {
        const Row dod = kh.dod();
        bind_to(inv());
        invoice().captions = captions_of(*this);
        // The amount and the period are passed as functions, so the VAT part reads what the row
        // holds when it asks, not what it held while the window was built.
        vat_ = &fmdane(kh, {.row = inv(),
                            .fields = invoice_tax,
                            .castka = [this] { return inv()[CASFA]; },
                            .obdobi_zauctovani = [this] { return inv()[OBDFA]; },
                            .pdp = &invoice().pdp});
        vat_->nastav(received() ? tax_side::purchase : tax_side::sale);
        // Leaving the VAT part and changing its kind both reset the received data, since either
        // may alter the breakdown.
        vat_->on_leave([this] { entry_->received_reset(); });
        vat_->on_kind_change([this] { entry_->received_reset(); });
        posting_ = &uct_grid(kh, invoice().doklad, {.lines = 3});
        // Until "účtovat" has filled it the posting holds nothing to type into, so Enter goes on to that button.
        posting_->visible_when([this] { return !advance(); }).tab_stop_when([this] {
            return !invoice().doklad.lines.is_empty();
        });
        add({head(dod), beside({stack({dates(dod), partner(dod)}), stack({amounts(dod), vat()})}), *posting_,
             button_bar()});
    }

    // The kind can be changed only until the invoice has a fixed number, and loading a template is
    // locked by the same test. The template controls are left out of the Tab order so that typing
    // runs from the kind to the invoice itself.
    Control& head(const Row& dod) {
        Choices kinds;
        for (const Row& kind : entry_->kinds())
            kinds.emplace_back(kind[DRUFAKT::DRUFA] + " - " + kind[DRUFAKT::NAZFA], kind[DRUFAKT::DRUFA]);
        kind_ = &choice("Druh:", DRUFA, kinds);
        kind_->on_change([this] { entry_->zmena_druhu(inv()[DRUFA]); }).enabled_when([this] {
            return !entry_->has_fixed_number();
        });
        template_list_ = &choice("Podle šablony:", &templates_->selected).skip_tab();
        show_templates();
        return row({*kind_, shown({}, SBOFA, "999999").visible_if(received() && dod[DOD::FIX_DFCIS]), gap(),
                    *template_list_,
                    button("Načíst", [this] { load_template(); })
                        .tip("Načte vybranou šablonu")
                        .skip_tab()
                        .enabled_when([this] { return !entry_->has_fixed_number(); }),
                    button("Smazat", [this] { remove_template(); }).tip("vymaže vybranou šablonu").skip_tab(),
                    button("Uložit jako šablonu", [this] { save_template(); })
                        .tip("Uloží aktuálně zadaný doklad jako šablonu")
                        .skip_tab()});
    }

    // The value behind each name is its position in items(), so the choices have to be rebuilt
    // after a template is added or removed. With three templates the values are 0, 1 and 2; once
    // one is gone, old positions may point at a different template.
    void show_templates() {
        Choices names;
        for (int position = 0; position < int(templates_->items().size()); ++position)
            names.emplace_back(templates_->items()[size_t(position)].name, position);
        template_list_->set_choices(names);
    }

    // The grid and the boxes are redrawn only if the template was loaded, but the focus goes to
    // the variable symbol in either case.
    void load_template() {
        if (templates_->load(invoice())) {
            posting_->nastav();
            refresh();
        }
        symbol_->focus();
    }

    void remove_template() {
        if (templates_->remove())
            show_templates();
    }

    // A selected entry without a code cannot be overwritten, so it is saved as new without a
    // question. Otherwise the answer is a position in the offered list: 0 saves a new template, 1
    // overwrites the selected one.
    void save_template() {
        bool as_new = true;
        if (!templates_->items()[size_t(templates_->selected)].code.isEmpty()) {
            const auto chosen =
                kh.prompts().choose({}, {kh.tx("Uložit jako nový vzor"), kh.tx("Přepsat zvolený vzor")}, 1);
            as_new = chosen == 0;
        }
        if (templates_->save(invoice(), as_new))
            show_templates();
    }

    Control& dates(const Row& dod) {
        // This setting decides between two boxes: when it is on, the DUZP date can be typed and
        // the posting period cannot; when it is off, it is the other way round.
        const bool duzp = dod[DOD::DUZP_FA];
        symbol_ = &number("Variabilní symbol:", CISFA, "9999999999");
        // A duplicate symbol brings a warning and nothing more; the user may go on with it.
        symbol_->on_leave([this] {
            if (const QString found = entry_->duplicate_symbols(); !found.isEmpty())
                kh.warn(found);
        });
        return group(
            "Faktura",
            {row({*symbol_,
                  text("VS 2:", VARS2, "@!").tip("Variabilní symbol 2:").enabled_if(!received() && dod[DOD::OF_VS2])}),
             date(received() ? "Příjatá:" : "Odeslaná:", PRIFA).on_leave([this] {
                 return entry_->receipt_date_left();
             }),
             date("Splatná:", DATFA).on_leave([this] { return entry_->due_date_left(); }),
             date("DUZP:", DUZPFA).enabled_if(duzp).on_leave([this] { return entry_->duzp_left(); }),
             period("Zaúčtovat až v období:", OBDFA).tip("Období pro zaúčtování").enabled_if(!duzp).on_change([this] {
                 entry_->period_changed();
             })});
    }

    // Both ways of finding a partner end in take_partner(). With lookup by company number the
    // partner's number is locked; without it the company number can still be typed but Tab passes
    // it by.
    Control& partner(const Row& dod) {
        const bool by_ico = by_company_number();
        Cfm& number = vorn::partner(received() ? "Dodavatel:" : "Odběratel:", CFMFA);
        number.on_settled([this, &number] {
            if (const auto found = number.partner())
                entry_->take_partner(*found);
        });
        // An invoice without a partner of the address book takes its DIČ as typed, in both directions alike, so that
        // the same keys fill the same boxes of a received and an issued invoice.
        number.on_leave([this] { asks_vat_id_ = inv()[CFMFA] == 0; });
        number.enabled_if(!by_ico);
        PlainBox& ico = vorn::number("IČ:", ICOFA, company_number_picture);
        ico.on_leave([this] {
            const auto found = kh.table(AFM::table).find(AFM::FICO, inv()[ICOFA]);
            // Zero means that no company number was typed; without this test an address-book
            // record with a zero number could be taken as the partner.
            if (inv()[ICOFA] != 0 && found)
                entry_->take_partner(*found);
            // Without a company number the DIČ box becomes a Tab stop for the next pass.
            asks_vat_id_ = inv()[ICOFA] == 0;
        });
        if (!by_ico)
            ico.skip_tab();
        PlainBox& account = text("Účet:", UCTFA);
        // The handler answers false when the list of accounts was offered, so the box is entered
        // for typing only if the partner is not in the address book.
        account.on_enter([this] { return !choose_account(); });
        // Centres can be typed only if both the firm and the invoice settings use them.
        const bool centres = kh.firm().cfstr && dod[DOD::STR_FA];
        return group("Partner",
                     {row({number, ico}),
                      row({text("DIČ:", DIC, "@!").tab_stop_when([this] { return asks_vat_id_; }).on_leave([this] {
                               // One visit is enough; the DIČ box drops out of the Tab order until
                               // a partner box is left empty again.
                               asks_vat_id_ = false;
                           }),
                           icon_button(icons::find, "Ověřit účet plátce DPH",
                                       [this] { OvereniDic(kh).zobraz_msg(inv()[DIC].trimmed()); })
                               .unchecked()}),
                      text("Název:", AD1FA), text("Text:", AD2FA),
                      row({account, vorn::number("Spec.s.:", SPEFA, "9999999999")}),
                      vorn::number("ID-o:", ID_ODBFM, "9999999999")
                          .tip("ID odběratele z odbytu")
                          .skip_tab()
                          .visible_if(!received() && dod[DOD::ID_ODBYT]),
                      row({*(centre_ = &centre("Středisko:", STRFA)
                                            .for_account([this] { return entry_->centre_account(); })
                                            .enabled_if(centres)),
                           shown({}, FAKTURA::STNFA)}),
                      row({job("Zakázka", ZAKFA).for_account([this] { return entry_->job_account(); }),
                           shown({}, FAKTURA::ZKNFA)})
                          .visible_if(kh.firm().cfzak && dod[DOD::ZAK_FA]),
                      vorn::account("Analytický účet:", ANUFA).skip_tab().visible_when([this] { return advance(); })});
    }

    /// Opens the partner's accounts in place of the box; true when it did.
    bool choose_account() {
        if (inv()[CFMFA] == 0 || !kh.table(AFM::table).find(AFM::FCIS, inv()[CFMFA]))
            return false;
        // Closing the list without a choice keeps the account already in the row, and the method
        // still answers true because the list was shown.
        if (const auto chosen = avfaktu(kh, inv()[CFMFA], inv()[UCTFA]))
            entry_->take_account(*chosen);
        return true;
    }

    // Crowns and foreign currency are never typed at the same time: typed_in_currency() locks one
    // amount box and opens the other. Leaving an amount or the rate tells the entry which of them
    // was typed.
    Control& amounts(const Row&) {
        const Choices currencies = currency_choices(kh, crown_currency);
        const auto foreign = [this] { return inv()[CIZMFA]; };
        amount_ =
            &amount("Částka:", CASFA).enabled_when([this] { return !entry_->typed_in_currency(); }).on_leave([this] {
                entry_->crowns_typed();
            });
        return group(
            "Částka",
            {row({*amount_, label("Kč")}),
             row({check_box("Částka v cizí měně:", CIZMFA).skip_tab(),
                  choice({}, MENAFA, currencies).enabled_when(foreign).on_change([this] { entry_->currency_chosen(); }),
                  amount({}, CASMFA, "99 999 999 999.99")
                      .enabled_when([this] { return entry_->typed_in_currency(); })
                      .on_leave([this] { entry_->currency_typed(); })}),
             number("Kurs:", KURSFA, "9999.999").enabled_when(foreign).on_leave([this] { entry_->rate_typed(); }),
             row({check_box("Placená:", PLCFA).skip_tab().enabled_if(received()).on_change([this] {
                      // The tick exists for received invoices only. The paid amount next to it is
                      // therefore open to every issued invoice, but to a received one only while
                      // it is ticked.
                      entry_->placena_changed();
                  }),
                  amount({}, CPLFA).skip_tab().enabled_when([this] { return !received() || inv()[PLCFA]; })})});
    }

    // An advance invoice has no VAT part, and a firm with cfdph off sees it without being able to
    // edit it.
    Control& vat() {
        return group("Daňový doklad:", {*vat_}).visible_when([this] { return !advance(); }).enabled_if(kh.firm().cfdph);
    }

    Button& post_button() {
        Button& post = button("účtovat", [this] { uctovat(); }).tip("Otevřít zaúčtování");
        return post.enabled_when([this] { return !advance(); });
    }

    // Needs the posting button as an argument because the focus returns there after erasing.
    Button& erase_button(Button& post) {
        return icon_button(icons::clear, "Vymazat účtování",
                           [this, &post] {
                               // The posted flag is cleared only when the grid really was emptied,
                               // so the flag and the lines stay in agreement.
                               if (posting_->smaz_vse())
                                   inv().set(ZUCFA, false);
                               post.focus();
                           })
            .unchecked()
            .visible_when([this] { return !advance(); });
    }

    Control& button_bar() {
        // Read once during building. Saving with a move to the next invoice and going back are
        // enabled only when an existing staged invoice is being corrected.
        const bool is_new = entry_->is_new();
        save_ = &button("uložit", [this] { uloz(); }).tip("Uložit zadaný doklad").key("Ctrl+Return");
        Button& post = post_button();
        return buttons(
            {post, erase_button(post), hint("Ctrl+ENTER - uložit").visible_when([this] { return !advance(); }), gap(),
             *save_, button("uložit další", [this] { uloz_dalsi(); }).enabled_if(!is_new),
             button("zpět", [this] { zpet(); }).enabled_if(!is_new), button("konec", [this] { konec(); }).cancels()});
    }

    void opened() override { kind_->focus(); }

    // Posts the invoice into its document, then shows the result. An empty posting gets one blank
    // line, because the grid is no Tab stop without lines and the focus is about to go to the last
    // one. The grid is set up again before it takes the focus.
    void uctovat() {
        invoice().uctovat();
        if (invoice().doklad.lines.is_empty())
            invoice().doklad.lines.append(invoice().doklad.lines.blank());
        inv().set(ZUCFA, true);
        posting_->nastav();
        refresh();
        posting_->focus_last_line();
    }

    // Leaves the work to the entry and turns its outcome into the next step on screen.
    void uloz() {
        switch (entry_->uloz()) {
        case StagedEntry::Outcome::Saved:
            posting_->nastav();
            // The window stays open for more typing and starts at the centre if that is used and
            // enabled, otherwise at the variable symbol.
            return kh.dod()[DOD::STR_FA] && centre_->is_enabled() ? centre_->focus() : symbol_->focus();
        case StagedEntry::Outcome::Closes:
            return release();
        case StagedEntry::Outcome::NoAmounts:
            return amount_->focus();
        case StagedEntry::Outcome::Refused:
            return;
        case StagedEntry::Outcome::NotSaved:
            return not_saved();
        }
    }

    void not_saved() {
        kh.notice(kh.tx("NEULOŽENO"));
        // Passing this as the context cancels the timer's call if the window is destroyed within
        // the three seconds.
        QTimer::singleShot(std::chrono::seconds(3), this, [this] { kh.notice({}); });
    }

    // Once the other outcomes have returned, only a successful save is left. The ID reported to
    // row_changed() is read after the entry's call, so it is that of the invoice the entry holds
    // by then.
    void uloz_dalsi() {
        const StagedEntry::Outcome outcome = entry_->uloz_dalsi();
        if (outcome == StagedEntry::Outcome::NotSaved)
            return not_saved();
        if (outcome == StagedEntry::Outcome::Refused || outcome == StagedEntry::Outcome::NoAmounts)
            return;
        if (outcome == StagedEntry::Outcome::Closes)
            return release();
        kh.row_changed(invoice().id());
        posting_->nastav();
    }

    // Moves the entry back, then reports the invoice now held and sets the grid up for its
    // posting.
    void zpet() {
        entry_->zpet();
        kh.row_changed(invoice().id());
        posting_->nastav();
    }

    void konec() {
        if (may_drop())
            release();
        else
            amount_->focus();
    }

    bool may_close() override { return may_drop(); }

    /// Nothing typed is dropped without the question, an invoice without its amount yet neither.
    bool may_drop() {
        // The question is skipped only if the amount is zero and nothing was typed. An untouched
        // invoice over 1500 asks, and so does one with a zero amount but a typed name.
        return (inv()[CASFA] == 0 && !entry_->is_typed()) || kh.ask(kh.tx("Ukončit zadávání bez uložení dokladu ?"));
    }

    // Null when the first argument names no staging mode; usefiles() then refuses to open.
    const StagingMode* mode_;
    QString id_;
    QString before_;
    // Empty until the tables are in use, since neither object can be made in the constructor.
    std::optional<StagedEntry> entry_;
    std::optional<InvoiceTemplates> templates_;
    // These pointers are set while build() runs and are null before it; later handlers use them to
    // move the focus or refresh a control.
    ComboBox* template_list_ = nullptr;
    ComboBox* kind_ = nullptr;
    PlainBox* symbol_ = nullptr;
    PlainBox* amount_ = nullptr;
    Control* centre_ = nullptr;
    Button* save_ = nullptr;
    Fmdane* vat_ = nullptr;
    UctGrid* posting_ = nullptr;
    // Set on leaving the partner number or company number box, cleared on leaving the DIČ box.
    bool asks_vat_id_ = false;
};

}

void register_staged_entry(FormRegister& forms) {
    forms.add<FmIfakt0>("FMIFAKT0");
}

}

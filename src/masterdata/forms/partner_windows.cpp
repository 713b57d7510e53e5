/*
 * Holds the address book, the partner editor, the partner dialog and the print of the address
 * book. The address book opens the editor by its registered name and passes the partner's number,
 * which the editor then seeks in its own session. Editor and dialog both take their controls from
 * PartnerPages but keep pending changes in different places: the editor in a cursor, the dialog in
 * a Row that save() stores. The two functions at the end make the forms known to the register and
 * plug the dialog into the station, so other code can open it without knowing its class.
 */
#include "masterdata/forms/partner_windows.h"

#include "dictionary/afm.h"
#include "frame/tiskw.h"
#include "masterdata/forms/partner_pages.h"
#include "masterdata/partner_import.h"
#include "masterdata/partners.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "ui/codes/partner_editor.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"
#include "ui/lists/report_dialog.h"
#include "ui/windows/edit_conflicts.h"

namespace vorn {
namespace {

using namespace AFM;

// Ten digits, the same range that the print covers by default with its upper bound 9'999'999'999.
constexpr auto partner_picture = "9999999999";

const SharedEditor partner_window_editor("partner_window");

/// The record editor of one partner, in a session of its own.
class Fmafm1 final : public FrmEditChild {
public:
    // `partner_` is declared before `pages_` and therefore initialised first. The callbacks given
    // to the pages refer to it, so the two members must keep that order.
    Fmafm1(Station& station, const FormArguments& given)
        : FrmEditChild(station, partner_window_editor), partner_(edit(AFM::table)),
          pages_(
              kh, PartnerPages::Window::Editor, [this] { return partner_.row(); },
              [this](const Row& edited) { take_changes(partner_, edited); }) {
        partner_.set_order({FCIS});
        // The argument is the partner's number, as Fmafm::vyber passes it. If no partner has it,
        // usefiles() refuses with a message.
        partner_.seek(FCIS, given.argument);
        // Users without the right to partners can still open the window, but only to read.
        set_read_only(!kh.rights().allows(Right::Partners));
        Controls top = pages_.top();
        top.push_back(pages_.pages());
        top.push_back(save_buttons(pages_.register_buttons()));
        add(top);
    }

    QString record_name() const override { return "Partnera"; }

private:
    bool usefiles() override { return partner_.has_row() || kh.refuse("Partner není v adresáři."); }

    Cursor& partner_;
    PartnerPages pages_;
};

/// The partner dialog: it edits a partner of its caller's session and writes it when the user leaves.
class OpravAfm1 final : public FrmModal {
public:
    // The dialog edits `partner_`, a row read from the caller's table. Typing and register lookups
    // change only that row, and the table is not written until save() calls store_partner.
    OpravAfm1(Kh& kh, RecordNumber number, bool is_new)
        : FrmModal(kh, "oprav_afm1", "Oprava údajů partnera"), partners_(kh.table(AFM::table)),
          partner_(partners_.read(number)), pages_(
                                                kh, PartnerPages::Window::Dialog, [this] { return partner_; },
                                                [this](const Row& edited) { partner_.copy_changes_from(edited); }) {
        // The pages bind their controls to bare fields, so the form has to know which row those
        // fields belong to. This is set before any control is made.
        bind_to(partner_);
        // A partner that the caller has just created is filled in by whoever created it.
        set_read_only(!is_new && !kh.rights().allows(Right::Partners));
        Controls members = pages_.top();
        members.push_back(pages_.pages());
        Controls bar = pages_.register_buttons();
        bar.push_back(gap());
        bar.push_back(button("ulož",
                             [this] {
                                 // A save that returns false leaves the dialog open with the
                                 // changes still in it.
                                 if (save())
                                     release();
                             })
                          .named("uloz")
                          .key("Ctrl+Return"));
        bar.push_back(button("konec", [this] { leave(); }).named("konec").cancels());
        members.push_back(buttons(bar));
        add(members);
    }

private:
    /// The close box stores or drops the changes, whether there are any or not. Changes that could not be written
    /// keep the dialog open, so that they are not lost.
    bool may_close() override { return is_read_only() || !kh.ask("Uložit případné změny ?", true) || save(); }

    // The question runs opposite to the one in may_close: here "yes" drops the changes, there it
    // stores them. A read-only dialog has nothing to lose and closes without asking.
    void leave() {
        if (is_read_only() || kh.ask("Konec bez uložení případných změn ?"))
            release();
    }

    // True means that nothing is left to store: either the row was unchanged or it has been
    // written. False tells both callers to keep the dialog open.
    bool save() {
        if (!partner_.is_changed())
            return true;
        // What another station stored meanwhile stays unless the user chooses to write over it.
        try {
            // Stored gives true and Failed goes on to the error message below. Any other outcome
            // gives false without that message, because the write did not fail.
            const PartnerSave outcome = store_partner(kh, partner_, captions_of(*this));
            if (outcome != PartnerSave::Failed)
                return outcome == PartnerSave::Stored;
        } catch (const Error& fault) {
            // A thrown error is reported with its own text first, then ends in the same message
            // and result as Failed.
            kh.chyba(0, fault.message(), objectName());
        }
        kh.stop("Uložení změn skončilo s chybou !");
        return false;
    }

    Table& partners_;
    Row partner_;
    PartnerPages pages_;
};

// The dialog object exists only for the duration of run().
struct PartnerDialog final : PartnerEditor {
    void oprav_afm1(Kh& kh, RecordNumber partner, bool is_new) override { OpravAfm1(kh, partner, is_new).run(); }
};

/// The address book: partners are created, deleted and printed here, and open in the partner editor.
class Fmafm final : public CodeList {
public:
    explicit Fmafm(Station& station) : CodeList(station, AFM::table, FCIS, Right::Partners) {
        const auto inactive = [](const Row& partner) { return partner[NEAKT]; };
        // Every column passes through this, so an inactive partner has its whole row in light red
        // and not just one cell. The others stay grey.
        const auto marked = [&](GridColumn column) {
            return column.background(colours::grey).background(colours::light_red, inactive);
        };
        const auto has_row = [this] { return list.has_row(); };
        // Among the extra buttons, only the VAT check is open to users who may just view. The
        // account that the check returns is not used here, unlike in PartnerPages, where it can
        // fill an empty account field.
        declare({
            .new_caption = "Číslo nového partnera",
            .picture = partner_picture,
            .delete_question = "Vymazat z adresáře partnera č.",
            .columns = {marked(column("Číslo", FCIS, partner_picture).sorts()),
                        marked(column("Název partnera", FNA1).sorts().stretch()), marked(column("Sídlo", FOBE)),
                        marked(column("IČO", FICO, company_number_picture)), marked(column("DIČ", FDIC))},
            .print = [this] { t0afm(kh); },
            .more_buttons =
                {
                    button("Zatřídit", [this] { import(); }).named("cmb_zatridit").tip("Zatřídění odběratelů z odbytu"),
                    button("DPH", [this] { check_vat_payer(kh, list.row()), show_list(); })
                        .named("dph")
                        .tip("Ověřit plátce DPH")
                        .enabled_when(has_row)
                        .for_viewers(),
                    button("OR", [this] { fill_in(FirmRegister::Business); })
                        .named("CMB_ARES")
                        .tip("Obchodní rejstřík")
                        .enabled_when(has_row),
                    button("Živ.R", [this] { fill_in(FirmRegister::Trade); })
                        .named("ziv_r")
                        .tip("Živnostenský rejstřík")
                        .enabled_when(has_row),
                },
        });
    }

private:
    // The name must match the one under which register_partner_forms adds the editor. With an
    // empty list nothing is opened.
    void vyber() override {
        show_list();
        if (list.has_row())
            frm_reg(kh, "FMAFM1", list[FCIS]);
    }

    Value proposed_code() override { return Value(next_partner_number(kh.table(AFM::table))); }

    void import() {
        // After an import the list is put in number order, reread and set to its first row. If
        // import_partners returns false, order and position stay as they were.
        if (import_partners(kh)) {
            list.set_order({FCIS});
            list.requery();
            list.move_to(0);
        }
        show_list();
    }

    void fill_in(FirmRegister source) {
        // The partner is passed by record number and changed outside the list, so the list is
        // reread when the update reports success.
        if (update_from_register(kh, list.row().number(), source))
            list.requery();
        show_list();
    }

    // The argument is not looked at; the whole list is reread.
    void aktualizuj(const QString&) override { list.requery(); }
};

/// The print of the address book, in number or name order, whole or short.
class T0afm final : public FrmModal {
public:
    explicit T0afm(Kh& kh) : FrmModal(kh, "t0afm", "Tisk adresáře partnerů") {
        add({
            from_to(number("Číslo partnera:", &from_, partner_picture).named("od"),
                    number({}, &to_, partner_picture).named("do")),
            options("Třídit:", &by_name_, {{"Podle čísel", false}, {"Podle názvů", true}}),
            options("Sestava:", &is_short_, {{"Vše", false}, {"Zkrácená", true}}),
            cnt_tisk([this] { print(); }),
        });
    }

private:
    void print() {
        const Table& partners = kh.table(AFM::table);
        // Both bounds belong to the range: 100 to 199 prints partners 100 and 199 too. If the
        // first number is higher than the second, no partner passes.
        const RowFilter in_range = [this](const Row& partner) {
            return partner[FCIS] >= from_ && partner[FCIS] <= to_;
        };
        // The short form uses the report r_afm1, the whole one r_afm0, both over the same rows.
        // AnyField gives the two sort fields one type, which the conditional expression needs.
        tiskw(kh, PrintJob(is_short_ ? "r_afm1" : "r_afm0", partners.schema(),
                           partners.rows(in_range, {by_name_ ? AnyField(FNA1) : AnyField(FCIS)})));
    }

    // The boxes and options are bound to these members, so their initial values are what the
    // dialog shows at first: all numbers, sorted by number, whole form.
    qint64 from_ = 0;
    qint64 to_ = 9'999'999'999;
    bool by_name_ = false;
    bool is_short_ = false;
};

}

void t0afm(Kh& kh) {
    T0afm(kh).run();
}

void register_partner_forms(FormRegister& forms) {
    forms.add<Fmafm>("FMAFM");
    forms.add<Fmafm1>("FMAFM1");
}

void plug_partner_dialog(Station& station) {
    station.plug<PartnerEditor>(std::make_shared<PartnerDialog>());
}

}

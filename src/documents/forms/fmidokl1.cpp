/*
 * Lets a user type, correct, read, save and print one accounting document. The window holds an
 * InternalDocument, which keeps the lines, totals and checks, and a Cursor over those lines; the
 * grid edits through the cursor while the buttons call the document. When the document changes its
 * lines itself, the handlers requery the cursor and reposition it before focus goes back to the
 * account cell. The opening arguments set the mode: lnmod 0 allows entry, and doklad tells new,
 * imported, opening and stored documents apart. Saving passes kontrdok() first and then branches
 * on that mode.
 */
#include "documents/forms/fmidokl1.h"

#include "dictionary/dod.h"
#include "dictionary/doklad1.h"
#include "dictionary/doklad1_d.h"
#include "documents/document_prints.h"
#include "documents/forms/document_dialogs.h"
#include "documents/forms/header_dialogs.h"
#include "documents/internal_document.h"
#include "documents/numbering.h"
#include "documents/opening_balance.h"
#include "documents/posting_import.h"
#include "frame/kh.h"
#include "posting/forms/pap_mark.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/dialogs/vyberdok.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "vat/forms/dane_id.h"

namespace vorn {
namespace {

using namespace DOKLAD1;

// Eleven whole digits against the ten of a cell, so a sum of lines can run one place longer than a
// single amount.
constexpr auto total_picture = "99999 999 999.99";
constexpr auto cell_amount_picture = "9999999999.99";

// An empty argument stands for a new document. A negative doklad gets lnmod 0, the entry mode,
// whatever par2 holds; argument 57 with par2 2 gives doklad 57 and lnmod 2, a document that is
// only read.
EditorArguments arguments_of(const FormArguments& given) {
    EditorArguments arguments;
    arguments.doklad = given.argument.is_empty() ? EditorArguments::new_document : given.argument.to_int();
    arguments.id = given.par1.to_text();
    arguments.lnmod = arguments.doklad >= 0 ? given.par2.to_int() : 0;
    return arguments;
}

/// An other accounting document: its lines in a grid, the totals below and the buttons that check, save and print it.
class Fmidokl1 final : public FrmParent {
public:
    // The kind is copied into kind_ before the controls are built, because the choice box is bound
    // to that member and not to the document; its change handler passes the new value on through
    // set_kind().
    Fmidokl1(Station& station, const FormArguments& given)
        : FrmParent(station), document_(kh, arguments_of(given)), opened_(document_.open()), lines_(document_.lines()) {
        kind_ = document_.druh();
        const bool entry = mode().lnmod == 0;
        const bool opening = mode().is_opening();
        // Asked again each time a cell needs it, whereas entry above is a snapshot that fixes the
        // buttons when the window is built.
        const Predicate editable = [this] { return this->mode().lnmod == 0; };
        const bool may_save = kh.rights().allows(Right::DocumentsEntry);
        const auto with_button = [](Button& b) -> Button& { return b.unchecked(); };
        add({
            row({choice("Druh:", &kind_, choices_of(document_kinds(kh)))
                     .named("druh")
                     .visible_if(!opening)
                     .enabled_when([this] { return this->mode().is_new(); })
                     .on_change([this] { document_.set_kind(kind_); }),
                 shown(
                     "Číslo:", [this] { return document_.ncislo(); }, "99999")
                     .named("cislo"),
                 label("podrozvaha").visible_when([this, opening] { return !opening && document_.podrozv(); }), gap(),
                 with_button(button("DPH", [this] { header_vat(); }).tip("Zadat náležitosti DPH"))
                     .visible_if(!opening && kh.dod()[DOD::DDPH])
                     .enabled_when([this] { return this->mode().lnmod != 2; }),
                 check_box({}, [this] { return document_.dph_hlavicka(); })
                     .named("dph_hlavicka")
                     .visible_if(!opening)}),
            *(grid_ = &grid(lines_, columns(editable))
                           .named("lines")
                           .fixed_columns()
                           .lines(12)
                           .appends()
                           .read_only_when([this] { return this->mode().lnmod == 2 || !opened_; })),
            row({gap(),
                 shown(
                     "CELKEM:", [this] { return document_.sumamd(); }, total_picture)
                     .named("sumamd"),
                 shown(
                     {}, [this] { return document_.sumadal(); }, total_picture)
                     .named("sumadal"),
                 shown(
                     "ROZDÍL:", [this] { return document_.rozdil(); }, total_picture)
                     .named("rozdil")}),
            buttons({
                with_button(button("Uložit", [this] { uloz(); }))
                    .tip("Uložení dokladu")
                    .key("Ctrl+Return")
                    .enabled_if(may_save),
                with_button(button("Opis", [this] { opis(); })).tip("Opis dokladu").for_viewers(),
                with_button(button("Obraty", [this] { obraty(); })).tip("Součty po účtech a střediscích").for_viewers(),
                with_button(button("Kontrola", [this] { kontrola(); })).tip("Zkontrolovat doklad").enabled_if(entry),
                with_button(button("Vl.řádek", [this] { vloz_radek(); })).tip("Vložit prázdný řádek").enabled_if(entry),
                with_button(button("Smazat", [this] { smaz_radek(); })).tip("Smazat řádek dokladu").enabled_if(entry),
                with_button(button("Vymazat", [this] { vymazat(); }))
                    .tip("Vymazat všechny položky na dokladu")
                    .enabled_if(entry && mode().doklad != 0),
                with_button(button(mode().doklad == EditorArguments::imported ? "Import" : "Vzor", [this] { vzor(); }))
                    .tip("Nahrát doklad podle vzoru")
                    .enabled_if(entry && !opening),
                cancel_button("Konec").tip("Konec bez uložení"),
            }),
        });
    }

private:
    const EditorArguments& mode() const { return document_.arguments(); }

    // Hands on the result that document_.open() gave in the constructor; the same flag makes the
    // grid read-only when opening failed.
    bool usefiles() override { return opened_; }

    // Colours the window, goes to the first line and checks the document. A document without a
    // counting line skips the check, since it has nothing to fault yet, and only has its totals
    // computed; one that passes the check has them computed too.
    void opened() override {
        if (mode().is_stored()) {
            // A stored document in correction, and the opening balance, stand out from one only read.
            const bool corrected = mode().doklad == 0 || mode().lnmod == 0;
            // For example, doklad 57 with lnmod 1 gets the 192, 255, 255 background, while doklad
            // 0 gets 255, 192, 255 with any lnmod.
            QPalette colours = palette();
            colours.setColor(QPalette::Window, corrected ? QColor(255, 192, 255) : QColor(192, 255, 255));
            setPalette(colours);
            setAutoFillBackground(true);
        }
        lines_.move_to(0);
        if (!lines_.rows().is_empty() && document_.lines().count(counts) > 0 && !document_.kontrdok(false))
            focus_faulty_line();
        else
            document_.prepoc_sum();
        // Seeds the remembered note with that of the first line, so that lines added afterwards
        // are offered it.
        pozn_ = lines_[POZN];
        grid_->focus_cell(UCET);
    }

    // Builds the grid's columns. The centre and job cells receive a binding to the account of the
    // current line, and columns that the firm's settings or the document do not use are hidden
    // rather than left out.
    GridColumns columns(const Predicate& editable) {
        const Row dod = kh.dod();
        const Binding line_account(lines_, UCET);
        const auto not_editable = [editable] { return !editable(); };
        // This lambda captures by reference and so may run only while columns() does. The handlers
        // it creates outlive it, which is why they take credit by value. Leaving an amount
        // recomputes the totals; the comma expression then returns true, so the user can always
        // leave the cell.
        const auto amount_cell = [&](const QString& head, const Field<Decimal>& field, bool credit) {
            return column(amount(head, field, cell_amount_picture)
                              .read_only_when(not_editable)
                              .on_enter([this, credit] { propose_amount(credit); })
                              .on_leave([this] { return document_.prepoc_sum(), true; }));
        };
        return {
            column(account("Účet", UCET).povol_nulu().read_only_when(not_editable)),
            column(centre("Střed.", STR).for_account(line_account).read_only_when(not_editable))
                .visible_if(kh.firm().cfstr),
            amount_cell("Má dáti", MD, false),
            amount_cell("Dal", DAL, true),
            column(job("Zakázka", ZAK).for_account(line_account).read_only_when(not_editable))
                .visible_if(kh.firm().cfzak),
            column(text("Poznámka k předpisu", POZN)
                       .read_only_when(not_editable)
                       .on_enter([this] {
                           // A blank note takes the last one remembered in pozn_; a note already
                           // typed is never overwritten.
                           if (lines_.has_row() && lines_[POZN].trimmed().isEmpty() && !pozn_.isEmpty())
                               lines_.set(POZN, pozn_);
                       })
                       .on_leave([this, dod](Key key) {
                           // Enter moves to the next line from here only when the pairing symbol
                           // column is hidden. When it is shown, it comes after this one and its
                           // own handler makes the move, so the user does not skip it.
                           pozn_ = lines_[POZN];
                           if (key == Key::Enter && !dod[DOD::DSPARZN])
                               next_line();
                       }))
                .width(24)
                .stretch()
                .on_header_menu([this] { replace_notes(); }),
            column(text("Spár.znak", SPARZN, "!!!!!!!!!!").read_only_when(not_editable).on_leave([this](Key key) {
                if (key == Key::Enter)
                    next_line();
            })).visible_if(dod[DOD::DSPARZN]),
            column("DPH", ANO_D).tickable([this] { line_vat(); }).visible_if(!mode().is_opening()),
            column("Operace PAP", PAP_ZKR).on_double_click([this] { oprav_pap(); }).visible_if(document_.pap_ano()),
        };
    }

    /// An empty line is offered the amount that balances the document.
    void propose_amount(bool credit) {
        // Leaves a line alone when it already counts, so that merely passing through an amount
        // cell cannot change it.
        if (!lines_.has_row() || mode().lnmod != 0 || counts(lines_.row()))
            return;
        // The totals must be fresh before rozdil() is read. With a rozdil() of 400.00, entering
        // Dal offers 400.00 and entering Má dáti offers -400.00; either one closes the same gap.
        document_.prepoc_sum();
        lines_.set(credit ? DAL : MD, credit ? document_.rozdil() : -document_.rozdil());
    }

    /// Enter at the end of a line goes on to the account of the next one, which is added below the last.
    void next_line() {
        if (mode().lnmod != 0)
            return;
        // Positions start at 0: with five lines, position 4 is the last and a blank line is
        // appended, while position 3 just moves to 4.
        if (lines_.position() + 1 >= lines_.size())
            lines_.append(document_.lines().blank());
        else
            lines_.move_to(lines_.position() + 1);
        grid_->focus_cell(UCET);
    }

    // Call this only after kontrdok() has returned false, since faulty_line() names the line which
    // that check stopped at. The cursor is requeried before the record is looked up in it.
    void focus_faulty_line() {
        grid_->focus_cell(POZN);
        lines_.requery();
        lines_.move_to_record(document_.faulty_line());
        grid_->focus_cell(UCET);
    }

    // The check on request passes true to kontrdok(), where opening and saving pass false; a
    // faulty line is focused in the same way in all three.
    void kontrola() {
        if (!document_.kontrdok(true))
            focus_faulty_line();
    }

    // Nothing is stored until the check passes. The order of the branches matters: uloz_opravu()
    // is reached only by a document that is neither new nor the opening balance. When it returns
    // false, the method returns before release(), so the window stays open with the reloaded
    // lines.
    void uloz() {
        if (!document_.kontrdok(false))
            return focus_faulty_line();
        if (mode().is_new())
            uloz_novy();
        else if (mode().is_opening())
            uloz_pocatek();
        else if (!document_.uloz_opravu()) {
            // The lines that another station stored meanwhile are shown, for the user to correct them again.
            lines_.requery();
            lines_.move_to(0);
            refresh();
            return;
        }
        release();
    }

    // Empty documents are turned away before the header dialog, so the user does not fill in a
    // header for nothing. The dialog edits the proposed header, and ulozdok() runs only after it
    // is confirmed.
    void uloz_novy() {
        if (document_.lines().count(counts) == 0) {
            kh.oznam("Doklad neobsahuje žádné položky");
            return;
        }
        Row header = document_.proposed_header();
        if (!fmidoklp(kh, header)) {
            kh.stop("Doklad nebyl uložen !");
            return;
        }
        // The result may be empty, and then no print is offered; otherwise its value tells the
        // print routine what to print, together with the header.
        const auto printed = document_.ulozdok(header);
        if (printed && kh.ask("Přejete si tento doklad vytisknout ?"))
            print_stored_document(kh, *printed, header);
    }

    // Follows the steps of uloz_novy(), but with the opening header, its own dialog and ulozpoc(),
    // and without an offer to print.
    void uloz_pocatek() {
        if (document_.lines().count(counts) == 0) {
            kh.stop("Doklad neobsahuje žádné položky.");
            return;
        }
        Row header = proposed_opening_header(kh);
        if (!fmidokl_poc(kh, header)) {
            kh.stop("Doklad nebyl uložen !");
            return;
        }
        document_.ulozpoc(header);
    }

    void opis() {
        if (!lines_.has_row())
            return;
        // Remembered because filling in the names and printing work on the same lines and may
        // leave the cursor elsewhere; the user returns to the line they were on.
        const int position = lines_.position();
        document_.fill_names();
        print_document_copy(kh, document_);
        lines_.move_to(position);
    }

    void obraty() {
        if (!lines_.has_row())
            return;
        print_turnovers(kh, document_);
    }

    // Passes the current record number, or 0 when there is no line. The new line is then found by
    // its record number, because positions shift when a line is inserted.
    void vloz_radek() {
        const RecordNumber line = document_.vloz_radek(lines_.has_row() ? lines_.row().number() : 0);
        lines_.requery();
        lines_.move_to_record(line);
        grid_->focus_cell(UCET);
    }

    // Totals are otherwise recomputed when an amount cell is left, which a removal does not do, so
    // it is done here.
    void smaz_radek() {
        if (!lines_.has_row())
            return;
        lines_.remove();
        document_.prepoc_sum();
        grid_->focus_cell(UCET);
    }

    void vymazat() {
        // The second question is asked only after a yes to the first, and the lines are erased
        // only after a yes to both.
        if (kh.ask("Smazat všechny zápisy na tomto dokladu ?") &&
            kh.ask("OPRAVDU vymazat VŠECHNY zápisy na tomto dokladu ?"))
            document_.vymazat();
        release();
    }

    // Serves both captions of its button: an imported document goes to import(), others are filled
    // from a chosen document.
    void vzor() {
        if (mode().doklad == EditorArguments::imported)
            return import();
        if (!kh.ask("Načíst doklad podle vzoru ?\nAktuální doklad bude vymazán."))
            return grid_->focus_cell(UCET);
        // Closing the selection without a choice leaves the present lines as they are, even though
        // the question before it was answered yes.
        if (const auto chosen = vyberdok(kh)) {
            document_.nacist_vzor(chosen->id, chosen->from_previous_year);
            lines_.requery();
            lines_.move_to(0);
        }
        grid_->focus_cell(UCET);
    }

    // Offers the configured imports by name and loads the postings of the chosen one into the
    // document's lines.
    void import() {
        const std::vector<PostingImportSetting> settings = import_settings(kh);
        if (settings.empty()) {
            kh.stop("Není nastavený žádný import.");
            return grid_->focus_cell(UCET);
        }
        QStringList names;
        // The names must stay in the order of settings, because the answer is used as an index
        // into it: the second name gives 1 and so settings[1].
        for (const PostingImportSetting& setting : settings)
            names << setting.nazev;
        const auto chosen = fmvyber_imp(kh, names);
        if (!chosen)
            return grid_->focus_cell(UCET);
        // The lambda lets the import ask for a period while it runs. finish_import() follows only
        // a successful import, but the cursor is requeried either way, so the grid shows whatever
        // the lines now hold.
        if (import_postings(kh, document_.lines(), settings[*chosen],
                            [this](int proposed) { return fmvyber_obdobi(kh, proposed); }))
            document_.finish_import();
        lines_.requery();
        lines_.move_to(0);
        grid_->focus_cell(UCET);
    }

    // The cursor is requeried and sent to the first line only when the document reports a
    // replacement; otherwise the user stays on the current line.
    void replace_notes() {
        if (const auto replacement = fmdokl_text(kh))
            if (document_.replace_notes(replacement->old_text, replacement->new_text)) {
                lines_.requery();
                lines_.move_to(0);
            }
        grid_->focus_cell(UCET);
    }

    // The dialog edits a copy, which reaches the document only if the answer is not Unchanged. The
    // flag of set_header_vat() is true for removal, the reverse of the one in set_line_vat(),
    // where true means store.
    void header_vat() {
        Row record = document_.header_vat();
        document_.propose_vat_date(record);
        const VatRecordAnswer answer = dane_id(kh, record);
        if (answer != VatRecordAnswer::Unchanged)
            document_.set_header_vat(record, answer == VatRecordAnswer::Remove);
    }

    // Runs when the VAT cell is ticked or unticked, and opens the line's VAT record instead of
    // just keeping the tick. The tick is set at the end according to whether a record exists.
    void line_vat() {
        Row line = lines_.row();
        const bool ticked = line[ANO_D];
        // VAT needs an account and a line that counts; without them both the tick and the link to
        // a record are cleared.
        if (line[UCET] == 0 || !counts(line)) {
            lines_.set(ANO_D, false);
            lines_.set(ID_D, QString());
            return;
        }
        Row record = document_.line_vat(line);
        // Record number 0 means that the line has no VAT record yet and a new one is being
        // offered.
        const bool found = record.number() != 0;
        kh.notice(found ? "Našel" : "Nový");
        document_.propose_vat_date(record);
        const VatRecordAnswer answer = dane_id(kh, record);
        // Read again after the dialog, so that set_line_vat() gets the line as it is now and not
        // the copy taken at the start.
        line = lines_.row();
        // When the dialog changes nothing, the tick goes back to found: a line with a record stays
        // ticked even if the user had just cleared it, and one without stays clear.
        if (answer == VatRecordAnswer::Store)
            document_.set_line_vat(line, record, true);
        else if (answer == VatRecordAnswer::Remove)
            document_.set_line_vat(line, record, false);
        else
            lines_.set(ANO_D, found || !ticked ? found : false);
        lines_.requery();
    }

    // The column has no read-only condition of its own, so a double click arrives here in other
    // modes too and must be refused.
    void oprav_pap() {
        if (mode().lnmod != 0)
            return kh.stop("Je potřeba zvolit opravu dokladu.");
        if (!lines_.has_row())
            return;
        if (const auto chosen = fmpap_denik(kh, lines_[PAP_ID])) {
            // The identifier and the abbreviation shown in the grid are set together; changing one
            // alone would make the cell disagree with the line.
            lines_.set(PAP_ID, *chosen);
            lines_.set(PAP_ZKR, document_.pap_abbreviation(*chosen));
        }
    }

    // Members are initialised in this order: the document is built first, then opened, and only
    // then is the cursor made over its lines. Moving opened_ or lines_ above it would use a
    // document that does not exist yet.
    InternalDocument document_;
    bool opened_;
    Cursor lines_;
    QString kind_;
    // The note of the line last left, offered to lines whose note is blank.
    QString pozn_;
    KhGrid* grid_ = nullptr;
};

}

void register_document_editor(FormRegister& forms) {
    forms.add<Fmidokl1>("FMIDOKL1");
}

}

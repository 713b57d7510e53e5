/*
 * Maintains the invoice templates for further languages. FmNfaktc lists them and hands a row, a
 * stored one or a blank one, to fmnfaktc1(), which edits it in a modal dialog and reports whether
 * it was saved. Only then does the list form store the row and read its list again, so a cancelled
 * dialog leaves the table as it was. The layout of a template is edited apart from its captions,
 * in the report designer opened from that dialog. The right to issuing settings decides whether
 * templates can be changed or just viewed.
 */
#include "dictionary/faktvz.h"
#include "issuing/forms/issuing_forms.h"
#include "issuing/invoice_patterns.h"
#include "platform/report/forms/designer.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace FAKTVZ;

/// The designer on the template's layout, made from the base layout the first time. It opens over the dialog, which
/// has the focus again when the designer closes.
void edit_layout(Kh& kh, FrmModal& dialog, const QString& suffix) {
    // The designer works on a path, so the layout for this suffix has to be found or made before
    // it opens.
    const QString path = invoice_patterns::layout_to_edit(kh, suffix);
    // The call to exec() blocks until the designer is closed, which is why a temporary object is
    // enough.
    reports::Designer(path, kh.prompts(), &dialog).exec();
}

/// "Nastavení textů pro fakturu v cizím jazyku": one template's captions, edited in a copy. True when saved.
bool fmnfaktc1(Kh& kh, Row& pattern, bool may_edit) {
    FrmModal dialog(kh, "fmnfaktc1", "Nastavení textů pro fakturu v cizím jazyku");
    // The dialog works on the caller's row and stores nothing itself. The caller must write the
    // row to the table only when true comes back.
    dialog.bind_to(pattern);
    // A length of 0 keeps the box's own length; any other value sets it, as 20 does for "IČO" and
    // 30 for "E-mail".
    const auto box = [](const char* caption, const Field<QString>& field, int length = 0) -> Control& {
        PlainBox& edited = text(caption, field);
        if (length)
            edited.length(length);
        return edited;
    };
    // The button handlers capture dialog, pattern and may_edit by reference. That holds because
    // run() below does not return before the dialog is closed. The report suffix is read at the
    // click, so the designer gets the one that pattern holds at that moment.
    dialog.add({
        text("Označení:", OZNFAK).length(30),
        pages({
            page("Hlavička", {matrix({{box("Titulek (FAKTURA):", NAPFAK), box("Dodavatel", NAPDOD)},
                                      {box("Č.fakt.", NAPCIS), box("Odběratel", NAPODB)},
                                      {box("IČO", NAPICO, 20), box("DIČ", NAPDIC, 20)},
                                      {box("Obch.rejstř.", NAPDOR1), box({}, NAPDOR2)},
                                      {box("Banka", NAPBANK), box("Účet", NAPUCT, 20)},
                                      {box("SWIFT", NAPSWIFT), box("IBAN", NAPIBAN)},
                                      {box("Telefon", NAPTEL), box("Fax", NAPFAX)},
                                      {box("E-mail", NAPEMAIL, 30), box("IČO odběratele", NAPICOO)},
                                      {box("DIČ odběratele", NAPDICO), box("Datum UZP", NAPDATU)},
                                      {box("Datum vystavení", NAPDATV), box("Datum odeslání", NAPDATO)},
                                      {box("Datum splatnosti", NAPDATS), box("(Oprava) číslo dokladu", NAPOPR_C)},
                                      {box("datum.", NAPOPR_D), box("Číslo smlouvy", NAPSML, 30)},
                                      {box("Objednávka", NAPOBJ, 30), gap()}})}),
            page("Položky a patička", {matrix({{box("Popis zboží a služeb", NAPOZN1), box("Množství", NAPOZN2)},
                                               {box("Cena", NAPOZN3), box("%DPH", NAPOZN9)},
                                               {box("Celkem", NAPOZN4), box("základ", NAPOZN5)},
                                               {box("zaokrouhlení", NAPOZN6), box("zálohy bez DPH", NAPOZN7)},
                                               {box("k úhradě", NAPOZN8), box("(částky v...)", NAPOZN11)},
                                               {box("DPH celkem", NAPOZN12), box("DPH ze záloh", NAPOZN13)},
                                               {box("(v .. Kč)", NAPOZN21), box("(částka za dodávku)", NAPOZN22)},
                                               {box("(základ pro DPH)", NAPOZN23), box("(DPH)", NAPOZN24)},
                                               {box("Osvobozeno / bez DPH", NAPOZN25), box("Celkem", NAPOZN28)}}),
                                       memo("Patička:", NAPDFAP1)}),
            page("Ostatní",
                 {label("Tyto položky se využívají pouze na uživatelských sestavách:"),
                  row("Vystavil:", {box("(vlevo)", NAPPAT1), box("(uprostřed)", NAPPAT2), box("(vpravo)", NAPPAT3)}),
                  row("Banka:", {box("(2.řádek)", NAPBANK2)}), text("Paym.form:", NAPPAYF).tip("Způsob platby"),
                  row({text("Report:", FAKTFRX, "!!").tip("Rozlišení tiskopisu sestavy"),
                       button("Editovat", [&] { edit_layout(kh, dialog, pattern[FAKTFRX]); })
                           .named("editovat")
                           .enabled_if(may_edit)})}),
        }),
        buttons({button("Česky",
                        [&] {
                            // The Czech values overwrite the captions in pattern, hence the
                            // question. The table is not touched until the dialog is saved, so
                            // cancelling still brings the old captions back.
                            if (kh.ask("Nastavit všechny hodnoty tiskopisu na původní - české?"))
                                invoice_patterns::fill_czech(kh, pattern);
                        })
                     .tip("Nastaví hodnoty českého tiskopisu")
                     .enabled_if(may_edit),
                 shown({}, CISVZ, "999"), gap(), ok_button("Uložit").enabled_if(may_edit), cancel_button("Zpět")}),
    });
    return dialog.run();
}

/// The invoice templates of further languages: their list, a new one, an edit and a deletion.
class FmNfaktc final : public FrmParent {
public:
    explicit FmNfaktc(Station& station) : FrmParent(station) {
        // The right is read before the controls are built, because enabled_if() below takes its
        // value at that moment; set later, the buttons would stay disabled.
        may_edit_ = kh.rights().allows(Right::IssuingSettings);
        // The numbering runs before the list is read, so that the grid shows the rows as it leaves
        // them.
        invoice_patterns::number_all(kh);
        list_.requery();
        add({
            grid(list_, {column("Označení tiskopisu", OZNFAK), column("Titulek faktury", NAPFAK).stretch()})
                .named("vzory")
                .on_pick([this] { open(false); })
                .lines(10),
            buttons({button("Otevřít", [this] { open(false); }).tip("Zobrazit doklad"),
                     button("Nový",
                            [this] {
                                if (kh.ask("Založit nový vzor faktury ?"))
                                    open(true);
                            })
                         .tip("Nový doklad")
                         .enabled_if(may_edit_),
                     button("Smazat", [this] { remove(); }).tip("Vymazat doklad").enabled_if(may_edit_), gap(),
                     cancel_button("Konec")}),
        });
    }

private:
    void open(bool is_new) {
        // A new template needs no current row; opening one from an empty list does nothing.
        if (!is_new && !list_.has_row())
            return;
        // Either way pattern is a separate row. A blank one is not in the table yet, so cancelling
        // a new template leaves no trace.
        Row pattern = is_new ? kh.table(FAKTVZ::table).blank() : list_.row();
        // The right is tested again after the dialog, so that nothing is stored for a user who may
        // just view, whatever the dialog returned.
        if (fmnfaktc1(kh, pattern, may_edit_) && may_edit_) {
            // The name box takes 30 characters, whatever the width of the table's field. A longer
            // name keeps its beginning and loses the rest.
            pattern.set(OZNFAK, pattern[OZNFAK].left(OZNFAK.width));
            invoice_patterns::store(kh, pattern);
            list_.requery();
        }
    }

    void remove() {
        // The row is tested first, because the question quotes its name; an empty list asks
        // nothing.
        if (!list_.has_row() || !kh.ask("Přejete si vymazat vzor faktury \n" + list_.row()[OZNFAK].trimmed()))
            return;
        invoice_patterns::remove(kh, list_.row());
        list_.requery();
    }

    // False until the constructor has read the right, and fixed from then on for the life of the
    // form.
    bool may_edit_ = false;
    Cursor list_{kh.table(FAKTVZ::table)};
};

}

// Makes the list available under its form code; the template dialog has none and opens from the
// list.
void register_pattern_forms(FormRegister& forms) {
    forms.add<FmNfaktc>("FMNFAKTC");
}

}

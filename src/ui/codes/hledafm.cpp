/*
 * Shows the address book as a list to pick a partner from, with letter buttons, a search field and
 * ways to correct or add a partner. Letters and searches go through show_found, which replaces the
 * list's filter and order. The two functions at the end open it, one near a given number and the
 * other already narrowed by a filter, and return the chosen partner or nothing.
 */
#include "dictionary/afm.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "ui/codes/partner_editor.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"

namespace vorn {
namespace {

constexpr auto partner_picture = "9999999999";

/// The address book as a lookup. It opens on the active partners; its searches also find the inactive ones.
class Hledafm final : public Lookup {
public:
    explicit Hledafm(Kh& kh)
        : Lookup(kh, "hledafm", "Adresář", kh.table(AFM::table), {AFM::FCIS},
                 [](const Row& partner) { return !partner[AFM::NEAKT]; }),
          pick_(pick_button()) {
        add({
            pismena(),
            table({column("Číslo", AFM::FCIS).sorts(Sorting::Ascending),
                   column("Název partnera", AFM::FNA1).sorts(Sorting::Ascending),
                   column("Město / obec", AFM::FOBE).sorts(Sorting::Ascending).width(22),
                   column("IČO", AFM::FICO, company_number_picture)})
                .sortable_when([this] { return !vybrano_; }),
            row({text("Hledej / vlož:", &sought_)
                     .length(30)
                     .named("ncislo")
                     .on_change([this] { is_typed_ = true; })
                     .on_leave([this](Key key) { search(key); }),
                 hint("(Číslo, název, město,IČO)")}),
            buttons(
                {button("oprav", [this] { correct(); }).named("oprav").enabled_when([this] { return list.has_row(); }),
                 gap(), pick_, cancel_button()}),
        });
    }

    // Replacing the filter also drops the condition that hid inactive partners. Sorting by column
    // is off from here on, as nothing sets vybrano_ back.
    void show_found(RowFilter found, const AnyField& order) {
        vybrano_ = true;
        list.set_filter(std::move(found));
        list.set_order({order});
        list.move_to(0);
    }

private:
    FormRow& pismena() {
        Controls bar{small_button("X", [this] { show_found({}, AFM::FCIS), table().focus(); })
                         .named("vsichni")
                         .tip("Všichni partneři podle čísel")};
        for (const QChar letter : QString(" ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
            bar.push_back(small_button(letter, [this, letter] {
                              show_found(partners_under(letter), AFM::FNA1);
                              table().focus();
                          }).named(QString("pismeno_") + letter));
        return row(bar).tight();
    }

    void search(Key key) {
        const QString typed = sought_.trimmed();
        // The exchange stands first so that Enter clears the flag too; with the operands swapped,
        // leaving the field later would repeat the search. Enter searches again even when the text
        // is unchanged.
        if ((!std::exchange(is_typed_, false) && key != Key::Enter) || typed.isEmpty())
            return;
        // A text counts as a number when it begins with a digit and has no more digits than FCIS
        // holds: "120" is searched as a number, "Alfa 120" as a text.
        if (is_digits(typed.left(1)) && digits_of(typed).size() <= AFM::FCIS.width)
            return search_number(number_from_text(typed).to_int64());
        show_found(partners_containing(typed), AFM::FNA1);
        table().focus();
    }

    void search_number(qint64 number) {
        show_found(partners_numbered(number), AFM::FCIS);
        pick_.focus();
        // A match ends here with the focus on the pick button. A zero is not offered as a new
        // partner.
        if (list.size() > 0 || number == 0)
            return;
        if (kh.ask(kh.tx("Vložit partnera číslo") + " " + format(number, partner_picture), true) &&
            add_partner(kh, number, 0)) {
            // The list was filtered before the partner existed, so it is read again before the
            // seek; accept then takes the row that the seek found.
            list.requery();
            list.seek(AFM::FCIS, number);
            accept();
        }
    }

    // Needs a current row, which is why its button is enabled only when the list has one.
    void correct() {
        edit_partner(kh, list.row().number(), false);
        table().focus();
    }

    // Created in the initializer list, before the buttons are laid out, and kept so that
    // search_number can give it the focus.
    Button& pick_;
    QString sought_;
    bool is_typed_ = false;
    /// The list shows the result of a search.
    bool vybrano_ = false;
};

}

std::optional<Row> hledafm(Kh& kh, qint64 start) {
    Hledafm lookup(kh);
    lookup.start_near(start);
    return lookup.choose();
}

// Cfm::check calls this when several partners match a typed number. The filter is set before the
// user sees the list.
std::optional<Row> hledafm_among(Kh& kh, RowFilter found) {
    Hledafm lookup(kh);
    lookup.show_found(std::move(found), AFM::FNA1);
    return lookup.choose();
}

}

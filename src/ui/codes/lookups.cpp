/*
 * Runs the modal lists from which a row of a code table is picked. Each function builds a lookup,
 * adds its controls and ends in a modal choice. Accounts, centres and jobs share one class, in
 * which a typed code is sought and, with the user's consent, added or restored; currencies are
 * stored from two entry boxes instead. The remaining lists only offer what is there. Boxes and
 * search actions refer to variables of the function that opens the lookup, so the choice has to
 * finish before that function returns.
 */
#include "ui/codes/lookups.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/ccenik.h"
#include "dictionary/dandok.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "ui/codes/name_dialogs.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"

namespace vorn {
namespace {

/// A lookup in which a missing code can be added, or a deleted one brought back, while a document is being entered.
class CodeLookup : public Lookup {
public:
    // The table is handed over twice: to the list, which shows it through `filter`, and to codes_,
    // which is searched without that filter. The difference between the two is how find_or_add
    // recognises a code that exists but is hidden.
    CodeLookup(Kh& kh, const QString& name, const QString& caption, const TableDeclaration& table, const AnyField& key,
               RowFilter filter = {})
        : Lookup(kh, name, caption, kh.table(table), {key}, std::move(filter)), codes_(kh.table(table)), key_(key) {}

    /// Gives the box its rule. Only a code that was typed, or confirmed by Enter, is searched for.
    PlainBox& search_box(PlainBox& box, Action search) {
        // std::exchange stands first in the condition so that the flag is cleared on every leave.
        // Typing 12 and pressing Tab searches once; tabbing through the box again does nothing,
        // while Enter repeats the search. One flag serves the whole lookup, which therefore has
        // room for one such box.
        return box.on_change([this] { is_typed_ = true; }).on_leave([this, search](Key key) {
            if (std::exchange(is_typed_, false) || key == Key::Enter) {
                search();
                table().focus();
            }
        });
    }

    /// Buttons "0", "1" and so on, each of which goes to the first code not below its number times `step`.
    FormRow& jump_bar(int count, int step) {
        // With a step of 100, button "3" goes to 300, or to the next higher code when there is no
        // 300. The target is computed into the capture because `digit` has moved on by the time a
        // button is pressed.
        Controls bar;
        for (int digit = 0; digit < count; ++digit)
            bar.push_back(small_button(QString::number(digit), [this, first = digit * step] {
                start_near(first);
                table().focus();
            }));
        return row(bar).tight();
    }

    // The dialog needs a current row to name, so the button is disabled while the list is empty.
    Button& name_button(void (*ask_name)(Kh&, Row)) {
        return button("název", [this, ask_name] { ask_name(kh, list.row()), table().focus(); })
            .named("nazev")
            .icon(icons::edit)
            .enabled_when([this] { return list.has_row(); });
    }

    /// Stands on the code. One that the list lacks is added, and one that it hides is restored, if the user agrees.
    void find_or_add(const Value& code, const QString& add_question, const QString& restore_question,
                     const std::function<void(Row&)>& reopen = {}) {
        // Reading the list again first finds a code that was stored after the lookup opened, and
        // no question is asked.
        list.requery();
        if (list.seek(key_, code))
            return;
        // A code that the list lacks but codes_ has is deleted or filtered out, which calls for
        // the restore question. That question is translated here; add_question arrives already
        // translated, with the code built into it.
        const bool is_known = find_code(codes_, key_, code).has_value();
        if (!kh.ask(is_known ? kh.tx(restore_question) : add_question, !is_known))
            return;
        // The callback changes the row as it is stored. Without it a restored job would keep the
        // mark that the list's filter rejects, and the seek below would miss it.
        if (reopen)
            put_code(kh, codes_, key_, code, [&](Row& row, NewCode::Outcome) { reopen(row); });
        else
            add_code(kh, codes_, key_, code);
        // The list has to be read again before the new row can be found in it.
        list.requery();
        list.seek(key_, code);
    }

private:
    Table& codes_;
    AnyField key_;
    bool is_typed_ = false;
};

/// The currency lookup, whose two boxes follow the current row and can add or rename a currency.
class Hledmen final : public CodeLookup {
public:
    // The two boxes are bound to members by address, so the object must stay in place while the
    // dialog runs.
    Hledmen(Kh& kh, const QString& start) : CodeLookup(kh, "hledmen", "Měny", MENY::table, MENY::MENA) {
        start_near(start);
        // On an empty list the requested code goes into the box, ready to be stored.
        mena_ = list.has_row() ? list[MENY::MENA] : start;
        zeme_ = list[MENY::ZEME];
        add({
            table({column("Měna", MENY::MENA).sorts(), column("Země měny", MENY::ZEME).sorts()}).on_move([this] {
                // Moving in the list replaces what is in both boxes, including a country that was
                // typed but not saved.
                show_row();
            }),
            row({text("", &mena_, "!!!").named("tx_mena").on_leave([this] { find(); }),
                 text("", &zeme_).length(MENY::ZEME.width).named("tx_zeme").grow(),
                 button("Ulož", [this] { save(); }).named("uloz").tip("Uložit změny")}),
            buttons({pick_button("Vyber").tip("Vybrat měnu"), cancel_button("Zpět").tip("Konec")}),
        });
    }

private:
    void show_row() {
        mena_ = list[MENY::MENA];
        zeme_ = list[MENY::ZEME];
    }

    void find() {
        // The search goes by code, so a list that the user has sorted by country or turned to
        // descending order is put back on its first column.
        if (table().sorted_column() > 0 || table().is_descending())
            table().reorder(0);
        start_near(mena_);
        // Without an exact match the focus is not sent to the list. The user stays in the entry
        // row, where a country can be typed and the new currency saved.
        if (list.has_row() && list[MENY::MENA] == mena_) {
            show_row();
            table().focus();
        }
    }

    void save() {
        Table& meny = kh.table(MENY::table);
        const auto fill = [this](Row& row, NewCode::Outcome outcome) {
            // Only a new currency starts with a MNOZST of 1; an existing one keeps its own value
            // and just gets the country.
            if (outcome == NewCode::Outcome::Created)
                row.set(MENY::MNOZST, 1);
            row.set(MENY::ZEME, zeme_);
        };
        // A blank code is never stored. In that case, or when put_code gives nothing back, the
        // list stays as it was and merely receives the focus.
        if (const auto added = is_blank(mena_) ? std::nullopt : put_code(kh, meny, MENY::MENA, mena_, fill)) {
            list.requery();
            list.move_to_record(added->row.number());
        }
        table().focus();
    }

    QString mena_;
    QString zeme_;
};

}

std::optional<Row> hledau(Kh& kh, int start) {
    constexpr int account_classes = 8;
    CodeLookup lookup(kh, "hledau", "Analytické účty", ANUCTY::table, ANUCTY::AUCET);
    // Passed on unchanged, a class or synthetic number would be compared with full account numbers
    // and stop too early in the list.
    lookup.start_near(first_account_of(kh, start));
    const QString picture = account_picture(kh);
    int sought = 0;
    const auto search = [&] {
        // A number this low cannot be an analytic account, so it moves the list and never leads to
        // an offer to add it. If cfksu were 1000, typing 321 would go to the first account from
        // 321000 on.
        if (sought < lowest_analytic_account)
            lookup.start_near(sought * kh.firm().cfksu);
        else
            lookup.find_or_add(sought, kh.tx("Vložit účet číslo") + " " + format(sought, picture),
                               "Účet je zrušený. Obnovit ?");
    };
    lookup.add({
        lookup.jump_bar(account_classes, kh.firm().cfktr),
        lookup.table({column("Účet", ANUCTY::AUCET, picture), column("Název analyt.účtu", ANUCTY::ANAZEV)}),
        lookup.search_box(number("Najít / vložit:", &sought, picture).named("ncislou"), search),
        buttons({lookup.name_button(name_account).tip("Zadat nebo opravit název účtu"), gap(), lookup.pick_button(),
                 cancel_button()}),
    });
    return lookup.choose();
}

std::optional<Row> hledstr(Kh& kh, int start) {
    constexpr int hundreds = 10;
    CodeLookup lookup(kh, "hledstr", "Číselník středisek", STR::table, STR::SCIS);
    lookup.start_near(start);
    int sought = 0;
    const auto search = [&] {
        // Zero is no centre to be added; it returns to the start of the list.
        if (sought == 0)
            lookup.start_near(0);
        else
            lookup.find_or_add(sought, kh.tx("Vložit středisko") + " " + format(sought, "999") + " ?",
                               "Středisko je zrušené. Obnovit ?");
    };
    lookup.add({
        lookup.jump_bar(hundreds, 100),
        lookup.table({column("Stř.", STR::SCIS), column("Název střediska", STR::SNAZ)}),
        lookup.search_box(number("Najít / vložit:", &sought, "999").named("ncislo"), search),
        buttons({lookup.name_button(name_centre), gap(), lookup.pick_button().tip("Vybrat zvolené středisko"),
                 cancel_button()}),
    });
    return lookup.choose();
}

std::optional<Row> hledzak(Kh& kh, const QString& start) {
    // Closed jobs are hidden here, so typing the code of one leads to the restore question, and
    // the callback below clears ZUZAV to make the job visible again.
    CodeLookup lookup(kh, "hledzak", "Seznam zakázek", UZAKAZ::table, UZAKAZ::ZCIS,
                      [](const Row& job) { return !job[UZAKAZ::ZUZAV]; });
    QString sought = start.trimmed();
    lookup.start_near(sought);
    const auto search = [&] {
        const QString code = sought.trimmed();
        // Enter in an empty box must not offer to add a job without a code.
        if (!code.isEmpty())
            lookup.find_or_add(
                code, kh.tx("Vložit zakázku označenou") + " " + pad_right(code, UZAKAZ::ZCIS.width) + " ?",
                "Zakázka je zrušena nebo uzavřena. Obnovit ?", [](Row& job) { job.set(UZAKAZ::ZUZAV, false); });
    };
    lookup.add({
        lookup.table({column("Zakázka", UZAKAZ::ZCIS), column("Název zakázky", UZAKAZ::ZNAZ),
                      column("IČO", UZAKAZ::ICO, company_number_picture)}),
        lookup.search_box(text("Najít / vložit:", &sought, "!!!!!!!!!!").named("ncislo"), search),
        buttons({lookup.name_button(name_job), gap(), lookup.pick_button(), cancel_button()}),
    });
    return lookup.choose();
}

std::optional<Row> hledmen(Kh& kh, const QString& start) {
    // The temporary lives until the end of the full expression, so the members bound to the boxes
    // outlast the dialog.
    return Hledmen(kh, start).choose();
}

std::optional<Row> hledruh(Kh& kh, const QString& start, KindList list, const RowFilter& filtr) {
    const KindTable kinds = kind_table(list);
    Lookup lookup(kh, "hledruh", "Hledání druhu", kh.table(kinds.table), {kinds.code}, filtr);
    // The result is ignored: a start code that the list lacks does not keep the lookup from
    // opening.
    lookup.list.seek(kinds.code, start);
    lookup.add({lookup.table({column("Ozn.", kinds.code).sorts(), column("Název", kinds.name).sorts()}),
                buttons({lookup.pick_button("Vyber").tip("Zvolit položku"), cancel_button("Zpět").tip("Konec")})});
    return lookup.choose();
}

std::optional<Row> hledcen(Kh& kh) {
    // The columns made from text and number boxes can be corrected in the list itself. CCIS is a
    // plain column, so the code cannot be typed over.
    return pick_row(kh, "hledcen", "Ceník položek", kh.table(CCENIK::table),
                    {column("Číslo", CCENIK::CCIS).sorts(Sorting::Descending),
                     column(text("Název zboží nebo služby", CCENIK::CNAR)).sorts(Sorting::Descending),
                     column(text("Jm", CCENIK::CJME)), column(number("Cena/jm", CCENIK::CCEN, "99999999.99")),
                     column(number("%", CCENIK::CSAZ, "99.99"))},
                    {CCENIK::CCIS});
}

std::optional<Row> hleddd(Kh& kh) {
    return pick_row(kh, "hleddd", "Druhy daňových dokladů", kh.table(DANDOK::table),
                    {column("DD", DANDOK::DRUDD), column("Název daň.dokl.", DANDOK::NAZDD)}, {DANDOK::DRUDD});
}

}

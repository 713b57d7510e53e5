// The boxes whose value is picked from a short list that no code box checks.

#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "platform/base/text.h"
#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"

namespace vorn {
namespace {

constexpr auto CISLO = fields::number("CISLO", 2);
// The longest entry fills the 72 characters exactly: "51 - " takes 5 and its description 67. A
// longer description needs a wider field.
constexpr auto POPIS = fields::text("POPIS", 72);

// The rows of the access rights dialog: a code, its name and the tick.
constexpr auto OZN = fields::text("OZN", 2);
constexpr auto NAZEV = fields::text("NAZEV", 20);
constexpr auto POVOL = fields::logical("POVOL");

/// Increases from 1, decreases from 51.
constexpr std::pair<int, const char*> movement_kinds[] = {
    {1, "Nákup, vznik pohledávky, úhrada závazku / vypořádání, příjem"},
    {2, "Nákup-nový"},
    {3, "Nákup-použitý"},
    {4, "Nákup-dlouhodobý dr. do 20 tis. Kč"},
    {5, "Nákup-dlouhodobý dr. od 20 tis. Kč vč."},
    {6, "Úplatné nabytí postoupením"},
    {7, "Bezúplatné nabytí"},
    {8, "Bezúplatné nabytí a bezúpl. převod - org.změny"},
    {9, "Bezúplatné nabytí  a bezúpl. převod - jiné"},
    {10, "Zařazení do užívání"},
    {11, "Aktivace"},
    {12, "Technické zhodnocení"},
    {13, "Přecenění na reálnou hodnotu"},
    {14, "Kurzový zisk"},
    {15, "Vyřazení na základě dvoustr.doh."},
    {18, "Investiční dodace"},
    {19, "Inventarizační rozdíly"},
    {20, "Ostatní"},
    {51, "Prodej, spotřeba, úhrada pohledávky / vznik závazku, výdaj, splátka"},
    {56, "Úplatné postoupení"},
    {57, "Bezúplatný převod a předání"},
    {58, "Bezúplatný převod a předání - org.změny"},
    {59, "Bezúplatný převod a předání - jiné"},
    {60, "Zařazení do užívání"},
    {61, "Vyřazení likvidací"},
    {62, "Technické zhodnocení"},
    {63, "Přecenění na reálnou hodnotu"},
    {64, "Kurzová ztráta"},
    {65, "Vyřazení - dvoustranná dohoda, převzatý dluh"},
    {66, "Vyřazení - ostatní"},
    {67, "Vklad"},
    {68, "Investiční dotace"},
    {69, "Inventarizační rozdíly"},
    {70, "Ostatní"},
};

// Copies the fixed kinds into rows in memory so that an ordinary lookup can show them. Code 1 is
// described as "01 - Nákup, vznik…", with the number zero-padded to the width of CISLO.
std::optional<Row> vyb_pap_poh(Kh& kh) {
    constexpr int description_characters = 58;
    MemoryRows kinds(Schema::make({CISLO, POPIS}));
    for (const auto& [code, description] : movement_kinds)
        kinds.append(kinds.blank().set(CISLO, code).set(POPIS, zero_padded(code, CISLO.width) + " - " + description));
    Lookup lookup(kh, "vyb_pap_poh", "Výběr pohybu pro operaci PAP", kinds);
    lookup.add({lookup.table(
                    {column("Číslo", CISLO, "@L 99"), column("Popis typu změny", POPIS).width(description_characters)}),
                buttons({lookup.pick_button("vybrat"), cancel_button("zpět")})});
    return lookup.choose();
}

// Turns a comma-separated list of codes into ticks and the ticks back into such a list. Nothing
// means a cancel; an empty text means that the user confirmed with no code ticked, and callers
// have to tell the two apart.
std::optional<QString> fmpovol_vycet(Kh& kh, CodeSet codes, const QString& allowed) {
    const bool of_desks = codes == CodeSet::CashDesks;
    const Field<QString> code = of_desks ? POKL::DRUPO : UCTYB::DRUUC;
    const Field<QString> name = of_desks ? POKL::NAZPO : UCTYB::NAZUC;
    // Codes are compared in upper case and without trailing blanks: "a ,B" gives "A" and "B". An
    // empty list gives one empty entry, which matches no row because blank codes are left out
    // below.
    QStringList ticked = allowed.toUpper().split(',');
    std::ranges::transform(ticked, ticked.begin(), trim_right);

    MemoryRows rows(Schema::make({OZN, NAZEV, POVOL}));
    // The result is later collected from these rows, so a code in `allowed` that the table no
    // longer has is dropped when the user confirms.
    for (const Row& row : kh.table(of_desks ? POKL::table : UCTYB::table).rows({}, {code}))
        if (!is_blank(row[code]))
            rows.append(rows.blank()
                            .set(OZN, row[code])
                            .set(NAZEV, row[name])
                            .set(POVOL, ticked.contains(row[code].toUpper())));
    Cursor list(rows);

    FrmModal dialog(kh, "fmpovol_vycet", "Povolení práv přístupu");
    KhGrid& ticks =
        grid(list, {column("Ozn.", OZN), column("Popis", NAZEV), column("Povolit", POVOL).tickable()}).fixed_columns();
    // Goes back to the first row after clearing, so that ticking can start again from the top.
    const auto untick_all = [&] { ticks.tick_all(POVOL, false), list.move_to(0); };
    dialog.add({ticks, buttons({icon_button(icons::select_none, "Zrušit označení všech", untick_all).named("nic"),
                                gap(), ok_button("Vybrat"), cancel_button("Zpět")})});
    // The tick column is the one to be edited, so the focus starts there.
    ticks.focus_cell(POVOL);
    if (!dialog.run())
        return {};
    ticked.clear();
    // Padding to the two characters of OZN gives the stored codes equal width: ticking A and HO
    // yields "A ,HO". The trimming above undoes this when the dialog is next opened.
    for (const Row& row : rows.find_all(POVOL, true))
        ticked << pad_right(row[OZN].toUpper(), OZN.width);
    return ticked.join(',');
}

}

// The number can be typed as well as picked. The list supplies just the code, and a cancel leaves
// the box unchanged.
PlainBox& pap_pohyb(QString caption, Binding binding) {
    PlainBox& box = number(std::move(caption), std::move(binding), "@L 99");
    return box.on_pick([&box] {
        if (const auto picked = vyb_pap_poh(box.kh()))
            box.set_value((*picked)[CISLO]);
    });
}

PlainBox& tx_vycet(QString caption, Binding binding, CodeSet codes) {
    // The text cannot be typed, so its changes come from the dialog, which keeps to the format
    // that it can read back.
    PlainBox& box = text(std::move(caption), std::move(binding)).picked_only().skip_tab();
    return box.on_pick([&box, codes] {
        // An empty text is a valid answer and clears the box; a cancel does not.
        if (const auto picked = fmpovol_vycet(box.kh(), codes, box.value().to_text()))
            box.set_value(*picked);
    });
}

}

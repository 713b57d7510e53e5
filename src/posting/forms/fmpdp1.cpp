/*
 * Edits a copy of the reverse-charge lines in a memory table and hands it back when the dialog is
 * confirmed. The grid's cursor selects a line, `show_line` copies it into `edited_`, and the
 * fields below the grid are bound to that copy. "Ok" writes the copy back to the table, and
 * "Uložit" ends the dialog. After a change to the table `go_to` must run, so that the cursor and
 * the fields follow it.
 */
#include "posting/forms/fmpdp1.h"

#include "dictionary/pdp_cis.h"
#include "platform/xbase/memory_rows.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

constexpr auto ID_PLN = PDP_CIS::ID_PLN;
constexpr auto ZAKLAD = fields::decimal("ZAKLAD", 14, 2);
constexpr auto MNOZST = fields::decimal("MNOZST", 14, 2);
/// The stored record of a line, which stays with it; 0 for a line typed here.
constexpr auto RECORD = fields::long_number("RECORD", 10);
constexpr AnyField line_columns[] = {ID_PLN, ZAKLAD, MNOZST, RECORD};

QString subject_of(const Row& kind) {
    return kind[PDP_CIS::NAZEV].trimmed() + " (" + kind[PDP_CIS::KOD_PLN].trimmed() + ")";
}

/// The list ends with an empty row. Standing on it, the fields below enter a new line.
class Fmpdp1 final : public FrmModal {
public:
    // `kind_list_` is built from `kinds_` and `edited_`, so both must stay declared before it:
    // members are initialised in the order of their declaration.
    Fmpdp1(Kh& kh, std::vector<Row> kinds, const ReverseChargeLines& lines, const Decimal& total_base)
        : FrmModal(kh, "fmpdp1", "Záznamní povinnost PDP"), kinds_(std::move(kinds)), total_base_(total_base),
          kind_list_(choice("Předmět plnění:", {edited_, ID_PLN}, kind_choices())) {
        for (const ReverseChargeLine& line : lines)
            lines_.append(lines_.blank()
                              .set(ID_PLN, line.id_pln)
                              .set(ZAKLAD, line.zaklad)
                              .set(MNOZST, line.mnozst)
                              .set(RECORD, line.record));
        // `is_on_new_line` takes the last row for the empty one, so this row must be appended
        // after the stored lines.
        lines_.append(lines_.blank());
        go_to(0);

        add({lines_grid(), kind_list_, amount("Základ daně:", {edited_, ZAKLAD}),
             row({amount("Rozsah (množství):", {edited_, MNOZST}),
                  shown({}, [this] { return unit_of(edited_); }).width(PDP_CIS::JEDNOTKA.width)}),
             buttons({button("Ok", [this] { take_line(); }), button("smazat", [this] { remove_line(); }).skip_tab(),
                      gap(), ok_button("Uložit"), cancel_button()})});
    }

    // The loop collects the closing empty row as well, so the result has to pass through
    // `lines_with_base`.
    ReverseChargeLines lines() const {
        ReverseChargeLines lines;
        for (const Row& line : lines_.rows())
            lines.push_back({line[ID_PLN], line[ZAKLAD], line[MNOZST], RecordNumber(line[RECORD])});
        return lines_with_base(lines);
    }

private:
    void opened() override { kind_list_.focus(); }

    Choices kind_choices() const {
        Choices choices;
        for (const Row& kind : kinds_)
            choices.emplace_back(subject_of(kind), kind[ID_PLN]);
        return choices;
    }

    KhGrid& lines_grid() {
        const auto subject = [this](const Row& line) { return kind_of(line) ? subject_of(*kind_of(line)) : QString(); };
        const QString picture = QString("@Z ") + amount_picture;
        return grid(list_, {column("Předmět", subject).width(36), column("Základ", ZAKLAD, picture),
                            column("Množství", MNOZST, picture),
                            column("Jednotka", [this](const Row& line) { return unit_of(line); }).width(10)})
            .fixed_columns()
            .lines(6)
            .on_move([this] { show_line(); });
    }

    // Null when the line's kind is not in the list, in which case the grid shows neither subject
    // nor unit. The pointer leads into `kinds_`, which must not change while it is in use.
    const Row* kind_of(const Row& line) const {
        const auto found = std::ranges::find(kinds_, line[ID_PLN], [](const Row& kind) { return kind[ID_PLN]; });
        return found == kinds_.end() ? nullptr : &*found;
    }

    QString unit_of(const Row& line) const { return kind_of(line) ? (*kind_of(line))[PDP_CIS::JEDNOTKA] : QString(); }
    bool is_on_new_line() const { return list_.position() == list_.size() - 1; }

    // The table has changed behind the cursor, so it is queried again before the move, and the
    // fields are filled last.
    void go_to(int position) {
        list_.requery();
        list_.move_to(position);
        show_line();
    }

    // A new line starts with the first kind and the part of the base not yet broken down: with a
    // total of 1000 and lines of 600 and 150 it proposes 250. Lines that exceed the total give a
    // negative proposal. `kinds_` is not empty here, since `fmpdp1` refuses to open without kinds.
    void show_line() {
        edited_.copy_from(list_.row());
        if (is_on_new_line())
            edited_.set(ID_PLN, kinds_.front()[ID_PLN]).set(ZAKLAD, total_base_ - lines_.sum(ZAKLAD));
    }

    void take_line() {
        const int position = list_.position();
        // A new line goes in at the number of the empty row, which must remain last. An existing
        // line takes over the whole of `edited_`, including the RECORD that `show_line` copied
        // there, so it keeps its stored record.
        if (is_on_new_line())
            lines_.insert(list_.row().number(), edited_);
        else
            lines_.update(list_.row().copy_from(edited_));
        // After a new line this is the empty row again, with the rest of the base proposed anew,
        // so several lines can be entered in succession.
        go_to(position + 1);
        kind_list_.focus();
    }

    void remove_line() {
        if (is_on_new_line())
            return;
        const int position = list_.position();
        lines_.erase(list_.row().number());
        // The same position now holds the line that followed the erased one, or the empty row.
        go_to(position);
    }

    std::vector<Row> kinds_;
    Decimal total_base_;
    MemoryRows lines_{line_columns};
    Cursor list_{lines_};
    Row edited_ = lines_.blank();
    ComboBox& kind_list_;
};

}

bool fmpdp1(Kh& kh, ReverseChargeLines& lines, const Decimal& total_base) {
    std::vector<Row> kinds = kh.table(PDP_CIS::table).rows({}, {ID_PLN});
    if (kinds.empty())
        return kh.refuse("Zadejte seznam plnění v nabídce nastavení.");

    Fmpdp1 dialog(kh, std::move(kinds), lines, total_base);
    if (dialog.run())
        lines = dialog.lines();
    // This also holds after a cancel: lines that the document had before still count.
    return !lines.empty();
}

}

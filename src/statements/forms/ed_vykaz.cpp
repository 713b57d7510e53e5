/*
 * Shows a computed statement in an editable grid laid over its own rows, so what the user types
 * stays in the caller's statement however the dialog is left. Leaving an amount cell goes through
 * left, which adjusts that row; moving in the grid goes through resum, which sums the statement
 * anew and so renews the totals shown below. Corrections are saved and loaded separately for the
 * own and the previous column. The print button only closes the dialog with a positive answer and
 * leaves the printing to the caller.
 */
#include "statements/forms/ed_vykaz.h"

#include "frame/kh.h"
#include "platform/xbase/cursor.h"
#include "statements/statement_corrections.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace VYKAZ_RADEK;

constexpr QRgb sum_row = 0xffc0c0c0;
constexpr QRgb changed = 0xffffd4d4;
constexpr QRgb sides_agree = 0xfff0f0f0;
constexpr auto total_picture = "999 999 999";
constexpr auto value_picture = "9999999999";

class CorrectionsDialog {
public:
    // The cursor runs over statement.rows itself and without buffering, because prepocet works on
    // the statement and has to find the amounts just typed. Whether corrections are stored is
    // asked here once and remembered in two flags, which the load buttons read.
    CorrectionsDialog(Kh& kh, ComputedStatement& statement)
        : kh_(kh), statement_(statement), list_(statement.rows),
          stored_own_(has_corrections(kh, statement, CorrectedColumn::Own)),
          stored_previous_(has_corrections(kh, statement, CorrectedColumn::Previous)) {
        list_.set_buffering(Buffering::None);
        list_.set_order({RADEK});
        list_.move_to(list_.size() > 0 ? 0 : -1);
    }

    bool run() {
        FrmModal dialog(kh_, "ed_vykaz", "Úprava hodnot výkazu");
        const QString kind = statement_.kind();
        const bool balance_sheet = statement_.is_balance_sheet();
        const bool previous = statement_.with_previous;
        const bool cash_flow = kind == "CF";

        GridColumns columns{column("Ozn.", OZN), column("Popis řádku", NAZEV).stretch(),
                            column("Č.ř.", cash_flow ? RADEK : PORADI, "9999")};
        // Each pair of a value and its computed copy gives one grid column. STARY belongs to the
        // previous period and is skipped when the statement was computed without it.
        for (const auto& [value, computed] : statement_.corrected_columns()) {
            if (value.name == STARY.name && !previous)
                continue;
            // Copies for the handlers to capture by value: the vector returned by
            // corrected_columns is gone after the loop, while the handlers are needed as long as
            // the dialog runs.
            const Field<Decimal> shown_value = value;
            const Field<Decimal> computed_copy = computed;
            columns.push_back(column(amount(head_of(value), value, value_picture).on_leave([this, shown_value] {
                                  return left(shown_value);
                              })).background(changed, [shown_value, computed_copy](const Row& row) {
                // Sum rows are left out, since they change as a consequence of other rows. A
                // detail row computed as 120 and typed as 150 is coloured; typed back to 120 it
                // loses the colour.
                return !row[R_SUM] && row[shown_value] != row[computed_copy];
            }));
        }
        KhGrid& table = grid(list_, std::move(columns))
                            .named("grid")
                            .fixed_columns()
                            .lines(16)
                            .background(sum_row, [](const Row& row) { return row[R_SUM]; })
                            .on_move([this] { resum(); });
        // A cash flow gets no totals at all, a profit and loss statement the result, a balance
        // sheet both sides as well. The amounts are read through lambdas, so they follow
        // statement_.totals after a re-summing.
        const auto totals = [&]() -> Controls {
            if (cash_flow)
                return {};
            Controls shown_totals{shown(
                                      "Výsledek hospodaření:", [this] { return statement_.totals.zisk; }, total_picture)
                                      .named("zisk")};
            if (previous)
                shown_totals.push_back(
                    shown(
                        "V minulém období:", [this] { return statement_.totals.zisk_min; }, total_picture)
                        .named("zisk_min"));
            if (balance_sheet) {
                const auto agreement = [this] {
                    return balance_colour(statement_.totals.aktiva, statement_.totals.pasiva);
                };
                const auto previous_agreement = [this] {
                    return balance_colour(statement_.totals.aktiva_min, statement_.totals.pasiva_min);
                };
                shown_totals.push_back(shown(
                                           "AKTIVA celkem:", [this] { return statement_.totals.aktiva; }, total_picture)
                                           .background_from(agreement)
                                           .named("aktiva"));
                shown_totals.push_back(shown(
                                           "PASIVA celkem:", [this] { return statement_.totals.pasiva; }, total_picture)
                                           .background_from(agreement)
                                           .named("pasiva"));
                if (previous)
                    shown_totals.push_back(
                        row({shown(
                                 "V minulém období:", [this] { return statement_.totals.aktiva_min; }, total_picture)
                                 .background_from(previous_agreement)
                                 .named("aktiva_min"),
                             shown(
                                 {}, [this] { return statement_.totals.pasiva_min; }, total_picture)
                                 .background_from(previous_agreement)
                                 .named("pasiva_min")}));
            }
            shown_totals.push_back(label("tis. Kč"));
            return shown_totals;
        };
        const bool previous_buttons = previous;
        dialog.add({
            table,
            row({stack(totals()), gap(),
                 stack({group("Upravené hodnoty aktuálního období (jen korekce)",
                              {buttons({button(" uložit", [this] { save(CorrectedColumn::Own); })
                                            .named("CMBsave_akt")
                                            .key("Ctrl+S"),
                                        button(" načíst", [this] { load(CorrectedColumn::Own); })
                                            .named("CMBload_akt")
                                            .key("Ctrl+L")
                                            .enabled_when([this] { return stored_own_; })})}),
                        group("Upravené hodnoty minulého období",
                              {buttons({button(" uložit", [this] { save(CorrectedColumn::Previous); })
                                            .named("CMBsave_min")
                                            .key("Ctrl+Shift+S")
                                            .tip("Uložit hodnoty minulého období"),
                                        button(" načíst", [this] { load(CorrectedColumn::Previous); })
                                            .named("CMBload_min")
                                            .key("Ctrl+Shift+L")
                                            .tip("Nahrát hodnoty munulého období")
                                            .enabled_when([this] { return stored_previous_; })})})
                            .visible_if(previous_buttons)})}),
            buttons({button(" tisk", [&dialog] { dialog.accept(); })
                         .icon(icons::print)
                         .tip("Tisk výkazu")
                         .named("tisk")
                         .key("Ctrl+P"),
                     gap(), cancel_button("konec").tip("Konec")}),
        });
        // Set before the dialog runs, because save and load give the focus back to the grid
        // through it.
        grid_ = &table;
        return dialog.run();
    }

private:
    // The two sides of the balance sheet are coloured by whether they agree, from the first re-summing on.
    std::optional<QRgb> balance_colour(const Decimal& assets, const Decimal& liabilities) const {
        if (!resummed_)
            return std::nullopt;
        // The comparison is exact: 1000 against 1000 gives the neutral grey, 1000 against 999 the
        // colour of a corrected cell.
        return assets == liabilities ? sides_agree : changed;
    }

    // Columns are told apart by field name. Whatever is none of the four tested here gets the last
    // heading, so a further corrected column needs its own branch.
    static QString head_of(const Field<Decimal>& value) {
        const QString name = value.name;
        if (name == BRUTTO.name)
            return "Brutto";
        if (name == KOREKCE.name)
            return "Korekce";
        if (name == NETTO.name)
            return "Netto";
        if (name == STARY.name)
            return "V min.období";
        return "Sledované";
    }

    // Works on a copy of the row: cell_left adjusts the copy, and those of the three columns that
    // then differ are written to the list. A change to another column of the copy would not get
    // through. The answer is always true, also when there is no row.
    bool left(const Field<Decimal>& value) {
        if (!list_.has_row())
            return true;
        Row row = list_.row();
        cell_left(statement_, row, value);
        for (const auto& field : {BRUTTO, KOREKCE, NETTO})
            if (row[field] != list_.row()[field])
                list_.set(field, row[field]);
        return true;
    }

    // The summing changes rows underneath the cursor, so the list is read again and the cursor put
    // back. The position still means the same row because the list is ordered by RADEK, provided
    // the summing adds or removes none.
    void resum() {
        const int position = list_.position();
        prepocet(statement_, kh_.prompts());
        resummed_ = true;
        list_.requery();
        list_.move_to(position);
    }

    // The flag is asked for anew instead of being set to true: corrections are kept as
    // differences, so saving an unchanged statement can leave nothing to load.
    void save(CorrectedColumn column) {
        uloz_korekce(kh_, statement_, column);
        (column == CorrectedColumn::Own ? stored_own_ : stored_previous_) = has_corrections(kh_, statement_, column);
        if (grid_)
            grid_->focus();
    }

    // When nacti_korekce returns false, the list, its position and the colours stay as they are.
    // After a load the cursor goes to the first row, unlike in resum, which keeps the place.
    void load(CorrectedColumn column) {
        // A load sums the statement again, so the totals are coloured from then on too.
        if (nacti_korekce(kh_, statement_, column)) {
            resummed_ = true;
            list_.requery();
            list_.move_to(list_.size() > 0 ? 0 : -1);
        }
        if (grid_)
            grid_->focus();
    }

    Kh& kh_;
    ComputedStatement& statement_;
    Cursor list_;
    bool stored_own_;
    bool stored_previous_;
    // Once true it stays true for the life of the dialog.
    bool resummed_ = false;
    KhGrid* grid_ = nullptr;
};

}

bool ed_vykaz(Kh& kh, ComputedStatement& statement) {
    return CorrectionsDialog(kh, statement).run();
}

}

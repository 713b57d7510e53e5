/*
 * Compiles the reverse-charge lines of both sides once and lets the user correct, add, delete,
 * print and export them one side at a time. All lines stay in one store, and a filter on the
 * cursor picks those of the side in side_. Printing and export read through that cursor, so they
 * put out the side on the screen with its corrections. A change of side_ takes effect on the rows
 * only after show_side has set the filter again.
 */
#include "vat/forms/fmpdp_res.h"

#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/pdp_cis.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "platform/xbase/cursor.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "vat/filing_writer.h"
#include "vat/reverse_charge_statement.h"
#include "vat/vat_return.h"

namespace vorn {
namespace {

/// The two statements of a range, one side at a time. What is corrected here stays with this window.
class StatementEditor {
public:
    StatementEditor(Kh& kh, PeriodRange periods, ReturnKind kind)
        : kh_(kh), periods_(periods), kind_(kind), lines_(pdp_zaz(kh, periods)), list_(lines_) {
        // Used just to turn the range into year, month and quarter texts.
        VatReturn period_texts;
        set_period_texts(period_texts, periods);
        const Preparer preparer = Preparer::of(kh);
        // Filled by position: year, month, quarter, date, surname, first name, telephone. A change
        // in the field order of StatementTexts has to be followed here.
        texts_ = {period_texts.napr, period_texts.napm,   period_texts.napq, kh.datum(),
                  preparer.surname,  preparer.first_name, preparer.telephone};
        // The window opens on the supplier side if at least one line is marked "P". Otherwise it
        // opens on the customer side, even when there are no lines at all.
        const bool has_supplies = lines_.first([](const Row& row) { return row[PDP_RES0::SMER] == "P"; }).has_value();
        side_ = has_supplies ? StatementSide::Supplier : StatementSide::Customer;
        show_side();
    }

    void run() {
        using namespace PDP_RES0;
        FrmModal dialog(kh_, "fmpdp_res", "Režim přenesené daňové povinnosti");
        // Set before the dialog runs, because the handlers use grid_ without testing it for null.
        grid_ =
            &grid(list_, {column("T", TYP), column("DR", DRUH), column("Int.č.", INTCIS, "9999999999"),
                          column(text("DIČ", DIC)), column(text("Předmět", KOD_PLN).on_pick([this] { choose_kind(); })),
                          column(date("Dat.UZP", DUZP)), column(amount("Základ", ZAKLAD, "999 999 999.99")),
                          column(amount("Množství", MNOZST, "999 999 999.99")), column("Jednotka", JEDNOTKA)})
                 .named("pdp_res")
                 .fixed_columns()
                 .lines(12);
        dialog.add({
            row({choice("Filtr:", &side_,
                        {{"Dodavatel", StatementSide::Supplier}, {"Odběratel", StatementSide::Customer}})
                     .named("id_filtr")
                     .on_change([this] {
                         // The filter has to be renewed before the focus goes to the grid, or the
                         // grid would still show the former side.
                         show_side();
                         grid_->focus();
                     }),
                 date("Dat.vyhotovení:", &texts_.d_poddp).named("d_poddp"),
                 text("Telefon:", &texts_.dp_telefon).named("dp_telefon")}),
            row({text("Pro XML:Sestavil - příjm.:", &texts_.dps_pri).named("dps_pri"),
                 text("Jméno:", &texts_.dps_jme).named("dps_jme")}),
            row({text("Rok:", &texts_.napr, "9999").named("napr"), text("Měsíc:", &texts_.napm, "99").named("napm"),
                 text("Čtvrtletí:", &texts_.napq, "99").named("napq")}),
            *grid_,
            hint("Údaje je možné zde zadat nebo opravit, ale neukládají se k jednotlivým dokladům."),
            warning("Po zavření tohoto formuláře se případné změny ztratí!"),
            buttons({button("nový řádek", [this] { add_line(); }).named("novy"),
                     button("smazat řádek", [this] { remove_line(); }).named("smazat"),
                     button("Tisk sestavy", [this] { print(); }).icon(icons::print).named("tisk").for_viewers(),
                     button("Export XML", [this] { file(); }).named("xml").for_viewers(), cancel_button("konec")}),
        });
        dialog.run();
    }

private:
    // Also called from the constructor, when grid_ is still null, so it must not touch the grid;
    // callers set the focus themselves.
    void show_side() {
        // The filter holds its own copy of the mark, since it is used after this method has
        // returned.
        const QString mark = side_mark(side_);
        list_.set_filter([mark](const Row& row) { return row[PDP_RES0::SMER] == mark; });
        // A side without lines gets position -1, meaning no current row.
        list_.move_to(list_.size() > 0 ? 0 : -1);
    }

    // Gathers the rows in cursor order and past the filter, so lines of the other side are left
    // out.
    std::vector<Row> side_rows() const {
        std::vector<Row> rows;
        for (int position = 0; position < list_.size(); ++position)
            rows.push_back(list_.at(position));
        return rows;
    }

    void add_line() {
        // The new line carries the mark of the current side; without it the filter would hide the
        // line.
        list_.append(lines_.blank().set(PDP_RES0::SMER, side_mark(side_)));
        grid_->focus();
    }

    void remove_line() {
        // The row is tested first, so the user is not asked about deleting when there is nothing
        // to delete.
        if (!list_.has_row() || !kh_.ask(kh_.tx("Smazat aktuální řádek ?")))
            return;
        list_.remove();
        grid_->focus();
    }

    void choose_kind() {
        // The texts offered are built one for each row and in the same order, so the index that
        // comes back from the prompt also finds the row in kinds. Skipping or sorting items alone
        // would pick the wrong kind.
        const std::vector<Row> kinds = kh_.table(PDP_CIS::table).rows({}, {PDP_CIS::ID_PLN});
        QStringList items;
        for (const Row& kind : kinds)
            items << kind[PDP_CIS::NAZEV].trimmed() + " (" + kind[PDP_CIS::KOD_PLN].trimmed() + ")";
        const auto chosen = kh_.prompts().choose({}, items);
        if (!chosen || !list_.has_row())
            return;
        const Row& kind = kinds[*chosen];
        list_.set(PDP_RES0::KOD_PLN, kind[PDP_CIS::KOD_PLN]);
        // The unit goes with the kind and replaces whatever unit the line had.
        list_.set(PDP_RES0::JEDNOTKA, kind[PDP_CIS::JEDNOTKA]);
        grid_->focus_cell(PDP_RES0::KOD_PLN);
    }

    void print() {
        std::vector<Row> rows = side_rows();
        // Numbers are given at print time, so added or deleted lines leave no gaps: three rows get
        // 1, 2 and 3.
        int number = 0;
        for (Row& row : rows)
            row.set(PDP_RES0::PORADI, ++number);
        // For the supplier side and periods 202401 to 202403 this gives "DODAVATEL -
        // 2024/01-2024/03".
        const QString heading = QString(side_ == StatementSide::Supplier ? "DODAVATEL" : "ODBĚRATEL") + " - " +
                                format(Decimal(periods_.from), "9999/99") + "-" +
                                format(Decimal(periods_.to), "9999/99");
        tiskw(kh_, PrintJob("r0pdp_res", lines_.schema(), rows).value("nadpis", heading));
        // After printing, the grid stands on the first row of the side again.
        show_side();
        grid_->focus();
    }

    void file() {
        // The period comes from the editable boxes, and the side is part of the name so that the
        // two statements of one period do not share it.
        const FilingName name{.prefix = "DPHEVD_",
                              .year = texts_.napr,
                              .month = texts_.napm,
                              .quarter = texts_.napq,
                              .side = side_ == StatementSide::Supplier ? "_DODAVATEL" : "_ODBERATEL",
                              .kind = static_cast<FilingKind>(kind_)};
        // The statement names its filer by the record that the VAT return writes, which the portal requires whole.
        if (!check_filer(kh_, kh_.dod()[DOD::DDIC], kh_.dodn()[DODN::DPHTYP]))
            return;
        save_filing(kh_, name, pdp_filing(kh_, side_rows(), side_, texts_));
    }

    Kh& kh_;
    PeriodRange periods_;
    ReturnKind kind_;
    // Must stay declared before list_, which is constructed over it.
    MemoryRows lines_;
    Cursor list_;
    StatementTexts texts_;
    StatementSide side_ = StatementSide::Customer;
    KhGrid* grid_ = nullptr;
};

}

void fmpdp_res(Kh& kh, PeriodRange periods, ReturnKind kind) {
    // The editor is a temporary that lives until run returns, and the corrections end with it.
    StatementEditor(kh, periods, kind).run();
}

}

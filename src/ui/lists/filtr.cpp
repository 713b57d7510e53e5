/*
 * Lets the user pick a saved filter or build one from condition rows, and turns it into a row
 * predicate. saved_ lists the stored filters of the request's mark and rows_ holds the conditions
 * being edited, both in memory and shown through cursors, so adding or removing rows is followed
 * by a requery. Stored filters come back as rows through read_polozka. Running a stored filter and
 * running the edited rows both end in finish, which builds the predicate, joins the caller's base
 * and sets result. loaded_ and changed_ tie the edited rows to their stored record and steer
 * saving.
 */
#include "ui/lists/filtr.h"

#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"

namespace vorn {
namespace {

/// One condition row as the builder edits it.
namespace FILTR_ROW {
// SLOUPEC holds the column's expression, by which its type is looked up, and POPIS the description
// shown in the grid. The values are text whatever the column's type.
#define VORN_LIST(F)                                                                                                   \
    F(SPOJENI, text, 10)                                                                                               \
    F(SLOUPEC, text, 20)                                                                                               \
    F(POPIS, text, 30)                                                                                                 \
    F(PODMINKA, text, 10)                                                                                              \
    F(HODNOTA1, text, 25)                                                                                              \
    F(HODNOTA2, text, 25)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A saved filter of the set, with where it lies.
namespace FILTR_SAVED {
// RECNO is the record in the stored table that the list row stands for. BEZ marks the entry for
// running without a filter, which can be neither edited nor deleted.
#define VORN_LIST(F)                                                                                                   \
    F(NAZ, text, 100)                                                                                                  \
    F(RECNO, long_number, 10)                                                                                          \
    F(BEZ, logical)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// These words are stored in SPOJENI and saved with the filter, so they are data as well as
// captions.
constexpr const char* and_joiner = "a zároveň";
constexpr const char* or_joiner = "nebo";

class FiltrForm final : public FrmModal {
public:
    FiltrForm(Kh& kh, const FiltrRequest& request)
        : FrmModal(kh, "filtr", request.caption + "Verze 1.08"), request_(request) {
        QStringList descriptions;
        for (const BuilderColumn& column : request.columns)
            descriptions << column.description;
        // The rows come first: the controls added below are bound to the current record of
        // conditions_, and clear_rows gives it one.
        fill_saved();
        clear_rows();
        add({
            label("Seznam oblíbených filtrů"),
            grid(saved_rows_, {column("Název filtru", FILTR_SAVED::NAZ).stretch()})
                .read_only_when([] { return true; })
                .fixed_columns()
                .lines(5)
                .background(qRgb(160, 200, 255), [](const Row& row) { return row[FILTR_SAVED::BEZ]; })
                .background(colours::light_red,
                            [this](const Row& row) { return loaded_ != 0 && row[FILTR_SAVED::RECNO] == loaded_; })
                .named("seznam"),
            grid(conditions_, {column("Spojení", FILTR_ROW::SPOJENI), column("Sloupec", FILTR_ROW::POPIS).stretch(),
                               column("Podmínka", FILTR_ROW::PODMINKA), column("Hodnota 1", FILTR_ROW::HODNOTA1),
                               column("Hodnota 2", FILTR_ROW::HODNOTA2)})
                .read_only_when([] { return true; })
                .fixed_columns()
                .lines(6)
                .named("radky"),
            row({choice("Spojení", {conditions_, FILTR_ROW::SPOJENI}, choices_of({and_joiner, or_joiner}))
                     .enabled_when([this] { return conditions_.position() > 0; })
                     .on_change([this] { changed_ = true; })
                     .named("spojeni"),
                 choice("Sloupec mřížky", &chosen_column_, choices_of(descriptions))
                     .on_change([this] { take_column(); })
                     .named("sloupec")}),
            row({relation_box_,
                 text("Hodnota 1", {conditions_, FILTR_ROW::HODNOTA1})
                     .on_change([this] { changed_ = true; })
                     .named("hodnota1"),
                 text("Hodnota 2", {conditions_, FILTR_ROW::HODNOTA2})
                     .enabled_when([this] { return conditions_[FILTR_ROW::PODMINKA] == "mezi"; })
                     .on_change([this] { changed_ = true; })
                     .named("hodnota2")}),
            text("Název filtru", &name_).length(100).on_change([this] { changed_ = true; }).named("nazev"),
            buttons({button("Vložit za", [this] { insert_after(); }), button("Smazat řádek", [this] { remove_row(); }),
                     button("Smazat vše", [this] { remove_all(); })}),
            buttons({button("Upravit filtr", [this] { edit_saved(); }), button("Uložit filtr", [this] { save(); }),
                     button("Uložit jako", [this] { save_as(); }), button("Smazat filtr", [this] { delete_saved(); })}),
            buttons({button("Spustit filtr", [this] { run_saved(); }), button("Spustit", [this] { run_edited(); })}),
        });
    }

    std::optional<FiltrResult> result;

private:
    // Closing without running a filter still gives a result: the list's present filter as it
    // stands, with no name. Declining the question keeps the builder open.
    bool may_close() override {
        if (!kh.ask("Spustit beze změny filtru ?"))
            return false;
        result = FiltrResult{request_.table ? request_.table->filter() : RowFilter(), {}};
        return true;
    }

    Table& table() { return kh.table(FILTR::table); }

    // Rebuilds the list from the stored table, so it has to follow each append, update or removal
    // there. Marks are compared trimmed, because the fields are padded, and the no-filter record
    // is listed whatever the request's mark.
    void fill_saved() {
        saved_.clear();
        table().scan([&](const Row& row) {
            const bool none = row[FILTR::OZN].trimmed() == FILTR::no_filter;
            if (none || row[FILTR::OZN].trimmed() == request_.mark.trimmed())
                saved_.append(saved_.blank()
                                  .set(FILTR_SAVED::NAZ, row[FILTR::NAZ].trimmed())
                                  .set(FILTR_SAVED::RECNO, qint64(row.number()))
                                  .set(FILTR_SAVED::BEZ, none));
        });
        saved_rows_.requery();
    }

    void clear_rows() {
        rows_.clear();
        rows_.append(rows_.blank());
        conditions_.requery();
        conditions_.move_to(0);
        name_ = "NOVÝ FILTR";
    }

    const BuilderColumn* column_named(const QString& description) const {
        for (const BuilderColumn& column : request_.columns)
            if (column.description == description)
                return &column;
        return nullptr;
    }

    // An expression that is not itself a field of the schema counts as text.
    FieldType type_of(const QString& expression) {
        const Schema& schema = *request_.table->rows().schema();
        const int index = schema.index_of(expression);
        return index < 0 ? FieldType::Text : schema.columns()[index].type;
    }

    // Puts the column chosen in the box into the current condition. chosen_column_ counts from 1,
    // so 3 takes columns[2] and 0 means that nothing is chosen.
    void take_column() {
        if (chosen_column_ < 1 || chosen_column_ > int(request_.columns.size()))
            return;
        const BuilderColumn& column = request_.columns[chosen_column_ - 1];
        // Checked before the row is touched, so a type without relations leaves the condition
        // unchanged.
        const QStringList relations = builder_relations(type_of(column.expression));
        if (relations.isEmpty())
            return kh.stop("Neznámý typ položky - " + column.description);
        conditions_.set(FILTR_ROW::SLOUPEC, column.expression);
        conditions_.set(FILTR_ROW::POPIS, column.description);
        // The present relation stays if the new type has it too; otherwise the first of the type's
        // relations replaces it.
        if (!relations.contains(conditions_[FILTR_ROW::PODMINKA]))
            conditions_.set(FILTR_ROW::PODMINKA, relations.front());
        relation_box_.set_choices(choices_of(relations));
        changed_ = true;
    }

    std::vector<BuilderRow> edited_rows() const {
        std::vector<BuilderRow> rows;
        // Rows with no column chosen are left out, so a builder holding just its blank row gives
        // an empty list.
        rows_.scan([&](const Row& row) {
            if (!row[FILTR_ROW::SLOUPEC].trimmed().isEmpty())
                rows.push_back({row[FILTR_ROW::SPOJENI], row[FILTR_ROW::SLOUPEC], row[FILTR_ROW::POPIS],
                                row[FILTR_ROW::PODMINKA], row[FILTR_ROW::HODNOTA1], row[FILTR_ROW::HODNOTA2]});
        });
        return rows;
    }

    void show_rows(const std::vector<BuilderRow>& rows) {
        rows_.clear();
        for (const BuilderRow& row : rows) {
            if (!row.expression.isEmpty() && !column_named(row.description))
                kh.warn("Nenašel " + row.description + " v poli - Sloupec mřížky");
            rows_.append(rows_.blank()
                             .set(FILTR_ROW::SPOJENI, row.joiner)
                             .set(FILTR_ROW::SLOUPEC, row.expression)
                             .set(FILTR_ROW::POPIS, row.description)
                             .set(FILTR_ROW::PODMINKA, row.relation)
                             .set(FILTR_ROW::HODNOTA1, row.value1)
                             .set(FILTR_ROW::HODNOTA2, row.value2));
        }
        // The edit boxes need a current row, even for a filter without conditions.
        if (rows_.is_empty())
            rows_.append(rows_.blank());
        conditions_.requery();
        conditions_.move_to(0);
    }

    QString row_text(const Row& row) const {
        return (row[FILTR_ROW::SPOJENI] + " " + row[FILTR_ROW::POPIS] + " " + row[FILTR_ROW::PODMINKA] + " " +
                row[FILTR_ROW::HODNOTA1])
            .simplified();
    }

    void insert_after() {
        if (!kh.ask("Vložit řádek za: " + row_text(conditions_.row()) + " ?"))
            return;
        // Positions count from 0 and record numbers from 1: after the row at position 0, which is
        // record 1, the new row becomes record 2 and the cursor moves to position 1.
        const int position = conditions_.position();
        rows_.insert(RecordNumber(position + 2), rows_.blank().set(FILTR_ROW::SPOJENI, and_joiner));
        conditions_.requery();
        conditions_.move_to(position + 1);
        changed_ = true;
    }

    void remove_row() {
        // The first row stays, so the cursor keeps a row to stand on and position - 1 below is at
        // least 0.
        if (conditions_.position() <= 0)
            return kh.stop("Nelze smazat první řádek");
        const int position = conditions_.position();
        rows_.erase(RecordNumber(position + 1));
        conditions_.requery();
        conditions_.move_to(position - 1);
        changed_ = true;
    }

    void remove_all() {
        if (!kh.ask("Smazat všechny řádky filtru ?"))
            return;
        rows_.clear();
        rows_.append(rows_.blank());
        conditions_.requery();
        conditions_.move_to(0);
        changed_ = true;
    }

    std::optional<Row> selected() { return saved_rows_.has_row() ? std::optional(saved_rows_.row()) : std::nullopt; }

    void edit_saved() {
        // The row is copied before save(), which rebuilds the list under the cursor.
        const auto chosen = selected();
        if (!chosen || chosen->value(FILTR_SAVED::BEZ).to_bool())
            return;
        if (changed_ && kh.ask("Uložit změny filtru ?"))
            save();
        // Read after the save, so that reopening the filter just saved shows its new conditions.
        const Row stored = table().read(RecordNumber((*chosen)[FILTR_SAVED::RECNO]));
        loaded_ = stored.number();
        name_ = stored[FILTR::NAZ].trimmed();
        show_rows(read_polozka(stored[FILTR::POLOZKA]));
        changed_ = false;
    }

    // Serves both an existing record, whose other fields are kept, and a blank one. POLOZKA is the
    // form that read_polozka turns back into rows; HODNOTA holds what builder_text makes of the
    // same rows.
    Row filled(Row row) const {
        const std::vector<BuilderRow> rows = edited_rows();
        return row.set(FILTR::OZN, request_.mark)
            .set(FILTR::NAZ, name_)
            .set(FILTR::POLOZKA, polozka_text(rows, kh.now()))
            .set(FILTR::HODNOTA, builder_text(rows));
    }

    void save() {
        // A filter that was not stored yet, or whose record was deleted, has no record to update
        // and needs a name first.
        if (loaded_ == 0)
            return save_as();
        Row stored = filled(table().read(loaded_));
        table().update(stored);
        changed_ = false;
        fill_saved();
        kh.notice("Filtr " + name_ + " byl uložen!");
    }

    void save_as() {
        QString proposed;
        // The proposed name strings the conditions together without their joiners: Cena, větší
        // než, 100 and Kód, obsahuje, AB give "Cena větší než 100 Kód obsahuje AB", cut to the 100
        // characters that a name may have.
        for (const BuilderRow& row : edited_rows())
            proposed += row.description + " " + row.relation + " " + row.value1 + " ";
        const auto name = kh.prompts().ask_text({"Název filtru:", "Uložit jako", proposed.simplified().left(100), 100});
        if (!name)
            return;
        name_ = *name;
        // The new record becomes the loaded one, so the next plain save updates it instead of
        // adding another.
        loaded_ = table().append(filled(table().blank())).number();
        changed_ = false;
        fill_saved();
        kh.notice("Filtr " + name_ + " byl uložen!");
    }

    void delete_saved() {
        const auto chosen = selected();
        if (!chosen || chosen->value(FILTR_SAVED::BEZ).to_bool() ||
            !kh.ask("Smazat filtr " + (*chosen)[FILTR_SAVED::NAZ] + " ?"))
            return;
        const RecordNumber number = RecordNumber((*chosen)[FILTR_SAVED::RECNO]);
        table().remove(table().read(number));
        // The conditions stay in the editor, and with loaded_ at 0 the next save stores them as a
        // new filter rather than in the removed record.
        if (loaded_ == number)
            loaded_ = 0;
        fill_saved();
    }

    void finish(const std::vector<BuilderRow>& rows, const QString& name) {
        const BuiltFilter built = build_filter(rows, *request_.table->rows().schema());
        // On an error the builder stays open and result stays unset, so the rows can be corrected.
        if (!built.error.isEmpty())
            return kh.stop(built.error);
        // With both a base and a condition, a row must pass both; with one of them, that one
        // decides; with neither, the predicate is empty and passes every row. The closure copies
        // both, so it does not depend on the form or the request afterwards.
        RowFilter condition = built.condition;
        if (request_.base && condition)
            condition = [base = request_.base, condition](const Row& row) { return base(row) && condition(row); };
        else if (request_.base)
            condition = request_.base;
        result = FiltrResult{condition, name};
        release();
    }

    // Runs the record as stored; unsaved edits in the condition rows play no part. The no-filter
    // entry runs an empty list of rows, which leaves the caller's base in force.
    void run_saved() {
        const auto chosen = selected();
        if (!chosen)
            return;
        if (chosen->value(FILTR_SAVED::BEZ).to_bool()) {
            if (kh.ask("Spustit bez filtru ?"))
                finish({}, (*chosen)[FILTR_SAVED::NAZ]);
            return;
        }
        const Row stored = table().read(RecordNumber((*chosen)[FILTR_SAVED::RECNO]));
        finish(read_polozka(stored[FILTR::POLOZKA]), stored[FILTR::NAZ].trimmed());
    }

    void run_edited() {
        if (changed_) {
            const Answer answer =
                kh.prompts().show({"Uložit změny filtru ?", {}, Icon::Question, Buttons::YesNoCancel});
            if (answer == Answer::Cancel)
                return;
            if (answer == Answer::Yes)
                save();
        }
        finish(edited_rows(), name_);
    }

    const FiltrRequest& request_;
    // Declaration order matters from here on: each cursor is built on the table before it, and
    // relation_box_ is bound to conditions_.
    MemoryRows saved_{FILTR_SAVED::columns};
    Cursor saved_rows_{saved_};
    MemoryRows rows_{FILTR_ROW::columns};
    Cursor conditions_{rows_};
    ComboBox& relation_box_ = choice("Podmínka", {conditions_, FILTR_ROW::PODMINKA},
                                     choices_of({"rovno", "větší než", "menší než", "mezi", "obsahuje", "ANO", "NE"}))
                                  .on_change([this] { changed_ = true; })
                                  .named("podminka");
    int chosen_column_ = 0;
    // Record number of the stored filter being edited, 0 when the rows belong to none.
    RecordNumber loaded_ = 0;
    QString name_;
    bool changed_ = false;
};

bool has_table(Kh& kh) {
    if (kh.session().exists(FILTR::table))
        return true;
    if (!kh.ask("Databáze filtr neexistuje, chcete vytvořit novou ?"))
        return false;
    const QString path = kh.paths().resolve("filtr.DBF");
    create_table(path, Schema::make(FILTR::columns));
    Table& created = kh.table(FILTR::table);
    // fill_saved lists this record for each mark, as the entry for running without a filter.
    created.append(
        created.blank().set(FILTR::OZN, FILTR::no_filter).set(FILTR::NAZ, "Bez filtru").set(FILTR::HODNOTA, ".t."));
    return true;
}

}

std::optional<FiltrResult> filtr(Kh& kh, const FiltrRequest& request) {
    if (!request.table || !has_table(kh))
        return std::nullopt;
    FiltrForm form(kh, request);
    form.run();
    return form.result;
}

}

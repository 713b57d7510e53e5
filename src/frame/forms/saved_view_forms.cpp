/*
 * Lets users manage saved filters and saved views, run a view with a filter over its table, and
 * keep the user alternatives of report layouts. The list forms act on stored rows at once and
 * start an editor by its registered name with the row's ID. An editor reads its row in usefiles(),
 * works on in-memory rows through cursors, and writes them back in save(). The query form keeps
 * its last result so that it can be exported after the result window has closed. Cursor positions
 * count from 0 and record numbers from 1, so code that passes between them adds one.
 */
#include "frame/forms/saved_view_forms.h"

#include <deque>

#include "dictionary/uzivatel.h"
#include "platform/report/forms/designer.h"
#include "platform/report/layout_files.h"
#include "ui/lists.h"
#include "ui/logic/list_export.h"
#include "ui/logic/saved_views.h"
#include "ui/windows/form_register.h"
#include "ui/windows/rows_look.h"

namespace vorn {
namespace {

using namespace designer;

constexpr const char* question_title = "Dotaz ...";
constexpr const char* warning_title = "Upozornění ... ";

/// The texts that tell a filter list from a view list.
struct ListKind {
    const TableDeclaration* table;
    // The name under which the editor form is registered. It has to match a name given in
    // register_saved_view_forms(), as open() starts the editor by this text.
    const char* editor;
    const char* thing;     ///< "filtr"
    const char* things;    ///< "výběry"
    const char* new_name;  ///< "Nový filtr"
    const char* new_ask;   ///< "Zavést nový filtr do tabulky: "
    const char* erase_ask; ///< "Vymazat filtr do tabulky: "
    const char* copy_ask;  ///< "Zavést kopii filtru do tabulky: "
    const char* foreign;   ///< "Nemůžete mazat cizí filtry !"
    const char* column;    ///< "Název filtru"
};

// The list forms keep a reference to this object, not a copy, so it has to outlive them. Namespace
// scope sees to that.
const ListKind filters{&FILTRY::table,
                       "FMFILTR1",
                       "filtr",
                       "filtry",
                       "Nový filtr",
                       "Zavést nový filtr do tabulky: ",
                       "Vymazat filtr do tabulky: ",
                       "Zavést kopii filtru do tabulky: ",
                       "Nemůžete mazat cizí filtry !",
                       "Název filtru"};
const ListKind views{&POHLEDY::table,
                     "FMPOHL1",
                     "výběr",
                     "pohledy",
                     "Nový pohled",
                     "Zavést nový pohled do tabulky: ",
                     "Vymazat výběr pohledu do tabulky: ",
                     "Zavést kopii pohledu do tabulky: ",
                     "Nemůžete mazat cizí výběry !",
                     "Název pohledu"};

/// What the lists show of a row.
namespace LISTED {
// VORN_STRUCTURE turns this list into the field names, such as LISTED::ID, and into
// LISTED::columns, from which the in-memory table is built. The macro is undefined afterwards
// because the next structure defines the same name again.
#define VORN_LIST(F)                                                                                                   \
    F(ID, number, 8)                                                                                                   \
    F(TYP, text, 10)                                                                                                   \
    F(VLASTNIK, text, 20)                                                                                              \
    F(NAZEV, text, 40)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// The user sees the description with the name in brackets, while the value behind it is the bare
// name. That value ends up in table_ and is compared with the TABULKA field.
Choices table_choices() {
    Choices choices;
    for (const ContainerTable& table : container_tables())
        choices.push_back({table.description + " (" + table.name + ")", Value(table.name)});
    return choices;
}

// A table that is not among the container tables is shown under its own name, so the questions
// that use this text still name something.
QString description_of(const QString& table) {
    for (const ContainerTable& known : container_tables())
        if (known.name == table)
            return known.description;
    return table;
}

/// The filters or views of one table that are public or the user's own.
class FmSavedList final : public FrmParent {
public:
    // The order of the steps matters. The tables are made before the look and vyber() use the
    // saved one, and table_ is set before vyber() selects by it. The list of container tables must
    // not be empty, as front() takes its first entry.
    FmSavedList(Station& station, const ListKind& kind) : FrmParent(station), kind_(kind) {
        make_designer_tables(kh);
        looks_.emplace(saved());
        table_ = container_tables().front().name;
        vyber();
        add({
            choice("Tabulka", &table_, table_choices()).on_change([this] { vyber(); }).named("tabulka"),
            grid(rows_, {column("Typ", LISTED::TYP), column("Vlastník", LISTED::VLASTNIK),
                         column(kind.column, LISTED::NAZEV).stretch()})
                .read_only_when([] { return true; })
                .on_pick([this] { open(); })
                .named("seznam"),
            buttons({button("Otevřít", [this] { open(); }).tip(QString("Otevřít ") + kind.thing + "."),
                     button("Nový", [this] { add_new(); }).tip(QString("Nový ") + kind.thing + "."),
                     button("Aktualizovat", [this] { vyber(current_id()); })
                         .tip(QString("Aktualizovat ") + kind.things + "."),
                     button("Odstranit", [this] { erase(); }).tip(QString("Odstranit ") + kind.thing + "."),
                     button("Kopie", [this] { copy(); }).tip(QString("Uložit ") + kind.thing + " jako kopii."),
                     cancel_button("Konec")}),
        });
    }

private:
    Table& saved() { return kh.table(*kind_.table); }

    // Gives 0 for an empty list, which vyber() takes as having no row to return to.
    int current_id() const { return rows_.has_row() ? rows_[LISTED::ID] : 0; }

    // Rebuilds the shown rows from the stored ones for the table in table_. The cursor goes to the
    // row whose ID is stand_on, or to the first row if that is 0 or the ID is no longer listed,
    // for instance after another station removed it.
    void vyber(int stand_on = 0) {
        // The user names are read once into a map, so the rows below need no search of their own.
        // An owner without a user record is shown by number: owner 12 appears as "12".
        std::map<int, QString> users;
        kh.table(UZIVATEL::table).scan([&](const Row& user) {
            users[user[UZIVATEL::JM_CISLO]] = user[UZIVATEL::JM_UZIV].trimmed();
        });
        const int me = kh.user().uz_cislo;
        std::vector<Row> found = saved().rows(
            [&](const Row& row) {
                // A row of type "S" is listed for its owner alone, while a row of another type is
                // listed for everyone. With TYP "S" and VLASTNIK 7, user 7 sees the row and user 8
                // does not.
                return row.value("TABULKA").to_text().trimmed().compare(table_, Qt::CaseInsensitive) == 0 &&
                       (row.value("TYP").to_text() != "S" || row.value("VLASTNIK").to_int() == me);
            },
            {QString("ID")});
        listed_.clear();
        for (const Row& row : found) {
            const int owner = row.value("VLASTNIK").to_int();
            listed_.append(listed_.blank()
                               .set(LISTED::ID, row.value("ID").to_int())
                               .set(LISTED::TYP, row.value("TYP").to_text() == "S" ? "Soukromý" : "Veřejný")
                               .set(LISTED::VLASTNIK, users.contains(owner) ? users[owner] : QString::number(owner))
                               .set(LISTED::NAZEV, row.value("NAZEV").to_text().trimmed()));
        }
        // The cursor has to take in the rebuilt rows before locate() searches them.
        rows_.requery();
        if (!stand_on || !rows_.locate([&](const Row& row) { return row[LISTED::ID] == stand_on; }))
            rows_.move_to(0);
    }

    // The argument plays no part: the list is read again and the cursor stays on the same ID, if
    // that is still listed.
    void aktualizuj(const QString&) override { vyber(current_id()); }

    /// What other stations saved or removed.
    bool look_again() override {
        // The list is rebuilt only when the look reports a change. The result tells the caller
        // whether that happened.
        if (!looks_ || !looks_->changed())
            return false;
        vyber(current_id());
        return true;
    }

    // Reads the full row from storage, because the listed rows carry just four fields. The result
    // is empty if the row has been removed in the meantime, so callers test it first.
    std::optional<Row> stored(int id) { return SavedRows(kh, *kind_.table).find(id); }

    void open() {
        if (rows_.has_row())
            frm_reg(kh, kind_.editor, rows_[LISTED::NAZEV], rows_[LISTED::ID]);
    }

    void add_new() {
        if (!kh.ask(kind_.new_ask + description_of(table_), false, question_title))
            return;
        // The value that add() returns becomes stand_on, which puts the cursor on the new row
        // after the list is rebuilt.
        vyber(SavedRows(kh, *kind_.table).add(table_, kind_.new_name));
    }

    // Another user's public row can be listed but not erased. Ownership is checked on the freshly
    // read row and before the question, so the user is not asked about something that would then
    // be refused.
    void erase() {
        const auto row = stored(current_id());
        if (!row)
            return;
        if (row->value("VLASTNIK").to_int() != kh.user().uz_cislo)
            return kh.stop(kind_.foreign, warning_title);
        if (!kh.ask(kind_.erase_ask + description_of(table_), false, question_title))
            return;
        // vyber() without an ID goes to the first row, so the old position is kept here and
        // restored below. Erasing position 2 of three rows leaves two, and min(2, 1) puts the
        // cursor on the new last row. Erasing position 1 leaves it on the row that followed.
        const int position = rows_.position();
        SavedRows(kh, *kind_.table).remove(*row);
        vyber();
        rows_.move_to(std::min(position, rows_.size() - 1));
    }

    // There is no test of the owner here, unlike in erase(), so a public filter or view of another
    // user can be copied.
    void copy() {
        const auto row = stored(current_id());
        if (!row || !kh.ask(kind_.copy_ask + description_of(table_), false, question_title))
            return;
        vyber(SavedRows(kh, *kind_.table).copy(*row));
    }

    const ListKind& kind_;
    // Optional because it can be made only in the constructor body, once the tables exist. While
    // it is empty, look_again() reports no change.
    std::optional<RowsLook> looks_;
    QString table_;
    // Has to be declared before rows_, which is built over it, as members are initialised in the
    // order of declaration. The other pairs of rows and cursor in these forms follow the same
    // rule.
    MemoryRows listed_{LISTED::columns};
    Cursor rows_{listed_};
};

/// The fields that a filter or view may use, shown in a grid.
namespace FIELDS {
#define VORN_LIST(F)                                                                                                   \
    F(POLE, text, 40)                                                                                                  \
    F(TYP, text, 1)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A condition of the filter editor.
namespace CONDITION {
// RELNUM holds the number of the relation, counted from 1, and RELACE the text shown for it, so
// the two have to change together. TYP is empty for a field that the table does not offer. NAHORU
// and DOLU hold just the signs that the user double-clicks to move the row.
#define VORN_LIST(F)                                                                                                   \
    F(SPOJKA, text, 3)                                                                                                 \
    F(LEVA, text, 1)                                                                                                   \
    F(POLE, text, 40)                                                                                                  \
    F(TYP, text, 1)                                                                                                    \
    F(RELNUM, number, 1)                                                                                               \
    F(RELACE, text, 12)                                                                                                \
    F(HODNOTA1, text, 30)                                                                                              \
    F(HODNOTA2, text, 30)                                                                                              \
    F(PRAVA, text, 1)                                                                                                  \
    F(NAHORU, text, 1)                                                                                                 \
    F(DOLU, text, 1)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// The value of a FieldType is itself a character code, so the cast gives the letter directly.
// type_of_letter() turns it back.
QString type_letter(FieldType type) {
    return QString(QChar(char(type)));
}

// An empty letter stands for a field of unknown type and is treated as text. append() makes the
// same choice when it picks the relation, so both work with the same list of relations.
FieldType type_of_letter(const QString& letter) {
    return letter.isEmpty() ? FieldType::Text : FieldType(letter.front().toLatin1());
}

// Appends without clearing the rows first, so it is meant for a list that is still empty, as in
// both usefiles() methods.
void fill_fields(MemoryRows& rows, const std::vector<AvailableField>& fields) {
    for (const AvailableField& field : fields)
        rows.append(rows.blank().set(FIELDS::POLE, field.name).set(FIELDS::TYP, type_letter(field.type)));
}

/// The editor of one saved filter: its conditions over the fields that its table offers.
class FmFiltr1 final : public FrmParent {
public:
    // Only the controls are built here, and the ID is remembered. The row and its conditions are
    // read in usefiles().
    FmFiltr1(Station& station, const FormArguments& arguments) : FrmParent(station), id_(arguments.par1.to_int()) {
        add({
            row({text("Popis:", &name_).length(40).named("nazev"),
                 choice({}, &private_, choices_of({"Soukromý", "Veřejný"})).named("typ")}),
            beside({
                stack({label("Položky k výběru:"),
                       grid(available_rows_, {column("Položka", FIELDS::POLE).width(20), column("Typ", FIELDS::TYP)})
                           .read_only_when([] { return true; })
                           .on_pick([this] { add_condition(); })
                           .named("polozky")}),
                grid(conditions_,
                     {column(choice("Podm.", CONDITION::SPOJKA, choices_of({"AND", "OR"})).read_only_when([this] {
                          // The joiner of the first condition cannot be edited, because renumber()
                          // empties it in that place anyway.
                          return conditions_.position() == 0;
                      })),
                      column(choice("(", CONDITION::LEVA, choices_of({"", "("}))),
                      column("Název položky", CONDITION::POLE).width(18).stretch(), column("Typ", CONDITION::TYP),
                      column("Relace", CONDITION::RELACE).on_double_click([this] { choose_relation(); }),
                      column(text("Hodnota1", CONDITION::HODNOTA1)).width(12),
                      column(text("Hodnota2", CONDITION::HODNOTA2)).width(12),
                      column(choice(")", CONDITION::PRAVA, choices_of({"", ")"}))),
                      column("«", CONDITION::NAHORU).on_double_click([this] { move(-1); }),
                      column("»", CONDITION::DOLU).on_double_click([this] { move(1); })})
                    .fixed_columns()
                    .named("podminky")
                    .grow(),
            }),
            buttons({button("Přidat", [this] { add_condition(); }).tip("Přidat položku."),
                     button("Odstranit", [this] { remove_condition(); }).tip("Odstranit položku."),
                     button("Uložit", [this] { save(); }).tip("Uložit výběr.").icon(icons::save),
                     cancel_button("Konec")}),
        });
    }

private:
    // Returns false if the filter no longer exists or its table offers no fields, since there
    // would be nothing to edit. The fields are loaded before the conditions, because append()
    // looks up the type of each condition's field among them.
    bool usefiles() override {
        const auto found = kh.table(FILTRY::table).first([&](const Row& row) { return row[FILTRY::ID] == id_; });
        if (!found || (fields_ = available_fields(found->value(FILTRY::TABULKA).to_text())).empty())
            return false;
        row_ = *found;
        name_ = row_[FILTRY::NAZEV].trimmed();
        // private_ is the number of the chosen entry, counted from 1, and not a flag: 1 is private
        // and 2 is public. A type other than "S" is shown as public, and save() compares with 2.
        private_ = row_[FILTRY::TYP] == "S" ? 1 : 2;
        fill_fields(available_, fields_);
        available_rows_.requery();
        for (const ViewCondition& condition : read_filter(row_[FILTRY::FILTR]))
            append(condition);
        renumber();
        return true;
    }

    // Ignores letter case. The result is empty when the table does not offer the field, which lets
    // append() keep such a condition with a blank type.
    std::optional<FieldType> type_of(const QString& field) const {
        for (const AvailableField& known : fields_)
            if (known.name.compare(field, Qt::CaseInsensitive) == 0)
                return known.type;
        return std::nullopt;
    }

    // Adds one condition as the last row. The joiner is taken as it comes, so callers run
    // renumber() afterwards to set it right for the row's place and to refresh the cursor.
    void append(const ViewCondition& condition) {
        const auto type = type_of(condition.field);
        const FieldType shown = type.value_or(FieldType::Text);
        // The stored relation is checked against the type of the field before its text is looked
        // up. Relations count from 1 and the list of texts from 0, so relation 1 takes the text at
        // index 0. value() gives an empty text for an index outside the list.
        const int relation = checked_relation(condition.relation, shown);
        rows_.append(rows_.blank()
                         .set(CONDITION::SPOJKA, condition.joiner)
                         .set(CONDITION::LEVA, condition.open)
                         .set(CONDITION::POLE, condition.field)
                         .set(CONDITION::TYP, type ? type_letter(*type) : QString())
                         .set(CONDITION::RELNUM, relation)
                         .set(CONDITION::RELACE, relation_texts(shown).value(relation - 1))
                         .set(CONDITION::HODNOTA1, condition.value1)
                         .set(CONDITION::HODNOTA2, condition.value2)
                         .set(CONDITION::PRAVA, condition.close)
                         .set(CONDITION::NAHORU, "«")
                         .set(CONDITION::DOLU, "»"));
    }

    /// The first condition has no joiner; one that left the first place joins by "AND".
    void renumber() {
        // An existing "OR" is kept outside the first row, and only a blank joiner becomes "AND".
        // If the second condition moves to the front, its joiner is emptied, and the former first
        // one, which had none, gets "AND".
        for (Row& row : rows_.rows()) {
            if (row.number() == 1)
                row.set(CONDITION::SPOJKA, QString());
            else if (row[CONDITION::SPOJKA].trimmed().isEmpty())
                row.set(CONDITION::SPOJKA, "AND");
            rows_.update(row);
        }
        conditions_.requery();
    }

    void add_condition() {
        if (!available_rows_.has_row())
            return;
        // The values stand in the order joiner, opening bracket, field, relation, first value,
        // second value, closing bracket. A new condition starts with relation 1 and with the rest
        // blank, and renumber() supplies its joiner.
        append({{}, {}, available_rows_[FIELDS::POLE], 1, {}, {}, {}});
        renumber();
        conditions_.move_to(conditions_.size() - 1);
    }

    void remove_condition() {
        if (!conditions_.has_row())
            return;
        // If the first condition is erased, the next one takes its place with a joiner still set,
        // which the following renumber() empties.
        rows_.erase(conditions_.row().number());
        renumber();
    }

    // Swaps the contents of the current row and its neighbour, while the records keep their
    // places. A direction of -1 moves the condition up and 1 moves it down. At either end of the
    // list nothing happens.
    void move(int direction) {
        const int position = conditions_.position();
        const int other = position + direction;
        if (position < 0 || other < 0 || other >= conditions_.size())
            return;
        // Positions count from 0 and records from 1. Moving position 2 up gives other = 1, so
        // records 3 and 2 are swapped. This relies on the cursor showing the records in their
        // stored order.
        Row first = rows_.read(RecordNumber(position + 1));
        Row second = rows_.read(RecordNumber(other + 1));
        // A copy is needed because first is overwritten by second in the next step, and second
        // still has to receive the old contents.
        const Row kept = first;
        rows_.update(first.copy_from(second));
        rows_.update(second.copy_from(kept));
        renumber();
        // The cursor follows the moved condition, so repeated moves carry the same one further.
        conditions_.move_to(other);
    }

    void choose_relation() {
        const FieldType type = type_of_letter(conditions_[CONDITION::TYP]);
        const QStringList texts = relation_texts(type);
        // The prompt counts from 0 and RELNUM from 1. With RELNUM 3 the entry at index 2 is
        // offered as the current one, and choosing index 0 stores 1. Without a choice both fields
        // stay as they were.
        if (const auto chosen = kh.prompts().choose("Relace", texts, conditions_[CONDITION::RELNUM] - 1)) {
            conditions_.set(CONDITION::RELNUM, *chosen + 1);
            conditions_.set(CONDITION::RELACE, texts[*chosen]);
        }
    }

    // Collects the conditions in row order. Brackets, joiner and field name are trimmed, but the
    // two values are passed on as they stand, with any spaces they contain.
    void save() {
        std::vector<ViewCondition> conditions;
        rows_.scan([&](const Row& row) {
            conditions.push_back({row[CONDITION::SPOJKA].trimmed(), row[CONDITION::LEVA].trimmed(),
                                  row[CONDITION::POLE].trimmed(), row[CONDITION::RELNUM], row[CONDITION::HODNOTA1],
                                  row[CONDITION::HODNOTA2], row[CONDITION::PRAVA].trimmed()});
        });
        // When save_filter() reports a fault, the cursor goes to the condition concerned and the
        // form stays open for correction. release() is reached only after a save without a fault.
        if (const auto fault = save_filter(kh, id_, conditions, name_, private_ == 2)) {
            conditions_.move_to(fault->row);
            return kh.stop(fault->text, warning_title);
        }
        release();
    }

    int id_;
    Row row_;
    std::vector<AvailableField> fields_;
    QString name_;
    int private_ = 1;
    MemoryRows available_{FIELDS::columns};
    Cursor available_rows_{available_};
    MemoryRows rows_{CONDITION::columns};
    Cursor conditions_{rows_};
};

/// The editor of one saved view: the fields it selects and those it sorts by.
class FmPohl1 final : public FrmParent {
public:
    FmPohl1(Station& station, const FormArguments& arguments) : FrmParent(station), id_(arguments.par1.to_int()) {
        // Holds what the three field lists have in common. It returns the grid by reference so
        // that each list can chain its own pick and key actions to it.
        const auto list = [](Cursor& rows, const char* name) -> KhGrid& {
            return grid(rows, {column("Položka", FIELDS::POLE).stretch()})
                .read_only_when([] { return true; })
                .fixed_columns()
                .named(name);
        };
        add({
            row({text("Popis", &name_).length(40).named("nazev"),
                 choice({}, &private_, choices_of({"Soukromý", "Veřejný"})).named("typ")}),
            beside({
                stack({label("Položky k výběru:"), list(available_rows_, "polozky").on_pick([this] { select(); })}),
                stack({label("Vybrané položky:"),
                       list(selected_rows_, "vybrane")
                           .on_pick([this] { sort_by(); })
                           .on_key("Ctrl+Up", [this] { shift(selected_, selected_rows_, -1); })
                           .on_key("Ctrl+Down", [this] { shift(selected_, selected_rows_, 1); }),
                       buttons({button("Přidat", [this] { select(); }).tip("Přidat položku."),
                                button("Odstranit", [this] { unselect(); }).tip("Odstranit položku.")})}),
                stack({label("Třídit podle:"),
                       list(sorted_rows_, "tridit")
                           .on_key("Ctrl+Up", [this] { shift(sorted_, sorted_rows_, -1); })
                           .on_key("Ctrl+Down", [this] { shift(sorted_, sorted_rows_, 1); }),
                       buttons({button("Přidat", [this] { sort_by(); }).tip("Přidat položku.").named("pridat_trideni"),
                                button("Odstranit", [this] { unsort(); })
                                    .tip("Odstranit položku.")
                                    .named("odstranit_trideni")})}),
            }),
            row({hint("ctrl+šipky - změna pořadí"),
                 options({}, &summing_, choices_of({"Třídit", "Součtovat"})).across()}),
            buttons(
                {button("Uložit", [this] { save(); }).tip("Uložit výběr.").icon(icons::save), cancel_button("Konec")}),
        });
    }

private:
    // Refuses to open when the view is gone or its table offers no fields. Both stored field lists
    // are read against the fields of the table, so these have to be loaded first.
    bool usefiles() override {
        const auto found = kh.table(POHLEDY::table).first([&](const Row& row) { return row[POHLEDY::ID] == id_; });
        if (!found || (fields_ = available_fields(found->value(POHLEDY::TABULKA).to_text())).empty())
            return false;
        row_ = *found;
        name_ = row_[POHLEDY::NAZEV].trimmed();
        private_ = row_[POHLEDY::TYP] == "S" ? 1 : 2;
        fill_fields(available_, fields_);
        for (const QString& field : view_fields(row_[POHLEDY::VYBER], fields_))
            selected_.append(selected_.blank().set(FIELDS::POLE, field));
        for (const QString& field : view_fields(row_[POHLEDY::TRIDIT], fields_))
            sorted_.append(sorted_.blank().set(FIELDS::POLE, field));
        return true;
    }

    // Searches and moves in one step: if the field is found, the cursor is left on it. The
    // comparison is exact, including letter case.
    static bool move_to(Cursor& rows, const QString& field) {
        return rows.locate([&](const Row& row) { return row[FIELDS::POLE] == field; });
    }

    // Keeps a field from appearing twice in a list and limits the list to 50 fields. With 49
    // fields one more is accepted, and the next is refused without a message.
    void add_to(MemoryRows& list, Cursor& rows, const QString& field) {
        constexpr int most = 50;
        // The search comes first, so a field that is already listed gets the cursor even when the
        // list is full.
        if (move_to(rows, field) || list.count() >= most)
            return;
        list.append(list.blank().set(FIELDS::POLE, field));
        rows.requery();
        move_to(rows, field);
    }

    void select() {
        if (available_rows_.has_row())
            add_to(selected_, selected_rows_, available_rows_[FIELDS::POLE]);
    }

    // A field that the view sorts by must stay selected, so it has to leave the sort list first.
    // sort_by() keeps the same rule from the other side by taking its field from the selected
    // list. On refusal the search has already put the sort list's cursor on the field in question.
    void unselect() {
        if (!selected_rows_.has_row())
            return;
        if (move_to(sorted_rows_, selected_rows_[FIELDS::POLE]))
            return kh.stop("Nelze vyřadit třídící znak", warning_title);
        selected_rows_.remove();
    }

    void sort_by() {
        if (selected_rows_.has_row())
            add_to(sorted_, sorted_rows_, selected_rows_[FIELDS::POLE]);
    }

    void unsort() {
        if (sorted_rows_.has_row())
            sorted_rows_.remove();
    }

    // Swaps a field with its neighbour and serves both the selected and the sort list. For A, B, C
    // at position 1 with direction 1 the result is A, C, B with the cursor at position 2. Only
    // POLE is exchanged, as it is the one field filled in these lists.
    void shift(MemoryRows& list, Cursor& rows, int direction) {
        const int position = rows.position();
        const int other = position + direction;
        if (position < 0 || other < 0 || other >= rows.size())
            return;
        Row first = rows.at(position);
        Row second = rows.at(other);
        // The name is kept apart because the next line overwrites it in first before second can
        // take it.
        const QString kept = first[FIELDS::POLE];
        list.update(first.set(FIELDS::POLE, second[FIELDS::POLE]));
        list.update(second.set(FIELDS::POLE, kept));
        rows.requery();
        rows.move_to(other);
    }

    // Returns the names in record order, so the order arranged with shift() is the order that gets
    // saved.
    static QStringList fields_of(const MemoryRows& list) {
        QStringList fields;
        list.scan([&](const Row& row) { fields << row[FIELDS::POLE]; });
        return fields;
    }

    // save_view() is not asked for a fault, unlike save_filter() in the filter editor, so the form
    // is released straight afterwards.
    void save() {
        save_view(kh, id_, fields_of(selected_), fields_of(sorted_), name_, private_ == 2);
        release();
    }

    int id_;
    Row row_;
    std::vector<AvailableField> fields_;
    QString name_;
    int private_ = 1;
    int summing_ = 1;
    MemoryRows available_{FIELDS::columns};
    Cursor available_rows_{available_};
    MemoryRows selected_{FIELDS::columns};
    Cursor selected_rows_{selected_};
    MemoryRows sorted_{FIELDS::columns};
    Cursor sorted_rows_{sorted_};
};

/// The standard layouts with their users' alternatives, which the print dialog offers.
class FmReporty final : public FrmParent {
public:
    // Edits in the grid, added rows and delete marks stay in list_ until the save button is
    // pressed. The buttons for editing a layout and for copying the standard one work on layout
    // files at once, independent of that save.
    explicit FmReporty(Station& station) : FrmParent(station) {
        using namespace REPORT_LIST;
        add({
            grid(rows_,
                 {column("Sestava", REPORT), column("Popis systému", POPIS).stretch(),
                  column(text("Uživ.sestava", UREPORT).length(10).on_leave([this] { return plain_name(); })),
                  column(text("Popis uživatele", UPOPIS)), column("Poř.", PORADI, "99"), column("Smazat", SMAZAT),
                  column(check_box("Hl.", UHLAVNI).on_change([this] { make_main(); }))})
                .named("seznam"),
            beside({memo("Informace systému:", {rows_, INFO}).read_only().named("info"),
                    memo("Informace o změnách:", {rows_, UINFO}).named("uinfo")}),
            buttons({button("Oprava", [this] { edit(); }).tip("Oprava sestavy"),
                     button("Uložit jako", [this] { copy_standard(); }).tip("Uložit standardní sestavu jako..."),
                     button("Další", [this] { another(); }).tip("Další sestava"),
                     button("Smazat", [this] { toggle_delete(); }).tip("Smazat / zrušit smazání"),
                     button("Uložit",
                            [this] {
                                save_report_list(kh, list_);
                                release();
                            })
                         .tip("Uložení změn"),
                     cancel_button("Konec")}),
        });
    }

private:
    // The tables have to be made before they are opened, and both have to open before the list can
    // be read. If either does not, the result is false.
    bool usefiles() override {
        make_designer_tables(kh);
        if (!kh.use(REPORTY::table) || !kh.use(UREPORTY::table))
            return false;
        list_ = read_report_list(kh);
        rows_.requery();
        rows_.move_to(0);
        return true;
    }

    // The typed name is trimmed and put in upper case before the check, so "abc" becomes "ABC"
    // without a message. The user is told only when plain_layout_name() changed something. The
    // result is true in both cases, so the corrected name is accepted.
    bool plain_name() {
        const QString typed = rows_[REPORT_LIST::UREPORT].trimmed().toUpper();
        const QString plain = plain_layout_name(typed);
        rows_.set(REPORT_LIST::UREPORT, plain);
        if (plain != typed)
            kh.stop("Nepovolené znaky byly odstraněny !", "Upozornění ...");
        return true;
    }

    // Makes the current row the main one among the rows of the same report by clearing the mark in
    // the others. Rows of other reports are left alone.
    void make_main() {
        const QString report = rows_[REPORT_LIST::REPORT].trimmed();
        const int current = rows_.position();
        for (Row& row : list_.rows())
            if (row[REPORT_LIST::REPORT].trimmed().compare(report, Qt::CaseInsensitive) == 0)
                list_.update(row.set(REPORT_LIST::UHLAVNI, int(row.number()) == current + 1));
        rows_.requery();
    }

    QString user_copy() const { return rows_[REPORT_LIST::UREPORT].trimmed(); }

    // An empty name is refused first, since it would give a file name made of the extension alone.
    // The file has to exist already, for example from copy_standard().
    void edit() {
        if (user_copy().isEmpty())
            return kh.warn("Jméno uživatelské sestavy je prázdné !", "Upozornění ... ");
        const QString path = kh.paths().resolve(kh.folders().ccfrep, user_copy() + ".FRX");
        if (!QFile::exists(path))
            return kh.warn("Sestava " + kh.paths().shown_file(path) + " nebyl nalezen na zadané cestě !",
                           "Upozornění ... ");
        reports::Designer(path, kh.prompts(), this).exec();
    }

    // The path is worked out for the closing message alone, as the copying itself goes by the two
    // names. A false result from copy_standard_layout() is reported to the user as a file that
    // already exists.
    void copy_standard() {
        if (user_copy().isEmpty())
            return kh.stop("Zadejte název uživatelské sestavy.", "Upozornění ...");
        const QString path = kh.paths().resolve(kh.folders().ccfrep, user_copy() + ".FRX");
        if (!copy_standard_layout(kh, rows_[REPORT_LIST::REPORT], user_copy()))
            return kh.stop("Soubor již existuje.", "Upozornění ...");
        kh.inform("Byla vytvořena sestava " + kh.paths().shown_file(path), "Upozornění ...");
    }

    // Adds a further user alternative for the current report. Its order number is one above the
    // highest in use for that report, so 1 and 2 are followed by 3.
    void another() {
        const QString report = rows_[REPORT_LIST::REPORT].trimmed();
        int highest = 0;
        list_.scan([&](const Row& row) {
            if (row[REPORT_LIST::REPORT].trimmed() == report)
                highest = std::max(highest, row[REPORT_LIST::PORADI]);
        });
        // Starting from the current row carries over what belongs to the report itself, such as
        // its name and system description. The user's layout name, description and notes are then
        // emptied.
        Row added = rows_.row();
        added.set(REPORT_LIST::UREPORT, QString())
            .set(REPORT_LIST::UPOPIS, QString())
            .set(REPORT_LIST::UINFO, QString())
            .set(REPORT_LIST::PORADI, highest + 1);
        // The current row is record position + 1, so position + 2 places the new one directly
        // behind it. At position 4 the current record is 5 and the new one becomes 6.
        list_.insert(RecordNumber(rows_.position() + 2), list_.blank().copy_from(added));
        rows_.requery();
    }

    // Flips a mark in the list and removes nothing by itself, so a second press takes the mark
    // back.
    void toggle_delete() {
        if (rows_.has_row())
            rows_.set(REPORT_LIST::SMAZAT, !rows_[REPORT_LIST::SMAZAT]);
    }

    MemoryRows list_{REPORT_LIST::columns};
    Cursor rows_{list_};
};

/// The rows that a query found, with their export.
void show_result(Kh& kh, QueryRun& run) {
    // Holds the bytes behind the pointers that AnyField receives, and lives until the function
    // ends, after the window has closed. Adding to the end of a deque leaves the earlier elements
    // where they are, so the pointers stay valid.
    std::deque<QByteArray> names;
    GridColumns columns;
    for (const Column& column : run.rows.schema()->columns()) {
        const QByteArray& name = names.emplace_back(column.name.toLatin1());
        // The namespace is written out because the loop variable named column hides the function
        // of that name.
        columns.push_back(
            vorn::column(column.name, AnyField(name.constData(), column.type, column.width, column.decimals)));
    }
    // The cursor works on the caller's rows, so run has to stay alive while the window is open.
    // FmZprPohl sees to that by keeping it in last_.
    Cursor rows(run.rows);
    rows.move_to(0);
    FrmModal window(kh, "xdata", "Vybraná data");
    KhGrid& shown = grid(rows, std::move(columns)).read_only_when([] { return true; }).named("xdata");
    window.add({shown, buttons({button("Export seznamu", [&shown] { shown.export_rows(); }), ok_button("Zavřít")})});
    window.run();
}

/// Picks a saved view and a saved filter of its table, and shows the rows they give.
class FmZprPohl final : public FrmParent {
public:
    // fill_views() comes before add(), because the view box takes its choices when it is built.
    // vyber_tab() then fills the filter box for the view that was chosen first.
    explicit FmZprPohl(Station& station) : FrmParent(station) {
        make_designer_tables(kh);
        fill_views();
        add({
            choice("Pohled", &view_, view_choices_).on_change([this] { vyber_tab(); }).named("pohled"),
            filter_box_,
            buttons({button("Provést výběr", [this] { run(); }).named("provest"),
                     button("Export seznamu", [this] { export_result(); }).named("export"), cancel_button("Konec")}),
        });
        vyber_tab();
    }

private:
    void fill_views() {
        const int me = kh.user().uz_cislo;
        std::vector<std::pair<QString, int>> listed;
        kh.table(POHLEDY::table).scan([&](const Row& row) {
            if (row[POHLEDY::TYP] == "V" || row[POHLEDY::VLASTNIK] == me)
                listed.push_back(
                    {row[POHLEDY::NAZEV].trimmed() + " - " + row[POHLEDY::TABULKA].trimmed(), row[POHLEDY::ID]});
        });
        // The pairs are ordered by text, and by ID where two texts are equal.
        std::ranges::sort(listed);
        // An empty list gets one entry with ID 0, so front() below has something to take and the
        // box shows why there is no choice. run() recognises the 0 and stops.
        if (listed.empty())
            listed.push_back({"Není zadán pohled", 0});
        for (const auto& [text, id] : listed)
            view_choices_.push_back({text, Value(id)});
        view_ = listed.front().second;
    }

    // Reads the view afresh at each call, so one that was removed after the list was filled gives
    // an empty result.
    std::optional<Row> view_row() {
        return kh.table(POHLEDY::table).first([&](const Row& row) { return row[POHLEDY::ID] == view_; });
    }

    // Offers the filters of the chosen view's table that are public or belong to the user. It has
    // to run after each change of view, because a filter applies to one table.
    void vyber_tab() {
        const auto view = view_row();
        const QString table = view ? (*view)[POHLEDY::TABULKA].trimmed() : QString();
        const int me = kh.user().uz_cislo;
        std::vector<std::pair<QString, int>> listed;
        kh.table(FILTRY::table).scan([&](const Row& row) {
            if (row[FILTRY::TABULKA].trimmed().compare(table, Qt::CaseInsensitive) == 0 &&
                (row[FILTRY::TYP] == "V" || row[FILTRY::VLASTNIK] == me))
                listed.push_back({row[FILTRY::NAZEV].trimmed(), row[FILTRY::ID]});
        });
        std::ranges::sort(listed);
        if (listed.empty())
            listed.push_back({"Není zadán filtr", 0});
        Choices choices;
        for (const auto& [text, id] : listed)
            choices.push_back({text, Value(id)});
        filter_box_.set_choices(choices);
        // Setting the first entry of the new list prevents a filter of the previous table from
        // staying chosen. The value is 0 if the table has no filter.
        filter_ = listed.front().second;
    }

    void run() {
        const auto view = view_row();
        // Two cases end here: ID 0 from the placeholder entry, and a view that no longer exists.
        if (view_ == 0 || !view)
            return kh.stop("Zadejte pohled do tabulky !", "Upozornění ...");
        // Without a filter the whole table would be shown, so the user has to confirm that first.
        if (filter_ == 0 &&
            !kh.ask("Není zadán filtr do tabulky ! Přejete si zobrazit všechny položky ?", false, "Dotaz ... "))
            return;
        const auto filter = kh.table(FILTRY::table).first([&](const Row& row) { return row[FILTRY::ID] == filter_; });
        // The callback is asked for filter values that are to be filled in at run time. A prompt
        // closed without an answer supplies an empty text.
        std::optional<QueryRun> found = run_query(kh, *view, filter, [this](const QString& prompt) {
            return kh.prompts().ask_text({prompt, "Doplnění hodnoty filtru:"}).value_or(QString());
        });
        // If the query gives no result object, the method ends without a message and last_ keeps
        // the earlier result.
        if (!found)
            return;
        if (found->rows.is_empty()) {
            // Clearing the earlier result makes export_result() refuse, so rows from a previous
            // query are not exported after one that found nothing.
            last_.reset();
            return kh.inform("Zadaným podmínkám nevyhovují žádná data.", "Upozornění ...");
        }
        // The result is moved into the member before it is shown, because the window works on its
        // rows and the export needs them later.
        last_ = std::move(*found);
        show_result(kh, *last_);
    }

    void export_result() {
        if (!last_ || last_->rows.is_empty())
            return kh.stop("Nejprve proveďte výběr.", "Upozornění ...");
        std::vector<ExportColumn> columns;
        for (const Column& column : last_->rows.schema()->columns())
            columns.push_back({column.name, RowValue(column)});
        export_list(kh, {"Výběr dat podle pohledu", last_->rows, {}, columns});
    }

    // The rows of the last run that found any. Choosing another view or filter does not touch it,
    // so the export follows the last run and not the current choice.
    std::optional<QueryRun> last_;

    Choices view_choices_;
    int view_ = 0;
    int filter_ = 0;
    // Kept as a reference because vyber_tab() replaces the choices of this box after the form has
    // been built.
    ComboBox& filter_box_ = choice("Filtr", &filter_).named("filtr");
};

}

void register_saved_view_forms(FormRegister& forms) {
    // Both lists use the same class and differ in the ListKind given to it. The constructor
    // therefore needs more than the station, which is why a function is registered here and not
    // just the type.
    forms.add("FMFILTRY",
              [](Station& station, const FormArguments&) { return std::make_unique<FmSavedList>(station, filters); });
    forms.add("FMPOHLEDY",
              [](Station& station, const FormArguments&) { return std::make_unique<FmSavedList>(station, views); });
    // This name and the next one are those that the two ListKind objects hold as their editors, so
    // a change here has to be made there as well.
    forms.add<FmFiltr1>("FMFILTR1");
    forms.add<FmPohl1>("FMPOHL1");
    forms.add<FmZprPohl>("FMZPR_POHL");
    forms.add<FmReporty>("FMREPORTY");
}

}

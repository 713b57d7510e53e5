/*
 * Runs saved views over the firm's tables and keeps the records of the designer: views, filters
 * and the list of reports. run_query reads the stored texts, finds which relations they need,
 * joins and tests the rows, sorts them and cuts them down to the shown fields. Fields travel as
 * "TABLE.FIELD" text and are looked up among available_fields regardless of case. SavedRows
 * supplies ids and owners for views and filters, and make_designer_tables creates the tables that
 * the rest work on.
 */
#include "ui/logic/saved_views.h"

#include "dictionary/soubory.h"
#include "frame/kh.h"
#include "platform/report/layout_files.h"
#include "ui/logic/filter_builder.h"

#include <QRegularExpression>

#include <set>

namespace vorn {
namespace {

// Keyed by table alias; container_tables shows the alias itself for a table that has no entry.
const std::map<QString, QString>& descriptions() {
    static const std::map<QString, QString> known{
        {"AFM", "Adresář firem"},
        {"ANUCTY", "Analytické účty"},
        {"CCENIK", "Ceník"},
        {"DRUFAKT", "Druhy faktur"},
        {"FAKTURY", "Faktury"},
        {"HLAKNIF", "Deník"},
        {"IDOKLADY", "Ostatní doklady"},
        {"KNIHA", "Řádky ostatních dokladů"},
        {"MENY", "Měny"},
        {"OPISY", "Vydané doklady"},
        {"PLATBY", "Pohyby v bance"},
        {"POKL", "Pokladny"},
        {"POKLADNA", "Pokladní doklady"},
        {"STR", "Střediska"},
        {"SYUCTY", "Syntetické účty"},
        {"UCTYB", "Bankovní účty"},
        {"UZAKAZ", "Zakázky"},
    };
    return known;
}

// Null for an unknown table and for one kept outside the firm's folder, which confines views to
// the firm's own data.
const TableDeclaration* declared(const QString& table) {
    const TableDeclaration* found = find_declaration(table.trimmed());
    return found && found->place == firm_folder ? found : nullptr;
}

QString table_part(const QString& field) {
    return field.section('.', 0, 0).trimmed();
}

// Everything after the first dot; a name without a dot gives an empty field.
QString field_part(const QString& field) {
    return field.section('.', 1).trimmed();
}

/// A row of the source: the view table's row and the rows of the related tables that it is joined with.
using Joined = std::map<QString, Row>;

// The tables are keyed in upper case, hence the conversion. A table that is not part of the join
// gives an empty value.
Value value_of(const Joined& row, const QString& field) {
    const auto found = row.find(table_part(field).toUpper());
    return found == row.end() ? Value() : found->second.value(field_part(field));
}

using Test = std::function<bool(const Joined&)>;

/// One condition; nothing for one that restricts nothing.
Test condition_of(const ViewCondition& condition, FieldType type, const QString& value1, const QString& value2) {
    // Copied because the returned test outlives the condition it was made from.
    const QString field = condition.field;
    const int relation = checked_relation(condition.relation, type);
    // Relation 1 is "PRAVDA" and 2 is "NEPRAVDA", as relation_texts lists them; the typed values
    // play no part.
    if (type == FieldType::Logical)
        return [field, wanted = relation == 1](const Joined& row) { return value_of(row, field).to_bool() == wanted; };
    if (type == FieldType::Text || type == FieldType::Memo) {
        // Both sides are trimmed and upper-cased, so "Praha " equals "PRAHA". Less and greater go
        // by character code, not by Czech alphabetical order: "Č" comes after "Z".
        const QString wanted = value1.trimmed().toUpper();
        return [field, relation, wanted](const Joined& row) {
            const QString value = value_of(row, field).to_text().trimmed().toUpper();
            switch (relation) {
            case 2:
                return value != wanted;
            case 3:
                return value < wanted;
            case 4:
                return value <= wanted;
            case 5:
                return value >= wanted;
            case 6:
                return value > wanted;
            case 7:
                // An empty wanted text is contained in every value, so such a condition lets all
                // rows through.
                return value.contains(wanted);
            default:
                return value == wanted;
            }
        };
    }
    // A type that cannot be compared yields no test, which Terms takes as passed.
    if (!is_number_type(type))
        return {};
    // The typed texts are converted once here rather than for each row.
    const auto low = typed_value(value1, type);
    const auto high = typed_value(value2, type);
    // The second value matters for relation 7 alone; elsewhere it may be empty or unreadable.
    if (!low || (relation == 7 && !high))
        return [](const Joined&) { return false; }; // what is not a number or a date matches nothing
    return [field, relation, type, low = *low, high = high.value_or(Value())](const Joined& row) {
        const Value value = compared_value(value_of(row, field), type);
        switch (relation) {
        case 2:
            return value != low;
        case 3:
            return value < low;
        case 4:
            return value <= low;
        case 5:
            return value >= low;
        case 6:
            return value > low;
        case 7:
            // Both ends belong to the range: 10 to 20 takes in 10 and 20. The ends are not
            // swapped, so 20 to 10 matches nothing.
            return value >= low && value <= high;
        default:
            return value == low;
        }
    };
}

/// "OR" of "AND"s of terms.
struct Terms {
    std::vector<std::pair<bool, Test>> items; ///< Whether the term is joined by "OR", and the term.

    // Evaluates from left to right with "AND" binding tighter. For A OR B AND C with A true and C
    // false, the "OR" moves A's result into any, all restarts and ends false, and the row still
    // passes. The items are copied into the test, so the Terms may be reused afterwards.
    Test combined() const {
        if (items.empty())
            return {};
        return [items = items](const Joined& row) {
            bool any = false;
            bool all = true;
            for (std::size_t index = 0; index < items.size(); ++index) {
                // The joiner of the first term is ignored, as nothing stands before it.
                if (index > 0 && items[index].first) {
                    any = any || all;
                    all = true;
                }
                // A term without a test counts as true. Once all is false, the remaining tests up
                // to the next "OR" are not run.
                all = all && (!items[index].second || items[index].second(row));
            }
            return any || all;
        };
    }
};

}

// Creates those designer tables that do not exist yet; existing files are left as they are, so it
// can be called repeatedly.
void make_designer_tables(Kh& kh) {
    const auto make = [&](const TableDeclaration& table, const QString& folder) {
        const QString path = kh.paths().resolve(folder, QString(table.file) + ".DBF");
        // The answer false also keeps the list of reports from being filled a second time.
        if (QFile::exists(path))
            return false;
        kh.paths().make_folder(folder);
        create_table(path, Schema::make(table.columns));
        return true;
    };
    make(designer::FILTRY::table, kh.folders().cesta_data);
    make(designer::POHLEDY::table, kh.folders().cesta_data);
    make(designer::UREPORTY::table, kh.folders().ccfrep);
    // A new report table starts with the built-in layouts, numbered from 1 in the order they are
    // given.
    if (make(designer::REPORTY::table, kh.folders().ccfrep)) {
        Table& reports = kh.table(designer::REPORTY::table);
        int kod = 0;
        for (const QString& name : reports::built_in_layouts()) {
            // A title that is worked out when printing says nothing here.
            const QString title = reports::built_in_layout(name).title;
            // The name is stored in upper case; copy_standard_layout lowers it again to find the
            // layout.
            reports.append(
                reports.blank()
                    .set(designer::REPORTY::KOD, ++kod)
                    .set(designer::REPORTY::REPORT, name.toUpper())
                    .set(designer::REPORTY::POPIS, title.contains('{') || title.contains('(') ? QString() : title));
        }
        kh.session().close(designer::REPORTY::table.alias);
    }
}

std::vector<ContainerTable> container_tables() {
    std::vector<ContainerTable> tables;
    for (const TableDeclaration* table : soubory(firm_folder)) {
        const QString name = table->alias;
        const auto description = descriptions().find(name);
        tables.push_back({name, description == descriptions().end() ? name : description->second});
    }
    // Sorted by alias, not by the description.
    std::ranges::sort(tables, {}, &ContainerTable::name);
    return tables;
}

// Each entry reads as table, its field, related table, field there: FAKTURY.CFMFA points to
// AFM.FCIS. The names have to be in upper case, since used_relations compares them exactly. A
// table may point to the same related table once only, because a joined row holds its parts by
// table name.
std::vector<ContainerRelation> container_relations() {
    return {
        {"FAKTURY", "CFMFA", "AFM", "FCIS"},    {"FAKTURY", "DRUFA", "DRUFAKT", "DRUFA"},
        {"POKLADNA", "OZNPO", "POKL", "DRUPO"}, {"PLATBY", "BANPL", "UCTYB", "DRUUC"},
        {"HLAKNIF", "UCET", "ANUCTY", "AUCET"}, {"KNIHA", "UCET", "ANUCTY", "AUCET"},
        {"KNIHA", "DID", "IDOKLADY", "ID"},
    };
}

// The table's own fields come first, then those of directly related tables; relations of the
// related tables are not followed further. An unknown table gives an empty list.
std::vector<AvailableField> available_fields(const QString& table) {
    std::vector<AvailableField> fields;
    const TableDeclaration* own = declared(table);
    if (!own)
        return fields;
    for (const AnyField& field : own->columns)
        fields.push_back({QString(own->alias) + "." + field.name, field.type});
    // These are withheld from related tables only; the table's own fields are all offered.
    const QStringList left_out{"ID", "UZIVZAL", "UZIVAKT", "DATZAL", "DATAKT"};
    for (const ContainerRelation& relation : container_relations()) {
        if (relation.tabulka.compare(own->alias, Qt::CaseInsensitive) != 0)
            continue;
        if (const TableDeclaration* related = declared(relation.tab_rel))
            for (const AnyField& field : related->columns)
                if (!left_out.contains(field.name))
                    fields.push_back({QString(related->alias) + "." + field.name, field.type});
    }
    return fields;
}

// The place in the list, counted from 1, is the relation number that condition_of switches on, so
// the order must not change. Number 7 means "contains" for texts and "between" for other types.
QStringList relation_texts(FieldType type) {
    if (type == FieldType::Logical)
        return {"PRAVDA", "NEPRAVDA"};
    QStringList texts{"JE ROVNO", "NENÍ ROVNO", "MENŠÍ", "MENŠÍ,ROVNO", "VĚTŠÍ,ROVNO", "VĚTŠÍ"};
    texts << (type == FieldType::Text || type == FieldType::Memo ? "OBSAHUJE" : "JE MEZI");
    return texts;
}

// Falls back to 1 for a number outside the type's range, such as 7 left on a logical field or the
// 0 that read_filter gets from unreadable text.
int checked_relation(int relation, FieldType type) {
    const int highest = type == FieldType::Logical ? 2 : 7;
    return relation < 1 || relation > highest ? 1 : relation;
}

// Writes seven parts for each condition, parted by tabs and ended by CR; read_filter picks them by
// position, so the order must agree. The padding only lines the columns up: it never shortens a
// longer value, and reading trims it off.
QString filter_text(const std::vector<ViewCondition>& conditions) {
    QString text;
    for (std::size_t index = 0; index < conditions.size(); ++index) {
        const ViewCondition& condition = conditions[index];
        text += QStringList{(index == 0 ? QString() : condition.joiner).leftJustified(3),
                            condition.open.trimmed(),
                            condition.field.leftJustified(20),
                            QString::number(condition.relation),
                            condition.value1.leftJustified(30),
                            condition.value2.leftJustified(30),
                            condition.close.trimmed()}
                    .join('\t') +
                '\r';
    }
    return text;
}

std::vector<ViewCondition> read_filter(const QString& text) {
    std::vector<ViewCondition> conditions;
    // Splitting at either character takes lines ended by CR, LF or both; the empty piece inside CR
    // LF is dropped.
    for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
        if (line.size() < 2)
            continue;
        const QStringList parts = line.split('\t');
        // A part missing from a short line reads as empty text, and a missing relation as 0.
        const auto part = [&](int index) { return parts.value(index).trimmed(); };
        conditions.push_back({part(0), part(1), part(2), part(3).toInt(), part(4), part(5), part(6)});
    }
    return conditions;
}

// Allows one level of brackets. Rows are counted from 0: two rows that both open give a fault at
// row 1. The flag is false when the left bracket is at fault and true when the right one is.
std::optional<BracketFault> check_brackets(const std::vector<ViewCondition>& conditions) {
    bool open = false;
    for (int row = 0; row < int(conditions.size()); ++row) {
        // The opening side is looked at first, so a row may both open and close a bracket.
        if (!conditions[row].open.isEmpty()) {
            if (open)
                return BracketFault{"Chyba v závorkách - navíc levá závorka.", row, false};
            open = true;
        }
        if (!conditions[row].close.isEmpty()) {
            if (!open)
                return BracketFault{"Chyba v závorkách - navíc pravá závorka.", row, true};
            open = false;
        }
    }
    // Cannot hold for an empty list, so the row number reported is never below 0.
    if (open)
        return BracketFault{"Chyba v závorkách - neuzavřená poslední závorka.", int(conditions.size()) - 1, true};
    return std::nullopt;
}

// Names that are not available are dropped silently. The rest keep their order and repeats, and
// come back in upper case, which run_query relies on when it looks them up unchecked.
QStringList view_fields(const QString& text, const std::vector<AvailableField>& available) {
    QStringList fields;
    for (const QString& line : text.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts)) {
        const QString field = line.trimmed();
        if (field.size() > 1 && std::ranges::any_of(available, [&](const AvailableField& known) {
                return known.name.compare(field, Qt::CaseInsensitive) == 0;
            }))
            fields << field.toUpper();
    }
    return fields;
}

// The counterpart of view_fields: one name a line, ended by CR.
QString fields_text(const QStringList& fields) {
    QString text;
    for (const QString& field : fields)
        text += field + '\r';
    return text;
}

namespace {

/// The fields that a view shows: those it lists, or all of its table's.
QStringList shown_fields(const Row& view, const TableDeclaration& table, const std::vector<AvailableField>& available) {
    // Falls back to the whole table also when none of the listed fields exists any more.
    QStringList selected = view_fields(view[designer::POHLEDY::VYBER], available);
    if (selected.isEmpty())
        for (const AnyField& field : table.columns)
            selected << QString(table.alias) + "." + field.name;
    return selected;
}

/// The related tables that a shown or ordering field or a condition names.
std::vector<ContainerRelation> used_relations(const QString& table, const QStringList& fields,
                                              const std::vector<ViewCondition>& conditions) {
    // The table's own name gets in as well, but no harm comes of it, as only related tables are
    // looked up.
    QStringList named;
    for (const QString& field : fields)
        named << table_part(field).toUpper();
    for (const ViewCondition& condition : conditions)
        named << table_part(condition.field).toUpper();
    std::vector<ContainerRelation> used;
    // Walking the relations rather than the names brings each one in at most once, however many
    // fields need it.
    for (const ContainerRelation& relation : container_relations())
        if (relation.tabulka == table && named.contains(relation.tab_rel))
            used.push_back(relation);
    return used;
}

/// The conditions as one test, with the values asked for now; nothing when they restrict nothing.
Test combined_test(const std::vector<ViewCondition>& conditions, const std::vector<AvailableField>& available,
                   const std::function<QString(const QString& prompt)>& ask) {
    // Without a type the condition gets no test, so a filter on an unknown field does not restrict
    // by it.
    const auto type_of = [&](const QString& field) -> std::optional<FieldType> {
        for (const AvailableField& known : available)
            if (known.name.compare(field, Qt::CaseInsensitive) == 0)
                return known.type;
        return std::nullopt;
    };
    // Conditions outside brackets go to top; those inside gather in group, which joins top as a
    // single term once closed. A AND (B OR C) leaves top with A and one term holding B and C.
    Terms top;
    Terms group;
    bool in_group = false;
    bool group_or = false;
    for (const ViewCondition& condition : conditions) {
        const auto type = type_of(condition.field);
        QString value1 = condition.value1;
        QString value2 = condition.value2;
        // A value such as "?Od data" is a question: the text after the mark is put to the user and
        // the answer takes its place. Each is asked once, in the order of the conditions.
        if (value1.startsWith('?'))
            value1 = ask(value1.mid(1));
        if (value2.startsWith('?'))
            value2 = ask(value2.mid(1));
        const Test test = type ? condition_of(condition, *type, value1, value2) : Test();
        const bool joined_by_or = condition.joiner.trimmed().toUpper() == "OR";
        if (!condition.open.isEmpty() && !in_group) {
            in_group = true;
            // The joiner on the opening row ties the whole group to what precedes it, so it is
            // kept aside until the group ends.
            group_or = joined_by_or;
            group = {};
            group.items.push_back({false, test});
        } else if (in_group) {
            group.items.push_back({joined_by_or, test});
        } else {
            top.items.push_back({joined_by_or, test});
        }
        // A separate test rather than another branch, so a row that opens a bracket can close it
        // too.
        if (!condition.close.isEmpty() && in_group) {
            in_group = false;
            top.items.push_back({group_or, group.combined()});
        }
    }
    // A bracket left open ends with the last condition, so its terms are not lost.
    if (in_group)
        top.items.push_back({group_or, group.combined()});
    return top.combined();
}

/// The view's table joined with each related table that is used, rows without a partner left out, those that pass.
std::vector<Joined> joined_rows(Kh& kh, const TableDeclaration& table, const std::vector<ContainerRelation>& used,
                                const Test& passes) {
    // Each related table is read once and indexed by its key, which spares a search through it for
    // every source row.
    std::map<QString, std::multimap<QString, Row>> partners;
    for (const ContainerRelation& relation : used) {
        auto& by_key = partners[relation.tab_rel + "." + relation.pol_rel];
        kh.table(*declared(relation.tab_rel)).scan([&](const Row& row) {
            // Keys are compared as trimmed text, so fields of different widths still meet.
            by_key.emplace(row.value(relation.pol_rel).to_text().trimmed(), row);
        });
    }
    std::vector<Joined> source;
    kh.table(table).scan([&](const Row& row) {
        Joined joined{{table.alias, row}};
        for (const ContainerRelation& relation : used) {
            const auto& by_key = partners[relation.tab_rel + "." + relation.pol_rel];
            // One partner is taken even if several share the key, so a source row is never
            // multiplied.
            const auto partner = by_key.find(row.value(relation.polozka).to_text().trimmed());
            // Leaves this row out and goes on with the next one of the scan.
            if (partner == by_key.end())
                return;
            joined.emplace(relation.tab_rel, partner->second);
        }
        // Tested after joining, because conditions may read fields of the related tables.
        if (!passes || passes(joined))
            source.push_back(std::move(joined));
    });
    return source;
}

// Ascending by each field in turn, a later one deciding only ties of the earlier. The sort is
// stable, so full ties, and all rows when no order is given, stay in table order.
void sort_rows(std::vector<Joined>& rows, const QStringList& order) {
    std::ranges::stable_sort(rows, [&](const Joined& a, const Joined& b) {
        for (const QString& field : order)
            if (const int compared = value_of(a, field).compare(value_of(b, field)); compared != 0)
                return compared < 0;
        return false;
    });
}

/// The shown fields of the rows, each field a column named by it, or by its table and it where two tables share it.
QueryRun result_of(const std::vector<Joined>& rows, const QStringList& selected) {
    std::vector<Column> columns;
    QStringList names;
    for (const QString& field : selected) {
        // Neither lookup is checked: the names have passed through shown_fields, so both table and
        // column exist.
        const TableDeclaration* of = declared(table_part(field));
        const auto column = std::ranges::find_if(of->columns, [&](const AnyField& known) {
            return field_part(field).compare(known.name, Qt::CaseInsensitive) == 0;
        });
        QString name = field_part(field);
        // If FAKTURY.X is followed by AFM.X, the second column is called AFM_X.
        if (names.contains(name))
            name = table_part(field) + "_" + name;
        names << name;
        columns.emplace_back(name, column->type, column->width, column->decimals);
    }
    QueryRun run{MemoryRows(Schema::make(columns)), selected};
    for (const Joined& row : rows) {
        Row result = run.rows.blank();
        // Columns were made from selected in the same order, so one index serves both.
        for (int index = 0; index < int(selected.size()); ++index)
            result.set_value(index, value_of(row, selected[index]));
        run.rows.append(result);
    }
    return run;
}

}

// Returns nothing, after telling the user, when the view's table is not one of the firm's. Without
// a filter all joined rows pass.
std::optional<QueryRun> run_query(Kh& kh, const Row& view, const std::optional<Row>& filter,
                                  const std::function<QString(const QString& prompt)>& ask) {
    // Upper case is needed from here on, as relations are matched to this name exactly.
    const QString table_name = view[designer::POHLEDY::TABULKA].trimmed().toUpper();
    // A view may come with the tables of another installation.
    const TableDeclaration* table = declared(table_name);
    if (!table) {
        kh.stop("Pohled " + view[designer::POHLEDY::NAZEV].trimmed() + " je nad tabulkou " + table_name +
                    ", která mezi tabulkami firmy není.",
                "Upozornění ...");
        return std::nullopt;
    }
    const std::vector<AvailableField> available = available_fields(table_name);
    const QStringList selected = shown_fields(view, *table, available);
    const QStringList order = view_fields(view[designer::POHLEDY::TRIDIT], available);
    const std::vector<ViewCondition> conditions =
        filter ? read_filter((*filter)[designer::FILTRY::FILTR]) : std::vector<ViewCondition>();

    // Relations are gathered from fields, order and conditions alike. A related table named in any
    // of them drops the rows that have no partner in it.
    const std::vector<ContainerRelation> used = used_relations(table_name, selected + order, conditions);
    // combined_test runs before the join starts, so the user answers all questions before the
    // tables are read.
    std::vector<Joined> rows = joined_rows(kh, *table, used, combined_test(conditions, available, ask));
    sort_rows(rows, order);
    return result_of(rows, selected);
}

// Merges the reports with their alternatives into one list. The alternative numbered 0 fills the
// report's own row and others add rows that repeat the report's data; a report without
// alternatives still appears once.
MemoryRows read_report_list(Kh& kh) {
    using namespace REPORT_LIST;
    std::vector<Row> rows;
    const MemoryRows shape(columns);
    kh.table(designer::REPORTY::table).scan([&](const Row& report) {
        rows.push_back(shape.blank()
                           .set(KOD, report[designer::REPORTY::KOD])
                           .set(REPORT, report[designer::REPORTY::REPORT].trimmed())
                           .set(POPIS, report[designer::REPORTY::POPIS])
                           .set(INFO, report[designer::REPORTY::INFO]));
    });
    // Marks where the reports end, so the search below does not run into alternatives appended
    // behind them.
    const std::size_t reports = rows.size();
    kh.table(designer::UREPORTY::table).scan([&](const Row& alternative) {
        const QString name = alternative[designer::UREPORTY::REPORT].trimmed();
        const auto of = std::find_if(rows.begin(), rows.begin() + reports, [&](const Row& row) {
            return row[REPORT].compare(name, Qt::CaseInsensitive) == 0;
        });
        // An alternative whose report is no longer there is not shown.
        if (of == rows.begin() + reports)
            return;
        Row filled = alternative[designer::UREPORTY::PORADI] == 0 ? *of : Row(*of);
        filled.set(UREPORT, alternative[designer::UREPORTY::UREPORT].trimmed())
            .set(UPOPIS, alternative[designer::UREPORTY::UPOPIS])
            .set(UINFO, alternative[designer::UREPORTY::UINFO])
            .set(UHLAVNI, alternative[designer::UREPORTY::UHLAVNI])
            .set(PORADI, alternative[designer::UREPORTY::PORADI]);
        if (alternative[designer::UREPORTY::PORADI] == 0)
            *of = filled;
        else
            rows.push_back(filled);
    });
    // Alternatives were appended at the end; sorting by code and then by number brings them under
    // their report.
    std::ranges::stable_sort(
        rows, [](const Row& a, const Row& b) { return std::pair(a[KOD], a[PORADI]) < std::pair(b[KOD], b[PORADI]); });
    MemoryRows list(columns);
    for (const Row& row : rows)
        list.append(row);
    return list;
}

// Renumbers the alternatives of each report by their order in the list and overwrites the stored
// rows number by number. Of three rows with the second marked in SMAZAT, the first and third are
// saved as 0 and 1, and the stored row 2 is then removed.
void save_report_list(Kh& kh, const MemoryRows& list) {
    using namespace REPORT_LIST;
    Table& alternatives = kh.table(designer::UREPORTY::table);
    std::map<QString, int> numbered;
    std::set<QString> listed;
    Transaction transaction(kh.session());
    list.scan([&](const Row& row) {
        const QString report = row[REPORT].trimmed().toUpper();
        // Noted before the deletion mark is looked at, so a report whose rows are all marked still
        // has its stored ones cleaned up.
        listed.insert(report);
        if (row[SMAZAT])
            return;
        const int number = numbered[report]++;
        auto stored = alternatives.first([&](const Row& alternative) {
            return alternative[designer::UREPORTY::REPORT].trimmed().toUpper() == report &&
                   alternative[designer::UREPORTY::PORADI] == number;
        });
        // A stored row is the starting point where there is one, so fields not set below keep
        // their values.
        Row written = stored.value_or(alternatives.blank().set(designer::UREPORTY::REPORT, report));
        written.set(designer::UREPORTY::PORADI, number)
            .set(designer::UREPORTY::UREPORT, row[UREPORT].trimmed().left(10))
            .set(designer::UREPORTY::UPOPIS, row[UPOPIS])
            .set(designer::UREPORTY::UINFO, row[UINFO])
            .set(designer::UREPORTY::UHLAVNI, row[UHLAVNI]);
        // Number 0 means that the row is a fresh blank and has no record yet.
        if (written.number() == 0)
            alternatives.append(written);
        else
            alternatives.update(written);
    });
    for (const Row& alternative : alternatives.rows()) {
        const QString report = alternative[designer::UREPORTY::REPORT].trimmed().toUpper();
        // numbered holds how many rows were kept, so stored numbers from that count up are left
        // over. Reports absent from the list are not touched.
        if (listed.contains(report) && alternative[designer::UREPORTY::PORADI] >= numbered[report])
            alternatives.remove(alternative);
    }
    transaction.commit();
}

// The first two strings run in parallel: a letter found at one place is replaced by the one at the
// same place in the other. Only capital accented letters are listed. "FAKTURA Č.1" gives
// FAKTURAC1.
QString plain_layout_name(const QString& name) {
    static const QString accented = "ÁČĎÉĚŇÓŘŠŤÚŮÝŽ";
    static const QString plain = "ACDEENORSTUUYZ";
    static const QString removed = " *+#?-/,.%\\|():;<>";
    QString result;
    for (const QChar letter : name) {
        if (const qsizetype at = accented.indexOf(letter); at >= 0)
            result += plain[at];
        else if (!removed.contains(letter))
            result += letter;
    }
    return result;
}

// Fields are addressed by name, because the same class serves both the filter and the view table.
std::optional<Row> SavedRows::find(int id) const {
    return kh_.table(table_).first([&](const Row& row) { return row.value("ID").to_int() == id; });
}

// One above the highest id in use, or 1 for an empty table.
int SavedRows::next_id() const {
    int highest = 0;
    kh_.table(table_).scan([&](const Row& row) { highest = std::max(highest, row.value("ID").to_int()); });
    return highest + 1;
}

// New rows belong to the current user and start with type "S", the one that save_filter and
// save_view give to what is not public.
int SavedRows::add(const QString& over_table, const QString& name) {
    Table& rows = kh_.table(table_);
    const int id = next_id();
    rows.append(rows.blank()
                    .set_value("ID", Value(id))
                    .set_value("TYP", Value(QString("S")))
                    .set_value("VLASTNIK", Value(kh_.user().uz_cislo))
                    .set_value("TABULKA", Value(over_table))
                    .set_value("NAZEV", Value(name)));
    return id;
}

int SavedRows::copy(const Row& copied) {
    Table& rows = kh_.table(table_);
    const int id = next_id();
    // Everything is copied first and then overwritten in part, so the copy gets its own id and the
    // current user as owner, and is not public even when its model was.
    Row copy = rows.blank().copy_from(copied);
    rows.append(copy.set_value("ID", Value(id))
                    .set_value("TYP", Value(QString("S")))
                    .set_value("VLASTNIK", Value(kh_.user().uz_cislo))
                    .set_value("NAZEV", Value("Kopie:" + copied.value("NAZEV").to_text().trimmed())));
    return id;
}

void SavedRows::remove(const Row& row) {
    kh_.table(table_).remove(row);
}

// When no row has the id, change is not called and nothing is written or reported.
void SavedRows::update(int id, const std::function<void(Row&)>& change) {
    if (auto stored = find(id)) {
        change(*stored);
        kh_.table(table_).update(*stored);
    }
}

std::optional<BracketFault> save_filter(Kh& kh, int id, const std::vector<ViewCondition>& conditions,
                                        const QString& name, bool is_public) {
    // Checked before anything is written, so a filter with faulty brackets leaves the stored one
    // as it was.
    if (auto fault = check_brackets(conditions))
        return fault;
    SavedRows(kh, designer::FILTRY::table).update(id, [&](Row& row) {
        row.set(designer::FILTRY::FILTR, filter_text(conditions))
            .set(designer::FILTRY::NAZEV, name)
            .set(designer::FILTRY::TYP, is_public ? "V" : "S");
    });
    return std::nullopt;
}

void save_view(Kh& kh, int id, const QStringList& selected, const QStringList& sorted, const QString& name,
               bool is_public) {
    // The names are stored as given; run_query sorts out those that do not exist.
    SavedRows(kh, designer::POHLEDY::table).update(id, [&](Row& row) {
        row.set(designer::POHLEDY::VYBER, fields_text(selected))
            .set(designer::POHLEDY::TRIDIT, fields_text(sorted))
            .set(designer::POHLEDY::NAZEV, name)
            .set(designer::POHLEDY::TYP, is_public ? "V" : "S");
    });
}

// False means that a layout of that name already exists, and it is not overwritten.
bool copy_standard_layout(Kh& kh, const QString& report, const QString& user_layout) {
    const QString path = kh.paths().resolve(kh.folders().ccfrep, user_layout + ".FRX");
    if (QFile::exists(path))
        return false;
    kh.paths().make_folder(kh.folders().ccfrep);
    reports::write_user_layout(reports::built_in_layout(report.trimmed().toLower()), path);
    return true;
}

}

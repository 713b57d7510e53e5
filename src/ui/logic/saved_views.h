#pragma once

#include "dictionary/place.h"
#include "platform/xbase/memory_rows.h"

#include <functional>
#include <optional>

/// The filters and views that users keep over the firm's tables, private or public, beside the program's own list
/// filters; and the lists of report layouts with their users' alternatives.
namespace vorn::designer {

namespace FILTRY {
#define VORN_LIST(F)                                                                                                   \
    F(ID, number, 8)                                                                                                   \
    F(TYP, text, 1)                                                                                                    \
    F(VLASTNIK, number, 5)                                                                                             \
    F(TABULKA, text, 20)                                                                                               \
    F(NAZEV, text, 40)                                                                                                 \
    F(FILTR, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
/// Its own file, since the list filters of the program's windows are kept in FILTRY.
inline constexpr TableDeclaration table{"DFILTRY", "DFILTRY", firm_folder, columns};
}

namespace POHLEDY {
#define VORN_LIST(F)                                                                                                   \
    F(ID, number, 8)                                                                                                   \
    F(TYP, text, 1)                                                                                                    \
    F(VLASTNIK, number, 5)                                                                                             \
    F(TABULKA, text, 20)                                                                                               \
    F(NAZEV, text, 40)                                                                                                 \
    F(VYBER, memo)                                                                                                     \
    F(TRIDIT, memo)                                                                                                    \
    F(SUMA, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"POHLEDY", "POHLEDY", firm_folder, columns};
}

namespace REPORTY {
#define VORN_LIST(F)                                                                                                   \
    F(KOD, number, 5)                                                                                                  \
    F(REPORT, text, 10)                                                                                                \
    F(POPIS, text, 50)                                                                                                 \
    F(INFO, memo)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"REPORTY", "REPORTY", search_path, columns};
}

namespace UREPORTY {
#define VORN_LIST(F)                                                                                                   \
    F(REPORT, text, 10)                                                                                                \
    F(PORADI, number, 2)                                                                                               \
    F(UREPORT, text, 10)                                                                                               \
    F(UPOPIS, text, 30)                                                                                                \
    F(UINFO, memo)                                                                                                     \
    F(UHLAVNI, logical)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"UREPORTY", "UREPORTY", search_path, columns};
}

}

namespace vorn {

class Kh;

/// Creates the tables of saved filters and views in the firm's folder, and the report lists in the report folder, where
/// they are missing; the list of reports is filled from the layouts built into the program.
void make_designer_tables(Kh& kh);

/// A table that saved filters and views may be kept over, as the program's tables are declared.
struct ContainerTable {
    QString name;
    QString description;
};
/// A stored link from a table's key to a related table's key.
struct ContainerRelation {
    QString tabulka;
    QString polozka;
    QString tab_rel;
    QString pol_rel;
};
/// The firm's tables, by name.
std::vector<ContainerTable> container_tables();
std::vector<ContainerRelation> container_relations();

/// A field that a filter or view of a table may use: its own fields, then those of its related tables.
struct AvailableField {
    QString name; ///< "TABLE.FIELD"
    FieldType type;
};
std::vector<AvailableField> available_fields(const QString& table);

/// One condition of a saved filter.
struct ViewCondition {
    QString joiner; ///< "AND" or "OR"; empty on the first.
    QString open;   ///< "(" or empty.
    QString field;
    int relation = 1;
    QString value1;
    QString value2;
    QString close; ///< ")" or empty.

    bool operator==(const ViewCondition&) const = default;
};

/// The relations of a field of the type, numbered from 1.
QStringList relation_texts(FieldType type);
/// A relation outside those of the type reads as 1.
int checked_relation(int relation, FieldType type);

QString filter_text(const std::vector<ViewCondition>& conditions);
std::vector<ViewCondition> read_filter(const QString& text);
/// The brackets of the conditions, one level deep: the fault and the condition where it lies, counted from 0.
struct BracketFault {
    QString text;
    int row = -1;
    bool at_close = false;
};
std::optional<BracketFault> check_brackets(const std::vector<ViewCondition>& conditions);

/// The lines of a view's field list: those that name an available field.
QStringList view_fields(const QString& text, const std::vector<AvailableField>& available);
QString fields_text(const QStringList& fields);

/// A query over a view's table: the rows that pass the filter, of the selected fields, in the view's order.
/// `ask` is asked for a value that begins with "?" and answers the value typed. Nothing, told, for a view of a table
/// that is not one of the firm's.
struct QueryRun {
    MemoryRows rows;
    QStringList fields;
};
std::optional<QueryRun> run_query(Kh& kh, const Row& view, const std::optional<Row>& filter,
                                  const std::function<QString(const QString& prompt)>& ask);

/// The report list as its window edits it: each layout of REPORTY with its users' alternatives from UREPORTY.
namespace REPORT_LIST {
#define VORN_LIST(F)                                                                                                   \
    F(KOD, number, 5)                                                                                                  \
    F(REPORT, text, 10)                                                                                                \
    F(POPIS, text, 50)                                                                                                 \
    F(INFO, memo)                                                                                                      \
    F(UREPORT, text, 15)                                                                                               \
    F(UPOPIS, text, 30)                                                                                                \
    F(UINFO, memo)                                                                                                     \
    F(UHLAVNI, logical)                                                                                                \
    F(PORADI, number, 2)                                                                                               \
    F(SMAZAT, logical)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}
MemoryRows read_report_list(Kh& kh);
/// Writes the kept rows of each listed report over its alternatives, numbered from 0; the others go.
void save_report_list(Kh& kh, const MemoryRows& list);

/// A user layout's name as it may be stored: plain letters, without the characters that a file name must not hold.
QString plain_layout_name(const QString& name);

/// A user's saved filters or views (the table is designer::FILTRY or designer::POHLEDY), each known by its ID.
class SavedRows {
public:
    SavedRows(Kh& kh, const TableDeclaration& table) : kh_(kh), table_(table) {}

    std::optional<Row> find(int id) const;
    /// A new private row of the user over a table; its ID.
    int add(const QString& over_table, const QString& name);
    /// A private copy for the user, named "Kopie:" and the copied name; its ID.
    int copy(const Row& copied);
    void remove(const Row& row);
    /// The stored row, changed by `change`.
    void update(int id, const std::function<void(Row&)>& change);

private:
    int next_id() const;

    Kh& kh_;
    const TableDeclaration& table_;
};
/// The conditions of a filter, checked for their brackets, or the fault.
std::optional<BracketFault> save_filter(Kh& kh, int id, const std::vector<ViewCondition>& conditions,
                                        const QString& name, bool is_public);
void save_view(Kh& kh, int id, const QStringList& selected, const QStringList& sorted, const QString& name,
               bool is_public);

/// Writes a built-in layout as a user's layout of that name into the report folder; false when one is there.
bool copy_standard_layout(Kh& kh, const QString& report, const QString& user_layout);

}

/*
 * Keeps the list of user-defined reports in NAST_VYK and the rows of each report in a DBF file
 * named after the SOUBOR field of its list entry. Reading and saving rows both go through
 * rows_file, which turns an ID into a path or gives nothing. Rows travel in memory: they are read
 * whole into a MemoryRows and written whole as a new table.
 */
#include "statements/user_reports.h"

#include "dictionary/nast_vyk.h"
#include "frame/kh.h"
#include "platform/xbase/table.h"

#include <QRegularExpression>

namespace vorn {
namespace {

constexpr auto not_found = "Nebyl nalezen výkaz podle ID.";

/// The report's row table, or nothing when its name could lead out of the data folder: the list is shared with other
/// programs, and only names of letters, digits and underscores are ours.
std::optional<QString> rows_file(Kh& kh, const QString& id) {
    const auto report = kh.table(NAST_VYK::table).find(NAST_VYK::ID, id);
    if (!report)
        return std::nullopt;
    // At least one character is required, so an empty name is refused too. The name AB12 leads to
    // VYKAB12.DBF.
    static const QRegularExpression plain_name("^[A-Za-z0-9_]+$");
    const QString name = (*report)[NAST_VYK::SOUBOR].trimmed();
    if (!plain_name.match(name).hasMatch())
        return std::nullopt;
    return kh.paths().resolve(kh.folders().cesta_data, "VYK" + name + ".DBF");
}

}

std::vector<UserReport> user_reports(Kh& kh) {
    std::vector<UserReport> reports;
    for (const Row& report : kh.table(NAST_VYK::table).rows({}, {NAST_VYK::NAZEV}))
        reports.push_back({report[NAST_VYK::NAZEV], report[NAST_VYK::ID]});
    return reports;
}

UserReport add_user_report(Kh& kh, const QString& name) {
    Table& list = kh.table(NAST_VYK::table);
    QString id = kh.unique_name();
    // Deleted entries count as well, because the ID also becomes the file name and a reused one
    // could pick up the rows of a deleted report.
    while (list.find(NAST_VYK::ID, id, Deleted::Shown))
        id = kh.unique_name();
    const Row added =
        list.append(list.blank().set(NAST_VYK::ID, id).set(NAST_VYK::SOUBOR, id).set(NAST_VYK::NAZEV, name));
    return {added[NAST_VYK::NAZEV], id};
}

bool user_report_exists(Kh& kh, const QString& id) {
    return kh.table(NAST_VYK::table).find(NAST_VYK::ID, id) || kh.refuse(not_found);
}

std::optional<UserReport> copy_user_report(Kh& kh, const QString& id, const QString& name) {
    const auto path = rows_file(kh, id);
    if (!path)
        return kh.refuse(not_found), std::nullopt;
    std::optional<MemoryRows> rows;
    // The rows are read before the copy is added, so a failed read leaves no new entry in the
    // list. A source without a file gives a copy without one, and both then start with blank rows.
    if (kh.paths().file_exists(*path) && !(rows = user_report_rows(kh, id)))
        return std::nullopt;
    const UserReport copy = add_user_report(kh, name);
    if (rows)
        save_user_report_rows(kh, copy.id, *rows);
    return copy;
}

std::optional<MemoryRows> user_report_rows(Kh& kh, const QString& id) {
    const auto path = rows_file(kh, id);
    if (!path)
        return kh.refuse(not_found), std::nullopt;
    MemoryRows rows(CURR_VYK::columns);
    if (!kh.paths().file_exists(*path)) {
        for (int blank = 0; blank < blank_report_rows; ++blank)
            rows.append(rows.blank());
        return rows;
    }
    Table* stored = kh.use("VYK_RADKY", *path, {.read_only = true});
    if (!stored)
        return std::nullopt;
    // The lines are copied into memory, so the table can be closed before they are returned.
    for (const Row& line : stored->rows())
        rows.append(rows.blank().copy_from(line));
    kh.session().close("VYK_RADKY");
    return rows;
}

bool save_user_report_rows(Kh& kh, const QString& id, const RowSet& rows) {
    const auto path = rows_file(kh, id);
    if (!path)
        return kh.refuse(not_found);
    // Copying into the CURR_VYK columns gives the file the same structure whatever columns the
    // passed rows have.
    MemoryRows stored(CURR_VYK::columns);
    for (const Row& line : rows.rows())
        stored.append(stored.blank().copy_from(line));
    create_table(*path, stored, TableFormat::Plain);
    return true;
}

}

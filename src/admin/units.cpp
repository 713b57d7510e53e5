/*
 * Checks a folder proposed for a unit's data and edits the unit's row in the FIRMY table. The
 * folder check stops at the first rule broken, so the user reads one reason at a time. Changing
 * and removing write straight to the table, and neither runs the check itself.
 */
#include "admin/units.h"

#include "dictionary/firmy.h"
#include "frame/kh.h"

namespace vorn {

bool check_unit_folder(Kh& kh, const QString& given) {
    const QString folder = given.trimmed();
    const Paths& paths = kh.paths();
    if (folder.isEmpty())
        return kh.refuse("Zvolte složku pro uložení dat.");
    const auto is = [&](const QString& other) {
        // Both sides are resolved and compared without regard to case, so Data and DATA count as
        // one folder.
        return paths.resolve(folder).compare(paths.resolve(other), Qt::CaseInsensitive) == 0;
    };
    if (is(Folders::scratch))
        return kh.refuse("Nelze zadat složku s názvem PRAC.");
    if (is(kh.folders().ccfnas))
        return kh.refuse("Nelze zadat složku s názvem " + kh.folders().ccfnas.trimmed().toUpper() + ".");
    // Only inner blanks get this far: DATA with blanks around it was trimmed above, while MY DATA
    // is refused.
    if (folder.contains(u' '))
        return kh.refuse("Název složky nesmí obsahovat mezery.");
    if (!paths.folder_exists(folder))
        return kh.refuse("Složka '" + folder + "' neexistuje.");
    return true;
}

void change_unit(Kh& kh, Row unit, const QString& name, const QString& folder) {
    kh.table(FIRMY::table).update(unit.set(FIRMY::JEDNOTKA, name).set(FIRMY::CIS, folder));
}

bool remove_unit(Kh& kh, const Row& unit) {
    if (!kh.ask("Přejete si vymazat účetní jednotku " + unit[FIRMY::JEDNOTKA].trimmed() + "\n\ns daty na cestě " +
                unit[FIRMY::CIS].trimmed() + " ze seznamu ?")) {
        kh.inform("Účetní jednotka nebyla vymazána ze seznamu.");
        return false;
    }
    kh.table(FIRMY::table).remove(unit);
    kh.inform("Účetní jednotka byla vymazána ze seznamu,\ndata byla ponechána na disku.");
    return true;
}

}

/*
 * Detects a transfer from the previous year that was not finished, by the list file kept in a
 * subfolder of the data, and words the message for the user.
 */
#include "frame/unfinished_transition.h"

#include "frame/station.h"

#include <QFileInfo>

namespace vorn {

bool is_unfinished_transition(const QString& resolved_folder) {
    return QFileInfo::exists(resolved_folder + '/' + kept_folder_name + '/' + kept_list_name);
}

QString unfinished_transition(const Station& station) {
    // The first folder with such a list decides the message; an empty result means none was found.
    // Blank folder settings are skipped.
    for (const QString& folder : {station.folders.ccfnas, station.folders.ccfcis, station.folders.cesta_data}) {
        const QString resolved = station.paths().resolve(folder);
        if (!folder.trimmed().isEmpty() && is_unfinished_transition(resolved))
            return "Převod dat z předchozího roku do složky " + station.paths().shown_file(resolved) +
                   " nebyl dokončen.\nV novém roce nelze pracovat, dokud převod znovu nespustíte a nedokončíte.";
    }
    return {};
}

}

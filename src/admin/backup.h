#pragma once

#include "platform/base/date.h"

#include <QString>

#include <vector>

namespace vorn {

class Kh;
class Paths;

/// Where the firm's backups lie and how they are named, from its settings.
struct BackupNaming {
    /// `even_number_zero` names the backup by a company number of 0 too, in place of the usual name.
    static BackupNaming of_firm(Kh& kh, bool even_number_zero = false);

    QString folder = "ZAL";
    /// For a backup made now, without extension.
    QString name;
    /// What the firm's backups begin with; empty in the folder that all firms share.
    QString prefix;
};

struct BackupFile {
    QString name;
    DateTime changed;
};

/// The 25 newest archives whose names begin with the prefix, newest first.
std::vector<BackupFile> nacti_zalohy(const Kh& kh, const QString& folder, const QString& prefix);

enum class BackupOutcome {
    Refused, ///< Nothing was tried, and the user may choose again.
    Failed,
    Done,
};

// Both ask their questions, close every table of the station and report how they ended.
BackupOutcome back_up_firm(Kh& kh, const QString& folder, const QString& name);
BackupOutcome restore_firm(Kh& kh, const QString& folder, const BackupFile& backup);

/// The firm's backup without a dialog: under the firm's own name for it, over an archive of that name, and without
/// asking to go on while other stations are logged in. Unless `lbokna`, it also refuses while work windows are open.
/// The caller keeps the toolbar disabled meanwhile. True when the archive was written.
bool zaloha_aut(Kh& kh, bool lbokna = false);

/// The folder, made when missing; the start folder when it cannot be made, after logging why.
QString made_or_start_folder(Kh& kh, const QString& folder);

inline constexpr const char* backup_caption = "Uložení dat do zálohy";

}

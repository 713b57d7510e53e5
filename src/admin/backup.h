#pragma once

#include "platform/base/date.h"

#include <QString>

#include <vector>

namespace vorn {

class Kh;

/// Where the firm's backups lie and how they are named, from its settings.
struct BackupNaming {
    static BackupNaming of_firm(Kh& kh);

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

inline constexpr const char* backup_caption = "Uložení dat do zálohy";

}

#pragma once

#include "platform/base/translator.h"

namespace vorn {

class Kh;
class Translator;

/// What the one argument of the command line asks for. It is recognised by its beginning, in either case.
struct StartSwitch {
    explicit StartSwitch(const QString& argument = {});

    bool sets_folders = false;
    Language txjazyk = Language::Czech;
};

/// How often the program looks for a new version when it starts.
enum class UpdateInterval { Never = 0, Daily = 1, Weekly = 2, Monthly = 3 };

/// What the global program settings ask of this start.
struct StartChecks {
    bool may_start = true; ///< False when the user would not run an older version over the data.
    bool update_check_due = false;
    bool settings_repair_due = false;
};

/// Reads PRG_NAST, guards against an older version and records a newer one.
StartChecks apply_program_settings(Kh& kh);
/// After a successful update check, offers to note its date.
void record_update_check(Kh& kh);

/// A version such as "9.14.3 (v)" as a number that can be compared: 9014003.
qint64 trverze(const QString& version);
/// The footer line of prints.
QString khtext(const Kh& kh, const Translator& language);

}

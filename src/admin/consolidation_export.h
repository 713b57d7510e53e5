#pragma once

#include <QString>

namespace vorn {

class Kh;

/// How the whole journal of the unit goes to the outside consolidation program: the target table and whether it holds
/// each line or the sums of each period, account and cost centre. Kept in the unit's data folder.
struct ConsolidationSettings {
    enum class Form { Lines = 1, Sums = 2 };

    static constexpr const char* file_name = "exp_orvelin.cfg";

    /// The defaults when the file is missing or unreadable.
    static ConsolidationSettings load(const Kh& kh);
    void save(const Kh& kh) const;

    QString exs_soubor;
    Form exs_zpusob = Form::Lines;
};

/// Whether a target may be chosen: never inside the unit's data folder, whose tables it could overwrite.
bool is_allowed_target(const Kh& kh, const QString& path);

/// Writes the target table of the journal and, beside it, the code lists "SU", "AU" and "STR". Existing files are
/// replaced. False after a message, with nothing written.
bool export_consolidation(Kh& kh, const ConsolidationSettings& settings);

}

#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The dialog that edits a posting line's PAP mark. The statements keep the PAP operations and plug it in.
class PapMarkEditor {
public:
    virtual ~PapMarkEditor() = default;
    /// Answers with the line's new PAP_ID, which is empty when the user removed the operation, or with nothing after a
    /// cancel.
    virtual std::optional<QString> fmpap_denik(Kh& kh, const QString& pap_id) = 0;
};

/// Runs the plugged-in dialog.
std::optional<QString> fmpap_denik(Kh& kh, const QString& pap_id);

}

#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// Chooses the PAP operation of a posting line. Answers with the line's new PAP_ID, which is empty when the user
/// removed the operation, or with nothing after a cancel.
std::optional<QString> fmpap_denik(Kh& kh, const QString& pap_id);

}

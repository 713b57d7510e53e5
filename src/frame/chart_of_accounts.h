#pragma once

#include <QString>

namespace vorn {

class Kh;

/// An account as the firm writes it, with its leading zeros.
QString account_text(Kh& kh, int account);
/// Empty for an account that the chart lacks.
QString account_name(Kh& kh, int account);

}

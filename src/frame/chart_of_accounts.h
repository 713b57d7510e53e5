#pragma once

#include "platform/xbase/row.h"

#include <QString>
#include <optional>

namespace vorn {

class Kh;

/// An account as the firm writes it, with its leading zeros.
QString account_text(Kh& kh, int account);
/// Empty for an account that the chart lacks.
QString account_name(Kh& kh, int account);

/// The row of SYUCTY that an analytic account belongs to; empty when the chart lacks it.
std::optional<Row> synthetic_account_of(Kh& kh, int account);
/// Whether lines on the account go by cost centre, or by job, as its synthetic account says. An account whose
/// synthetic account the chart lacks takes neither.
bool takes_centres(Kh& kh, int account);
bool takes_jobs(Kh& kh, int account);
/// The centre that a line on the account keeps where the firm keeps centres: the one given on an account that takes
/// centres, the overhead centre on any other.
int kept_centre(Kh& kh, int account, int centre);

}

#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The firm's bank account (UCTYB) that a statement names by its prefix and number: the first in the order of codes
/// whose prefix agrees and whose number, with the suffix of older numbers behind it, is the same. The bank code is not
/// compared.
std::optional<Row> find_own_account(Kh& kh, qint64 prefix, qint64 number);

/// The number of a bank account with the suffix of older account numbers behind it.
qint64 full_account_number(const Row& account);

}

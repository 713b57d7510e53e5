#pragma once

#include "platform/xbase/row.h"

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The payer's account and bank printed on the orders; false when the user went back.
bool fmprikt(Kh& kh, QString& account, QString& bank);
/// The accounting-file number and the path of a bank file; false when the user went back.
bool fmprikgen(Kh& kh, int& accounting_file, QString& path);
/// The list of template payments, kept as it is edited; the template that the user picked.
std::optional<Row> fmuhradyk(Kh& kh);

}

#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// "1403" for the period 201403: the period's last four digits.
QString exchange_period_code(int period);
/// The exchange file of a desk and period in a folder: "PO_" + the trimmed desk code + "_" + YYMM + ".DBF" for the cash
/// documents, "PD_" in place of "PO_" for their journal lines.
QString exchange_file(const QString& folder, const QString& desk, int period, bool journal);

/// Writes the pair of exchange files of every desk with documents in the period into the export folder of the cash
/// exchange setting, posts what is still unposted of them against the firm's cash export account and mails each pair
/// when the setting says so. Answers the number of desks exported, none when the locks were refused; the user has been
/// told either way.
std::optional<int> export_cash(Kh& kh, int period);

}

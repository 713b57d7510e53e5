#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// The transfer package of an installation, as a branch sends it and the head office fetches it.
inline constexpr const char* transfer_archive = "vorn_zal.zip";
inline constexpr const char* transfer_description = "vorn_zal.txt";

/// Whether a work window other than the named one is open; the user has been told so.
bool other_windows_refused(Kh& kh, const QString& own_name);

/// Packs the firm's data folder, its description with it, and sends the description and the archive to the firm's FTP
/// folder. Every refusal and failure has been told; true when both files were sent.
bool odeslat(Kh& kh);

/// Fetches the package that another installation sent and unpacks it into the firm's import folder, after the user
/// has seen its description. An archive cut on its way, or older than the description says, is refused. The import
/// folder when it holds the other installation's tables.
std::optional<QString> stahnout(Kh& kh);

/// What a merge took.
struct MergeCounts {
    int cash = 0;
    int bank = 0;
    int received = 0;
    int issued = 0;
    int other = 0;
};

/// Merges what another installation, unpacked into a folder, holds that this firm has not: the documents of the
/// importable registers with their pairings and postings, all in one save. With `chk_saldo` the user is asked about
/// each invoice of the previous year that the other installation no longer has. Nothing when it could not begin.
std::optional<MergeCounts> zatridit(Kh& kh, const QString& source_folder, bool chk_saldo);

}

#pragma once

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// A host from the settings, with or without its closing slash, followed by a path.
QString register_address(QString host, const QString& path);

/// Posts an XML request to a public register and waits. The answer is given whatever its HTTP status; there is none
/// when the register cannot be reached or does not answer in time.
std::optional<QByteArray> ask_register(Kh& kh, const QString& address, const QString& request,
                                       const QString& soap_action = {});

/// Keeps a request or an answer in a file below the start folder. A failure is logged and does not stop the check.
void keep_register_file(Kh& kh, const QString& path, const QByteArray& content);

}

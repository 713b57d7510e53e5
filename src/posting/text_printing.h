#pragma once

#include <QByteArray>
#include <QString>

/// Printing plain text on a dot-matrix printer.
namespace vorn {

class Kh;
struct PrintSettings;

enum class EndPage { No, Yes };

/// The text in the printer's code page, each line ended by CR LF, between the station's control codes.
QByteArray printer_bytes(const PrintSettings& settings, const QString& text, EndPage end_page);

/// Sends the bytes to the printer as one raw job, and keeps them in "PRINTER.TXT". False when there is no printer.
bool tisk_na_prn(Kh& kh, const QString& printer, const QByteArray& bytes);

}

/*
 * Turns text into the bytes for a raw print job and sends them. The station's settings supply the
 * control codes around the text and the letter that selects the character set. Building and
 * sending are separate steps, the result of the first being handed to the second.
 */
#include "posting/text_printing.h"

#include "frame/kh.h"
#include "frame/print_settings.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/system/printers.h"

namespace vorn {
namespace {

/// "27 67 24" is three bytes.
QByteArray control_codes(const QString& numbers) {
    QByteArray bytes;
    for (const QString& number : numbers.split(u' ', Qt::SkipEmptyParts))
        bytes += static_cast<char>(number.toInt());
    return bytes;
}

QByteArray encoded(const QString& line, const QString& character_set) {
    if (character_set == "K")
        return encode(line, CodePage::Kamenicky895);
    if (character_set == "L")
        return encode(line, CodePage::Dos852);
    // Any value other than K, L and W sends the line through winnic first; W encodes it as it is.
    return encode(character_set == "W" ? line : winnic(line));
}

}

QByteArray printer_bytes(const PrintSettings& settings, const QString& text, EndPage end_page) {
    QByteArray bytes = control_codes(settings.cftdp);
    for (const QString& line : split_lines(text))
        bytes += encoded(line, settings.cftko) + "\r\n";
    // The form feed goes before the closing codes, so the page ends while the opening ones still
    // hold.
    if (end_page == EndPage::Yes)
        bytes += '\f';
    return bytes + control_codes(settings.cftds);
}

bool tisk_na_prn(Kh& kh, const QString& printer, const QByteArray& bytes) {
    // Written before a printer is looked for, so the bytes are kept even when nothing can be
    // printed.
    write_file(kh.paths().resolve("PRINTER.TXT"), bytes);
    if (installed_printers().isEmpty()) {
        kh.notice("Není nainstalována žádná tiskárna");
        return false;
    }
    return print_raw(printer, bytes) || kh.refuse("Tisk se nepodařilo odeslat na tiskárnu.");
}

}

/*
 * Words the messages about a file or folder that cannot be written, joining the system's own
 * reason with advice picked by the kind of fault.
 */
#include "frame/write_refusal.h"

#include "frame/kh.h"
#include "platform/base/files.h"

#include <QDir>

namespace vorn {
namespace {

constexpr const char* box_title = "Upozornění ...";

}

QString what_to_do(FileFault fault, const QString& folder) {
    switch (fault) {
    case FileFault::NoRoom:
        return "Uvolněte místo na disku se složkou " + QDir::cleanPath(folder) + ".";
    case FileFault::NoAccess:
        return "Požádejte správce o právo zápisu do složky " + QDir::cleanPath(folder) + ".";
    case FileFault::Missing:
        return "Zkontrolujte, že je složka " + QDir::cleanPath(folder) + " dostupná.";
    case FileFault::Other:
        break;
    }
    return {};
}

void tell_not_written(const Kh& kh, const QString& alias, const QString& folder, const Error& error) {
    // Only a `FileError` carries a fault. Another error counts as `Other`, which has no advice, so
    // the message goes straight on to the request to try again.
    const auto* file_error = dynamic_cast<const FileError*>(&error);
    const QString advice = what_to_do(file_error ? file_error->fault() : FileFault::Other, folder);
    kh.stop("Soubor " + alias + " nelze uložit, nic nebylo zapsáno.\n" + error.message() + "\n\n" +
                (advice.isEmpty() ? "" : advice + " ") + "Potom to zkuste znovu.",
            box_title);
}

bool is_writable_told(const Kh& kh, const QString& folder) {
    const auto refusal = refusal_to_write_in(folder);
    // An empty result means that the folder can be written. The warning itself blocks nothing: the
    // caller learns of the refusal from the false answer.
    if (refusal)
        kh.warn("Do složky firmy " + QDir::cleanPath(folder) + " nelze zapisovat: " + refusal->words +
                    "\nFirmu lze prohlížet, ale nic v ní nelze uložit.\n\n" + what_to_do(refusal->fault, folder),
                box_title);
    return !refusal;
}

}

/*
 * Manages the users' own copies of built-in report layouts: lists which layouts may have one, and
 * finds, makes, deletes and adjusts the copy. A copy is a pair of files, the .FRX and its memo
 * file, and has_copy decides for making and deleting whether the pair is there. Those steps work
 * on the path from copy_path, while found_copy leaves the search to find_user_layout.
 */
#include "admin/user_layouts.h"

#include "frame/kh.h"
#include "frame/report_layouts.h"
#include "platform/report/layout_files.h"

namespace vorn {
namespace {

// Several entries may share a built-in layout, as the three reminders share R0UPOMW, but each
// needs a copy name of its own, because that name alone makes the file's path.
constexpr UserLayout layouts[] = {
    {"Pokl.doklad A4 s kopií - na ležato", "R0POKLDW", "POKLD4"},
    {"Pokl.doklad A4 bez kopie", "R0POKLD5", "POKLD5"},
    {"Průvodky k fakturám", "R0FAKTK", "PRUVODKY"},
    {"Faktura za zboží CZ", "TIFAKTW", "FAKTURA"},
    {"Faktura za zboží EN", "TIFAKT_A", "FAKTURA_A"},
    {"Faktura za zboží DE", "TIFAKT_N", "FAKTURA_N"},
    {"Zálohová faktura", "TIFAKTZ", "FAKTURAZ"},
    {"Daň.dokl. podle §44 - nárok", "TIFAKTI", "FAKTURAI"},
    {"Daň.dokl. podle §44 - vrácení", "TIFAKTI2", "FAKTURAI2"},
    {"Upomínka - 1.", "R0UPOMW", "UPOMINKA1"},
    {"Upomínka - 2.", "R0UPOMW", "UPOMINKA2"},
    {"Upomínka - 3.", "R0UPOMW", "UPOMINKA3"},
    {"Inventura pohledávek", "INVPOHL2", "INV_POHLED"},
    {"Ost.doklad - pořízení", "R0DOKLW", "DOKL_OD"},
    {"Ost.doklad - opis", "R0IDOKL", "OPIS_OD"},
};

QString without_extension(const QString& path) {
    // Cuts exactly four characters, so the path must end in an extension such as .FRX, as those
    // from copy_path do.
    return path.chopped(4);
}

QString not_found(const Kh& kh, const UserLayout& layout) {
    return "Soubor " + kh.paths().shown_file(without_extension(copy_path(kh, layout))) +
           ".FRT nebo .FRX nebyl nalezen na zadané cestě !";
}

}

std::span<const UserLayout> user_layouts() {
    return layouts;
}

std::optional<QString> found_copy(Kh& kh, const UserLayout& layout) {
    return find_user_layout(kh, layout.copy);
}

QString copy_path(const Kh& kh, const UserLayout& layout) {
    return kh.paths().resolve(kh.folders().ccfrep, QString(layout.copy) + ".FRX");
}

bool has_copy(const Kh& kh, const UserLayout& layout) {
    const QString path = copy_path(kh, layout);
    return QFile::exists(path) && QFile::exists(reports::memo_file_of(path));
}

bool make_copy(Kh& kh, const UserLayout& layout) {
    // With only one file of the pair present this does not refuse, and the layout is written anew.
    if (has_copy(kh, layout))
        return kh.refuse("Soubor již existuje.");
    kh.paths().make_folder(kh.folders().ccfrep);
    const QString path = copy_path(kh, layout);
    // The table holds the built-in names in capitals; they are looked up in lower case.
    reports::write_user_layout(reports::built_in_layout(QString(layout.built_in).toLower()), path);
    kh.inform("Byla vytvořena sestava " + kh.paths().shown_file(path));
    return true;
}

bool delete_copy(Kh& kh, const UserLayout& layout) {
    // The comma gives the warning first and then makes the returned value false.
    if (!has_copy(kh, layout))
        return kh.warn(not_found(kh, layout)), false;
    const QString path = copy_path(kh, layout);
    if (!kh.ask("Opravdu vymazat soubor " + kh.paths().shown_file(without_extension(path)) + ".FRX ?"))
        return kh.refuse("Sestava nebyla z disku vymazána.");
    // The memo file goes with the .FRX, since the two make one layout.
    QFile::remove(path);
    QFile::remove(reports::memo_file_of(path));
    kh.inform("Sestava byla z disku vymazána.");
    return true;
}

bool forget_printer(Kh& kh, const UserLayout& layout) {
    const QString path = copy_path(kh, layout);
    try {
        // The layout is read in full before anything is written, so a copy that cannot be read
        // stays as it was and the user gets the error's text.
        reports::Layout copy = reports::read_layout(path);
        copy.a5 = false; // A4 keeps the layout's own orientation
        reports::write_user_layout(std::move(copy), path);
        return true;
    } catch (const Error& error) {
        return kh.refuse("Nepodařilo se otevřít report.\n\n" + error.message());
    }
}

}

#include "ui/controls/folder_box.h"

#include "frame/error_log.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "ui/icons.h"

namespace vorn {

KhGetdir::KhGetdir(QString caption, Binding binding)
    : DeclaredBox(std::move(caption), std::move(binding), EntryKind::Text) {
    pick_icon_ = icons::folder;
    growth_ = Qt::Horizontal;
}

bool KhGetdir::check(Key) {
    const QString path = value().to_text().trimmed();
    if (path.isEmpty())
        return true;
    if (kh_soubor_.isEmpty())
        settle_folder(path);
    else
        settle_file(path);
    return true;
}

void KhGetdir::pick() {
    const auto chosen = kh().prompts().choose_folder("Zvolte adresář", kh().paths().resolve(value().to_text()));
    if (!chosen)
        return;
    if (kh_soubor_.isEmpty())
        settle_folder(*chosen);
    else
        settle_file(*chosen);
}

void KhGetdir::settle_folder(const QString& path) {
    const Paths& paths = kh().paths();
    // A path that the field cannot keep is refused before a folder is made for it.
    if (!fits(paths.stored_folder(path)))
        return;
    if (!paths.folder_exists(path)) {
        if (!kh().ask("Požadovaná složka neexistuje.\nMá se vytvořit ?", true, "Dotaz"))
            return;
        try {
            paths.make_folder(path);
        } catch (const FileError& error) {
            kh().chyba(error_code(error), error.message());
            kh().stop("Složku " + path + " nelze vytvořit.", "Oznámení");
            return;
        }
    }
    take_path(paths.stored_folder(path));
}

void KhGetdir::settle_file(QString path) {
    if (!path.contains(kh_soubor_, Qt::CaseInsensitive))
        path = Paths::join_path(path, kh_soubor_);
    if (kh().paths().file_exists(path))
        take_path(kh().paths().stored_file(path));
    else
        kh().stop("Soubor se na zadané cestě nenachází.", "Cesta");
}

void KhGetdir::take_path(const QString& stored) {
    // Paths inside the installation are kept in capitals; any other must keep its spelling for other programs.
    if (fits(stored))
        take(QDir::isAbsolutePath(stored) ? stored : stored.toUpper());
}

bool KhGetdir::fits(const QString& stored) {
    const auto& column = binding().column();
    const int width = length_ ? length_ : (column && column->type == FieldType::Text ? column->width : 0);
    const auto too_long = width > 0 ? path_too_long(stored, width) : std::nullopt;
    return !too_long || kh().refuse(*too_long);
}

bool path_fits(Kh& kh, const Binding& binding, const QString& path) {
    const auto& column = binding.column();
    const auto too_long = column && column->type == FieldType::Text ? path_too_long(path, column->width) : std::nullopt;
    return !too_long || kh.refuse(*too_long);
}

KhGetdir& folder(QString caption, Binding binding) {
    return *new KhGetdir(std::move(caption), std::move(binding));
}

}

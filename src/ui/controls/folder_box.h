#pragma once

#include "ui/controls/box.h"

namespace vorn {

/// The box for a folder. It offers to create one that is missing, and keeps the path relative to the start folder. A
/// path longer than the box's length, or else its field's width, is refused in words, never cut.
class KhGetdir final : public DeclaredBox<KhGetdir> {
public:
    KhGetdir(QString caption, Binding binding);
    /// Asks for the file of this name inside a folder, and keeps the file's path.
    KhGetdir& holding(QString kh_soubor) { return kh_soubor_ = std::move(kh_soubor), *this; }

private:
    bool check(Key key) override;
    void pick() override;
    void settle_folder(const QString& path);
    void settle_file(QString path);
    void take_path(const QString& stored);
    bool fits(const QString& stored);

    QString kh_soubor_;
};

KhGetdir& folder(QString caption, Binding binding);

/// A path is never cut to its field: one that is too long is refused with a message.
bool path_fits(Kh& kh, const Binding& binding, const QString& path);

}

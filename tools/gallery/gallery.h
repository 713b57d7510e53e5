#pragma once

#include "support/forms/window_driver.h"

namespace vorn {

/// The list of all that the gallery shows. A registered form with no entry of its name is opened without arguments.
class Gallery {
public:
    using Scene = std::function<void(Kh& kh, WindowDriver& windows)>;
    struct Entry {
        QString name;
        Scene scene;
    };

    /// Plays a scene on the sample firm. Every dialog that opens without a script, every work form left open is saved
    /// under `name`, every print under that of its layout. A question is answered Yes. Begin the name with that of the
    /// form, as in "FMBANK-open".
    void add(const QString& name, Scene scene) { entries_.push_back({name, std::move(scene)}); }
    /// For a dialog or a print that one call gives.
    void add(const QString& name, std::function<void(Kh&)> call) {
        add(name, [call](Kh& kh, WindowDriver&) { call(kh); });
    }

    const std::vector<Entry>& entries() const { return entries_; }

    /// Where the pictures and prints go, so that an entry can put the files it writes beside them.
    static QString& output_folder() {
        static QString folder;
        return folder;
    }

private:
    std::vector<Entry> entries_;
};

/// The last of the rows, or std::out_of_range on the empty firm, which lacks what a scene arranges from the sample.
/// Scenes take sample records only by `.value()`, `.at()` and this, so that the empty firm skips them instead of
/// aborting.
inline Row last_of(const std::vector<Row>& rows) {
    return rows.at(rows.size() - 1);
}

/// A subsystem's file adds its entries with one constant of this type.
class GallerySection {
public:
    using Declaration = void (*)(Gallery&);
    explicit GallerySection(Declaration declare) { all().push_back(declare); }

    static std::vector<Declaration>& all() {
        static std::vector<Declaration> declarations;
        return declarations;
    }
};

}

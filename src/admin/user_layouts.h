#pragma once

#include <QString>

#include <optional>
#include <span>

namespace vorn {

class Kh;

/// A built-in layout of which a user may keep an own copy, printed in its place.
struct UserLayout {
    const char* description;
    const char* built_in;
    const char* copy;
};

/// The layouts that may have a user's copy, in the order in which they are offered.
std::span<const UserLayout> user_layouts();

/// The copy's .FRX where the printing finds it (along the search path), if both of its files are there.
std::optional<QString> found_copy(Kh& kh, const UserLayout& layout);
/// The copy's .FRX in the report folder, whether it exists or not.
QString copy_path(const Kh& kh, const UserLayout& layout);
/// Whether both files of the copy are in the report folder.
bool has_copy(const Kh& kh, const UserLayout& layout);

/// Writes the built-in layout as the user's copy in the report folder, never over one that is there.
bool make_copy(Kh& kh, const UserLayout& layout);
/// Deletes both files of the copy after asking.
bool delete_copy(Kh& kh, const UserLayout& layout);
/// Makes the copy print on A4 in its own orientation on whatever printer is chosen.
bool forget_printer(Kh& kh, const UserLayout& layout);

}

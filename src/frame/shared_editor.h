#pragma once

#include <map>
#include <mutex>
#include <vector>

namespace vorn {

class Station;

/// An editor of records that other stations share: a window or a command that saves through the three-way merge.
/// Each is one constant at namespace scope beside its code, and joins the list of the program's editors when the
/// program starts. The merge, the code list, the record editor and the savers of a detail or a row take one, so that
/// no editor saves over shared records without being named, and the table of two-station cases runs for every one.
class SharedEditor {
public:
    /// The name is a word of letters, digits and underscores ("desk_settings"), unique in the program.
    explicit SharedEditor(const char* name);
    SharedEditor(const SharedEditor&) = delete;
    SharedEditor& operator=(const SharedEditor&) = delete;

    const char* name() const { return name_; }
    /// How many saves began through this editor at that station, of those that this process runs.
    long saves(const Station& station) const;
    void count_save(const Station& station) const;

private:
    const char* name_;
    mutable std::mutex counting_;
    mutable std::map<const Station*, long> saves_;
};

/// Every editor of shared records that the program holds, in the order they joined.
const std::vector<const SharedEditor*>& shared_editors();

}

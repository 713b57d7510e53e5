/*
 * Lists the program's editors and counts their saves by station, with a mutex for each editor's
 * counts.
 */
#include "frame/shared_editor.h"

namespace vorn {
namespace {

std::vector<const SharedEditor*>& registry() {
    // Built on first use, so constants in different source files can join in any order.
    static std::vector<const SharedEditor*> editors;
    return editors;
}

}

SharedEditor::SharedEditor(const char* name) : name_(name) {
    registry().push_back(this);
}

long SharedEditor::saves(const Station& station) const {
    const std::scoped_lock guard(counting_);
    const auto found = saves_.find(&station);
    return found == saves_.end() ? 0 : found->second;
}

void SharedEditor::count_save(const Station& station) const {
    const std::scoped_lock guard(counting_);
    ++saves_[&station];
}

const std::vector<const SharedEditor*>& shared_editors() {
    return registry();
}

}

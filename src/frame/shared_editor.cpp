#include "frame/shared_editor.h"

namespace vorn {
namespace {

std::vector<const SharedEditor*>& registry() {
    static std::vector<const SharedEditor*> editors;
    return editors;
}

}

SharedEditor::SharedEditor(const char* name) : name_(name) {
    registry().push_back(this);
}

const std::vector<const SharedEditor*>& shared_editors() {
    return registry();
}

}

/*
 * Passes the request to the dialog plugged into `kh`, which must be there before the first call.
 */
#include "posting/forms/pap_mark.h"

#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {

std::optional<QString> fmpap_denik(Kh& kh, const QString& pap_id) {
    auto* editor = kh.plugged<PapMarkEditor>();
    invariant(editor, "Dialog pro úpravu PAP operace není k dispozici.");
    return editor->fmpap_denik(kh, pap_id);
}

}

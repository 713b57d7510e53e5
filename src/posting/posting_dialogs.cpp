/*
 * Looks up the dialogs plugged into the station, throwing a Bug when there are none.
 */
#include "posting/posting_dialogs.h"

#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {

PostingDialogs& PostingDialogs::of(Kh& kh) {
    if (auto* dialogs = kh.plugged<PostingDialogs>())
        return *dialogs;
    throw Bug("Dialogy pro zaúčtování nejsou k dispozici.");
}

}

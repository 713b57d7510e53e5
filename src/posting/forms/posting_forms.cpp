/*
 * Connects the posting code to its windows: each question of `PostingDialogs` is passed to the
 * dialog that asks it, and the answer is returned unchanged. `plug_posting_dialogs` must run on
 * the station before a posting needs one of them.
 */
#include "posting/forms/posting_forms.h"

#include "frame/station.h"
#include "posting/forms/amount_dialogs.h"
#include "posting/forms/difference_dialogs.h"
#include "posting/forms/fmuct1.h"

namespace vorn {
namespace {

class PostingWindows final : public PostingDialogs {
public:
    std::optional<Amounts> ask_part(Kh& kh, const PartRequest& request) override { return fmccastka(kh, request); }
    PostingLocks confirm_lines(Kh& kh, Doklad& doklad, const Books& books) override {
        return fmuct1(kh, doklad, books);
    }
    PostingLocks ask_return(Kh& kh, LedgerReturn& request) override { return fmsaldoo(kh, request); }
    PostingLocks settle_difference(Kh& kh, PlaFa& pairing) override {
        // The pairing itself decides which dialog settles the difference: `rozdilm` when it is
        // foreign, `rozdilp` otherwise.
        return pairing.is_foreign() ? rozdilm(kh, pairing) : rozdilp(kh, pairing);
    }
};

}

void plug_posting_dialogs(Station& station) {
    station.plug<PostingDialogs>(std::make_shared<PostingWindows>());
}

}

#pragma once

#include "posting/zamkni_hkf.h"

namespace vorn {

/// How an import into a cash desk's documents ended.
enum class DeskImport { Stored, Refused, Abandoned };

/// Stores an import into the desk `desk` in one transaction, under the cash posting locks and the desk's record lock,
/// and tells once both are let go: "Import nebyl proveden." where another station holds the posting locks, and
/// "Pokladna … nemohla být nahrána." where it holds the desk or the desk is gone; both are Abandoned. Refused where
/// `write` refused, in its words.
DeskImport import_into_desk(Kh& kh, const char* what, const QString& desk,
                            const std::function<Verdict(const PostingLocks&, Transaction&, const Row& desk)>& write);

}

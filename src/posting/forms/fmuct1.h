#pragma once

#include "posting/doklad.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

/// Lets the user confirm or correct a proposed posting. It writes nothing: it answers with the locks of the books once
/// the lines have passed their check, and with none after a cancel.
///
///     if (const PostingLocks locks = fmuct1(kh, payment.doklad, {Book::Cash}))
///         payment.post(locks, amount);
PostingLocks fmuct1(Kh& kh, Doklad& doklad, const Books& books);

}

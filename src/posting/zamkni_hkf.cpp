/*
 * Takes the table locks that a journal write needs and runs saves under them. The books are locked
 * in the fixed order of Book with the journal last, so two stations cannot each hold what the
 * other waits for. The save helpers lock, decide and commit in an inner scope, and report the
 * verdict only after the locks are gone.
 */
#include "posting/zamkni_hkf.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"

namespace vorn {
namespace {

/// Another station's save is over in a moment, and worth waiting for.
constexpr std::chrono::seconds patience{3};

const TableDeclaration& table_of(Book book) {
    switch (book) {
    case Book::Cash:
        return POKLADNA::table;
    case Book::Bank:
        return PLATBY::table;
    case Book::Invoices:
        return FAKTURY::table;
    case Book::Pairings:
        break;
    }
    return PLAFA::table;
}

}

PostingLocks zamkni_hkf(Kh& kh, const Books& books) {
    const auto waiting = kh.prompts().progress(kh.tx("Uzamykám soubory, moment prosím"));

    PostingLocks held;
    const auto take = [&](const TableDeclaration& table) {
        return bool(held.locks_.emplace_back(kh.z_flock(table, {.patience = patience})));
    };
    // The set is sorted, so {Pairings, Invoices} still locks FAKTURY, PLAFA and then HLAKNIF. The
    // first failure ends the run, and returning an empty result frees the locks gathered so far.
    if (std::ranges::all_of(books, take, table_of) && take(HLAKNIF::table))
        return held;
    return {};
}

bool save_locked_and_tell(Kh& kh, const char* what, const std::function<PostingLocks()>& lock,
                          const std::function<Verdict(const PostingLocks&, Transaction&)>& decide) {
    enter_telling_save(kh, what);
    const Verdict verdict = [&] {
        const PostingLocks locks = lock();
        if (!locks)
            return Verdict::refuses({}); // The locking told who is in the way.
        return decide_and_commit(kh, [&](Transaction& transaction) { return decide(locks, transaction); });
    }();
    return verdict.tell(kh);
}

bool save_locked_and_tell(Kh& kh, const char* what, const Books& books,
                          const std::function<Verdict(const PostingLocks&, Transaction&)>& decide) {
    return save_locked_and_tell(
        kh, what, [&] { return zamkni_hkf(kh, books); }, decide);
}

}

#pragma once

#include <QString>
#include <functional>

namespace vorn {

class Kh;
class Transaction;

/// What a save decided inside its transaction: that it stores, or the words of its refusal. The words are shown only
/// once the transaction has ended, since a box that waits for an answer while a save may hold the folder's turn
/// stops every other station's save; a box shown inside a transaction is a `Bug`. A verdict dropped unread is a save
/// whose refusal nobody tells, so the compiler refuses it.
class [[nodiscard]] Verdict {
public:
    /// The save goes through.
    static Verdict stores() { return Verdict(); }
    /// The save is refused in these words; the transaction is rolled back. Empty words refuse without a box, only
    /// where the refusal was told already (before the transaction opened, or by the one who asked).
    static Verdict refuses(QString text, QString title = {}) {
        Verdict verdict;
        verdict.refused_ = true;
        verdict.text_ = std::move(text);
        verdict.title_ = std::move(title);
        return verdict;
    }

    bool is_stored() const { return !refused_; }
    explicit operator bool() const { return is_stored(); }
    const QString& text() const { return text_; }
    const QString& title() const { return title_; }

    /// Outside the transaction: shows the words of a refusal in the stop box, and answers whether the save stores.
    bool tell(const Kh& kh) const;

private:
    bool refused_ = false;
    QString text_;
    QString title_;
};

/// A save that tells its refusal is entered here and nowhere else inside another save: it throws a `Bug` when a
/// session of the station is inside a transaction. Checked on entry, so a test of the path that stores catches a
/// save nested in another as surely as one of its refusals; what runs inside takes the `Transaction&` and answers a
/// `Verdict`.
void enter_telling_save(const Kh& kh, const char* what);

/// The one wrapper of a save that tells: enters as above, opens the transaction, runs `decide` in it, commits when it
/// stores, and tells the words of a refusal once the transaction has ended. Answers whether the save stored.
bool save_and_tell(Kh& kh, const char* what, const std::function<Verdict(Transaction&)>& decide);

/// The part of it that runs under the transaction: opens it, runs `decide`, commits when it stores, and answers the
/// verdict untold, for a save that tells it later (after it let go of its locks, or after a round asked again).
Verdict decide_and_commit(Kh& kh, const std::function<Verdict(Transaction&)>& decide);

}

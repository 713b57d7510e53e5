#pragma once

#include <QString>

namespace vorn {

class Kh;

/// What a save decided inside its transaction: that it stores, or the words of its refusal. The words are shown only
/// once the transaction has ended, since a box that waits for an answer while a save may hold the folder's turn
/// stops every other station's save; a box shown inside a transaction is a `Bug`.
class Verdict {
public:
    /// The save goes through.
    static Verdict stores() { return Verdict(); }
    /// The save is refused in these words; the transaction is rolled back. Empty words refuse without a box, where
    /// the refusal was told already.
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

}

#pragma once

#include <QString>

#include <array>

namespace vorn {

class Kh;

/// Which saved cash documents of one desk are printed again.
struct ReprintRequest {
    enum class Direction { All = 1, Receipts, Expenses };
    enum class Choice { List = 1, Range };

    QString desk;
    Direction direction = Direction::All;
    Choice choice = Choice::List;
    /// The numbers in the cash book; 0 stands for none.
    std::array<qint64, 3> numbers = {};
    qint64 from = 0;
    qint64 to = 0;
};

/// Prints the chosen documents straight on the printer, each in the form in which it was entered: a bulk receipt or a
/// summary expense whole, from its first document. Many documents are printed only after asking. False when nothing
/// was printed because the request was wrong or the user declined, which has been shown.
bool reprint_documents(Kh& kh, const ReprintRequest& request);

}

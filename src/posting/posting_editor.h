#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

class Kh;

/// What the posting editor found wrong with a document's lines before saving them.
struct PostingEditorCheck {
    enum class Fault { None, Account, Centre, Job, Balance };

    Fault fault = Fault::None;
    /// The line to correct, counted from 1; 0 for the balance.
    RecordNumber line = 0;
    /// The notice that tells the user why.
    QString text;

    explicit operator bool() const { return fault == Fault::None; }
};

/// The posting editor's check of all lines with an amount, in their order: the account must be in the chart, the centre
/// and the job in their registers where the firm and the account require them, and the two sides must balance. Unlike
/// the check of a document that is being posted, it changes no line and accepts a closed job.
PostingEditorCheck uctovani_kontrola(Kh& kh, const RowSet& lines);

}

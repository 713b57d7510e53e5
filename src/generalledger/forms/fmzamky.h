#pragma once

#include "generalledger/journal_book.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// Locks and unlocks the rows of one journal, or of all of them, by period.
class FmZamky final : public FrmParent {
public:
    explicit FmZamky(Station& station);

private:
    void change(bool lock);

    int obdobi_ = 0;
    JournalBook book_ = JournalBook::All;
};

}

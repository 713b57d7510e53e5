#pragma once

#include "generalledger/journal_book.h"
#include "ui/lists/browser.h"

namespace vorn {

struct FormArguments;

/// The rows of one book's journal, or of all books', each beside its document, which it opens.
class FmDenik final : public Browser {
public:
    FmDenik(Station& station, const FormArguments& arguments);

private:
    void vyber(const Row& row) override;
    void offer_filters();
    KhGrid& columns();
    void tisk();
    void edit_pap(const Row& row);

    JournalBook book_;
    bool has_pap_;
};

}

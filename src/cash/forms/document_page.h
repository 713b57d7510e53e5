#pragma once

#include "cash/forms/entry_page.h"

namespace vorn {

class Fmdane;
class PlainBox;
class UctGrid;

/// The page of a document with one amount: an invoice payment, a tax document, a universal or a split document.
class DocumentPage final : public EntryPage {
public:
    /// `finish` moves the focus to the button that ends the document.
    DocumentPage(Kh& kh, CashEntry& entry, Action finish);

    void show_document() override;
    void focus_first() override { receipt_.focus(); }
    /// Goes to the variable symbol, from which Enter then opens the list of invoices.
    void ask_for_invoice();
    /// After a failed check of the posting.
    void focus_wrong_line();

private:
    PlainBox& amount_box(const QString& caption, const Field<Decimal>& field);
    Control& amount_boxes();
    Control& posting_bar();
    void prepocet_page1();

    void faktury();
    void uctovat();
    void rozepsat();

    Row& document_;
    Action finish_;
    bool asked_for_invoice_ = false;
    Cursor split_list_;
    Control& symbol_;
    Control& receipt_;
    Fmdane& vat_;
    UctGrid& posting_;
};

}

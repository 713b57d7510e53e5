#pragma once

#include <QString>
#include <vector>

namespace vorn {

class Faktura;
class Kh;

/// Named copies of an invoice with its posting lines, which the user loads into the invoice in hand. They are the
/// firm's, shared by all users, and carry no book number, period or VAT return.
class InvoiceTemplates {
public:
    struct Item {
        QString name;
        QString code; ///< empty for the row that says there is none
    };

    /// The templates of a side, or of one kind, by name.
    InvoiceTemplates(Kh& kh, const QString& side, const QString& only_kind = {});

    const std::vector<Item>& items() const { return items_; }
    int selected = 0;

    /// Overwrites the invoice with the selected template after asking. False when nothing was loaded.
    bool load(Faktura& invoice);
    /// Deletes the selected template after asking.
    bool remove();
    /// Stores the invoice as a new template, or over the selected one, under a name that the user types.
    bool save(const Faktura& invoice, bool as_new);

private:
    const Item* chosen() const;
    void store_lines(const QString& code, const Faktura& invoice);

    Kh& kh_;
    QString side_;
    std::vector<Item> items_;
};

}

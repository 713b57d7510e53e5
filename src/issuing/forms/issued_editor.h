#pragma once

#include "issuing/tisk_fa.h"
#include "ui/lists.h"

namespace vorn {

/// The firm's main bank account (0) and the further ones that are filled in (1 to 4), by their numbers.
Choices bank_account_choices(Kh& kh);

/// What the editors of every kind of issued document share: the customer and the address, the final recipient, the
/// currency, the footer, and the save that starts the next new document or closes the window. The issuing object
/// numbers, totals, stores, stages, prints and mails; an editor only collects what is typed.
class IssuedEditor : public FrmParent {
protected:
    IssuedEditor(Station& station, const FormArguments& arguments, QString kind);

    /// Loads the stored document or starts a new one of the editor's kind.
    bool usefiles() override;
    /// A document that was not touched since it was opened or started is left at once; otherwise the user confirms.
    bool may_close() override;
    void opened() override;
    /// After the next new document has been started.
    virtual void started_next() {}
    /// Before the document is stored, for what the save is to do besides; the user may be asked here.
    virtual void storing() {}
    /// After the document was stored, before the next one starts or the window closes.
    virtual void stored(const IssuedSave&) {}

    Control& customer_block();
    Control& recipient_box();
    Control& currency_row();
    Control& more_page();
    Control& dates();
    Control& language_box();
    Control& account_box();
    Control& footer_button();
    /// "Uložit", "Tisk", "E-mail" and "Konec", and what the editor adds before "Konec".
    Control& button_bar(Controls more = {});

    /// The footer for the document's language from the invoicing settings.
    void footer_for_language();
    void take_customer(const Row& customer);
    void save();
    void print();
    void mail();
    /// The right to issue: without it the editor only shows, prints and mails.
    bool may_issue() const { return may_issue_; }

    QString id_;
    QString kind_;
    TiskFa document_{kh};

private:
    QStringList recipients_of(qint64 customer);
    void show_recipients();

    /// All that the user can change, in one text, to tell whether anything was.
    QString typed_state() const;

    bool may_issue_ = false;
    QString untouched_;
    QStringList recipients_;
    ComboBox* recipient_box_ = nullptr;
};

}

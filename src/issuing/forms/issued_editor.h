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
    bool may_close() override { return kh.ask("Konec bez uložení změn ?"); }
    /// After the next new document has been started.
    virtual void started_next() {}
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

    bool may_issue_ = false;
    QStringList recipients_;
    ComboBox* recipient_box_ = nullptr;
};

}

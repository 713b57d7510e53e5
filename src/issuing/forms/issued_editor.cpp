/*
 * Implements what the editors of issued documents share: blocks of controls bound to one document
 * row, the choice of a customer, and the cycle of loading, saving and closing. A derived editor
 * calls usefiles first and then puts its window together from the blocks, which rely on the rights
 * and recipients read there. Choosing a customer copies the card into the document and replaces
 * the list of recipients. A text snapshot of everything typed decides whether closing asks, so it
 * is taken again whenever a fresh document starts in the same window.
 */
#include "issuing/forms/issued_editor.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/faktvz.h"
#include "dictionary/meny.h"
#include "frame/tiskw.h"
#include "issuing/forms/issuing_dialogs.h"
#include "issuing/issued_mail.h"
#include "issuing/pre_posting.h"
#include "posting/faktura.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/windows/edit_conflicts.h"

namespace vorn {

using namespace OPISY;

// The first argument is the identity of a stored document; once trimmed, an empty one makes
// usefiles start a new document of the given kind.
IssuedEditor::IssuedEditor(Station& station, const FormArguments& arguments, QString kind)
    : FrmParent(station), id_(arguments.par1.to_text().trimmed()), kind_(std::move(kind)) {}

bool IssuedEditor::usefiles() {
    // Has to be known before the controls are built, because button_bar enables "Uložit" by its
    // value at that moment.
    may_issue_ = kh.rights().allows(Right::Issuing);
    if (id_.isEmpty())
        document_.prazdna(kind_);
    else if (document_.nacti(id_) && document_.doc[REZIM_PDP])
        kh.inform("Režim přenesení daňové povinnosti.");
    // Filled before recipient_box builds its choices from it; the document must already be loaded,
    // since the list depends on its customer number.
    recipients_ = recipients_of(document_.doc[OCFM]);
    // A stored final recipient stays, also when the customer's list no longer has it.
    const QString recipient = document_.doc[OKPRIJEMCE].trimmed();
    if (!recipient.isEmpty() && !recipients_.contains(recipient))
        recipients_.prepend(recipient);
    bind_to(document_.doc);
    document_.captions = captions_of(*this);
    return true;
}

// Customer number 0 means an address typed by hand, and only then can the address fields be
// edited. Once a customer is settled, take_customer fills them from the card and they lock. The
// DIČ additionally needs the firm's own cfdph flag, which is read once while the block is built.
Control& IssuedEditor::customer_block() {
    Cfm& customer = partner("Odběratel:", OCFM);
    customer.on_settled([this, &customer] {
        if (const auto found = customer.partner())
            take_customer(*found);
    });
    const auto typed = [this] { return document_.doc[OCFM] == 0; };
    const bool payer = kh.firm().cfdph;
    return stack({
        row({customer, icon_button(icons::open, "Otevřít kartu odběratele",
                                   [this, &customer] {
                                       // The card opens only for a number that is filled in and
                                       // still found among the customers; otherwise the user is
                                       // sent back to the customer field.
                                       if (document_.doc[OCFM] &&
                                           kh.table(AFM::table).find(AFM::FCIS, document_.doc[OCFM]))
                                           frm_reg(kh, "FMAFM1", document_.doc[OCFM]);
                                       else
                                           customer.focus();
                                   })}),
        text({}, ONA1).enabled_when(typed),
        text({}, ONA2).enabled_when(typed),
        text({}, OULI).enabled_when(typed),
        row({number({}, OPSC, "@Z 99999").enabled_when(typed), text({}, OOBE).enabled_when(typed)}),
        row({number("IČO:", OICO, company_number_picture).enabled_when(typed),
             text("DIČ:", ODIC, "@!").enabled_when([typed, payer] { return typed() && payer; })}),
    });
}

// Keeps a pointer to the box, so that show_recipients can exchange its choices when the customer
// changes or the next document starts.
Control& IssuedEditor::recipient_box() {
    recipient_box_ = &choice("Kon. příjemce:", OKPRIJEMCE, choices_of(recipients_));
    return *recipient_box_;
}

Control& IssuedEditor::currency_row() {
    // Crowns force the rate to 1 and lock the rate field. Another currency takes its listed rate
    // at the three decimals the field can show, so 25.1234 becomes 25.123. A currency that is not
    // in the table leaves the previous rate standing.
    return row({choice("Měna:", ONAPMENA, currency_choices(kh, "Kč")).on_change([this] {
                    if (document_.is_in_crowns())
                        document_.doc.set(ONAPKURS, 1);
                    else if (const auto found =
                                 kh.table(MENY::table).find(MENY::MENA, document_.doc[ONAPMENA].trimmed()))
                        document_.doc.set(ONAPKURS, (*found)[MENY::KURS].rounded(3));
                }),
                number("Kurz:", ONAPKURS, "9999.999").enabled_when([this] { return !document_.is_in_crowns(); })});
}

Control& IssuedEditor::more_page() {
    const auto typed = [this] { return document_.doc[OCFM] == 0; };
    const bool payer = kh.firm().cfdph;
    return stack({
        text("Smlouva:", ONAPSML).enabled_if(payer),
        text("Objednávka:", ONAPOBJ).enabled_if(payer),
        row({text("Adresa podle rejsříku:", SULI).enabled_when(typed), text({}, SOBE).enabled_when(typed)}),
        text("Země:", OZEME).enabled_when([typed, payer] { return typed() && payer; }),
    });
}

Control& IssuedEditor::dates() {
    return row({date("Vystavení:", ODATVY), date("Odeslání:", ODATOD)});
}

// The firm's own patterns share one number with the built-in languages 1 to 3. Pattern 4 is stored
// as own_type_base + 4, and footer_for_language takes the base off again, so both must use the
// same offset. Patterns numbered 0 or less are not offered.
Control& IssuedEditor::language_box() {
    Choices languages{{"ČJ", 1}, {"AJ", 2}, {"NJ", 3}};
    for (const Row& pattern : kh.table(FAKTVZ::table).rows())
        if (pattern[FAKTVZ::CISVZ] > 0)
            languages.emplace_back(pattern[FAKTVZ::OZNFAK].trimmed(), own_type_base + pattern[FAKTVZ::CISVZ]);
    return choice("Jazyk:", ONAPJAZYK, languages).on_change([this] { footer_for_language(); });
}

// The value is the number of the account's column, not its place in the list: with DUCT2 blank,
// DUCT3 is offered second or third but still stored as 3. The main account is listed even when it
// is blank, so value 0 can be shown in any case.
Choices bank_account_choices(Kh& kh) {
    const Row dod = kh.dod();
    Choices accounts{{dod[DOD::DUCT].trimmed(), 0}};
    for (int index = 1; index <= 4; ++index)
        if (const QString account = dod.value("DUCT" + QString::number(index)).to_text().trimmed(); !account.isEmpty())
            accounts.emplace_back(account, index);
    return accounts;
}

Control& IssuedEditor::account_box() {
    return choice("Uhradit na účet:", OBANK_UCET, bank_account_choices(kh));
}

Control& IssuedEditor::footer_button() {
    return button("patička",
                  [this] {
                      // Backing out of the text dialog gives nothing and leaves the footer as it
                      // was.
                      if (const auto footer = fmedit_tx(kh, "Zadejte patičku faktury", document_.doc[ODFAP1]))
                          document_.doc.set(ODFAP1, *footer);
                  })
        .tip("Zobrazit a opravit patičku faktury");
}

Control& IssuedEditor::button_bar(Controls more) {
    Controls bar{
        button("Uložit", [this] { save(); }).tip("Uložit změny").key("Ctrl+Return").enabled_if(may_issue_),
        // Tab stays among the item cells, so the two are also reached by their keys.
        button("Tisk", [this] { print(); }).tip("Tisk faktury").key("Ctrl+P").for_viewers(),
        button("E-mail", [this] { mail(); }).tip("Odeslání faktury e-mailem").key("Ctrl+E").for_viewers(),
    };
    bar.insert(bar.end(), more.begin(), more.end());
    bar.push_back(gap());
    bar.push_back(cancel_button("Konec").tip("Zrušit"));
    return buttons(bar);
}

// Replaces the whole footer, including one edited by hand, whenever the new language has a text to
// offer.
void IssuedEditor::footer_for_language() {
    const int language = document_.doc[ONAPJAZYK];
    const Row dodf = kh.dodf();
    const auto not_blank = [](const QString& text) { return !text.trimmed().isEmpty(); };
    // Strictly greater, because own patterns start at base + 1. A pattern that is gone or has a
    // blank footer changes nothing, so the footer of the previous choice stays.
    if (language > own_type_base) {
        const auto pattern = kh.table(FAKTVZ::table).find(FAKTVZ::CISVZ, language - own_type_base);
        if (pattern && not_blank((*pattern)[FAKTVZ::NAPDFAP1]))
            document_.doc.set(ODFAP1, (*pattern)[FAKTVZ::NAPDFAP1]);
        return;
    }
    // A built-in language does set a footer: language 3 with a blank DFAP1_NJ falls back to DFAP1,
    // as does language 1.
    document_.doc.set(ODFAP1, language == 2 && not_blank(dodf[DODF::DFAP1_AJ])   ? dodf[DODF::DFAP1_AJ]
                              : language == 3 && not_blank(dodf[DODF::DFAP1_NJ]) ? dodf[DODF::DFAP1_NJ]
                                                                                 : dodf[DODF::DFAP1]);
}

// Splits the customer's recipient list into trimmed lines without the blank ones: "A", an empty
// line and " B " give "A" and "B". Customer 0 is not looked up, and a customer without the
// KPRIJ_ANO flag counts as having no list.
QStringList IssuedEditor::recipients_of(qint64 customer) {
    QStringList names;
    const auto found = customer ? kh.table(AFM::table).find(AFM::FCIS, customer) : std::nullopt;
    if (found && (*found)[AFM::KPRIJ_ANO])
        for (const QString& line : (*found)[AFM::KPRIJEMCI].split('\n'))
            if (!line.trimmed().isEmpty())
                names.append(line.trimmed());
    // The result is never empty, as take_customer reads its first element; the empty name also
    // stands for "no final recipient".
    if (names.isEmpty())
        names.append(QString());
    return names;
}

// The pointer is null in an editor that never calls recipient_box, which the advance invoice does
// but others need not.
void IssuedEditor::show_recipients() {
    if (recipient_box_)
        recipient_box_->set_choices(choices_of(recipients_));
}

// Copies the card into the document, so later changes of the card do not reach it through this
// editor. Name, address and company numbers are overwritten even with blanks.
void IssuedEditor::take_customer(const Row& customer) {
    using namespace AFM;
    document_.doc.set(ONA1, customer[FNA1])
        .set(ONA2, customer[FNA2])
        .set(OULI, customer[FULI])
        .set(OPSC, customer[FPSC])
        .set(OOBE, customer[FOBE])
        .set(OCFM, customer[FCIS])
        .set(ODIC, customer[FDIC])
        .set(OICO, customer[FICO])
        .set(SULI, customer[FSULI])
        .set(SOBE, customer[FSOBE])
        .set(OZEME, customer[FZEME]);
    // The payment term and the contract below are replaced only when the card has them; a customer
    // with a term of 0 keeps the days already in the document.
    if (customer[FSPL])
        document_.doc.set(OSPL, customer[FSPL]);
    if (!customer[FSMLOUVA].trimmed().isEmpty())
        document_.doc.set(ONAPSML, customer[FSMLOUVA]);
    if (!customer[FPOZN].trimmed().isEmpty())
        kh.inform(customer[FPOZN], "Poznámka");
    recipients_ = recipients_of(customer[FCIS]);
    show_recipients();
    // A recipient the new customer also has is kept. Any other gives way to the first in the list,
    // which is the empty name when the customer has none.
    if (!recipients_.contains(document_.doc[OKPRIJEMCE].trimmed()))
        document_.doc.set(OKPRIJEMCE, recipients_.front());
}

void IssuedEditor::opened() {
    untouched_ = typed_state();
}

// The question is asked only when the snapshots differ. A change that was typed and then taken
// back gives the same text and closes without asking.
bool IssuedEditor::may_close() {
    return typed_state() == untouched_ || kh.ask("Konec bez uložení změn ?");
}

// Covers the document row, both row tables and the few values held outside them. A new field kept
// elsewhere must be added here, or its changes would be lost on closing without a question.
QString IssuedEditor::typed_state() const {
    QStringList values;
    const auto take = [&values](const Row& row) {
        for (int column = 0; column < int(row.schema()->columns().size()); ++column)
            values << row.value(column).to_text();
    };
    take(document_.doc);
    document_.zbozi.scan(take);
    document_.fakt1.scan(take);
    values << QString::number(document_.pom_typ) << document_.zal_zaklad.to_string() << document_.zal_dph.to_string()
           << document_.zal_saz.to_string();
    // The separator keeps neighbouring values apart: "1" and "23" would otherwise read the same as
    // "12" and "3".
    return values.join(QChar(0));
}

// Runs the hooks in a fixed order: storing before the write, stored after it, and started_next
// only when another new document follows. A failed write ends the save with everything typed still
// in the window.
void IssuedEditor::save() {
    storing();
    // The message is shown before the result is tested, so it reaches the user both when the write
    // failed and when it succeeded with a remark.
    const IssuedSave saved = document_.uloz();
    if (!saved.message.isEmpty())
        kh.inform(saved.message);
    if (!saved.stored)
        return;
    // The document is already stored here, so declining the posting leaves it stored and merely
    // unposted. The proposal reads the identity and the items, which is why it comes before the
    // document is emptied.
    if (saved.wants_posting) {
        Faktura invoice(kh);
        if (propose_staged_posting(kh, invoice, document_.doc[ID], document_.zbozi, document_.is_credit_note()) &&
            fmfaktw1(kh, invoice))
            invoice.uloz();
    }
    if (saved.stored)
        stored(saved);
    // An existing document closes its window after the save; a new one is followed by the next new
    // one in the same window.
    if (!saved.was_new) {
        release();
        return;
    }
    document_.prazdna(kind_);
    recipients_ = recipients_of(0);
    show_recipients();
    started_next();
    // Last on purpose: rows that started_next adds belong to the fresh document and must not count
    // as changes by the user.
    untouched_ = typed_state();
}

void IssuedEditor::print() {
    tiskw(kh, document_.print_job());
}

void IssuedEditor::mail() {
    send_issued(kh, document_);
}

}

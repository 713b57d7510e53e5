/*
 * Builds the partner controls that two windows share and carries out the actions behind their
 * buttons. Each action takes the same path: `read_` gives the partner as edited so far, a function
 * of the partner module works on that copy, and `write_` hands the result back to the window.
 * Nothing here writes to a table. `window_` decides which fields and lengths differ between the
 * editor and the dialog. The pages must be built before a register is asked, because building them
 * sets the pointers that ask_register uses to move the focus.
 */
#include "masterdata/forms/partner_pages.h"

#include "dictionary/afm.h"
#include "masterdata/partners.h"

namespace vorn {

using namespace AFM;

// The callbacks are kept and called later from the controls, so whatever they capture must live as
// long as this object.
PartnerPages::PartnerPages(Kh& kh, Window window, std::function<Row()> read, std::function<void(const Row&)> write)
    : kh_(kh), window_(window), read_(std::move(read)), write_(std::move(write)) {}

Controls PartnerPages::top() {
    Controls members{
        row({shown("Číslo partnera:", FCIS, "9999999999"), check_box("Neaktivní:", NEAKT)}),
        text("Název:", FNA1),
        text({}, FNA2),
    };
    if (window_ == Window::Editor)
        members.push_back(number("ID položky z odbytu:", ID_ODBYT, "9999999999"));
    return members;
}

FormPages& PartnerPages::pages() {
    // The qualifier is needed: inside the class, plain `pages` would find this member function and
    // not the free one that builds the set of pages.
    return vorn::pages(
        {basic_page(), more_page(), contacts_page(), accounts_page(), recipients_page(), foreign_payments_page()});
}

// The handlers capture `this`, so the object must stay at its address while the buttons exist.
// Both windows keep it as a member.
Controls PartnerPages::register_buttons() {
    return {
        button("DPH", [this] { check_vat_payer_now(); }).named("dph").tip("Ověřit plátce DPH"),
        button("OR", [this] { ask_register(FirmRegister::Business); }).named("CMB_ARES").tip("Obchodní rejstřík"),
        button("Živ.R", [this] { ask_register(FirmRegister::Trade); }).named("ziv_r").tip("Živnostenský rejstřík"),
    };
}

FormPage& PartnerPages::basic_page() {
    // The box is made ahead of the page so that its address can be kept. ask_register sends the
    // user back to it when the company number is missing.
    company_number_ = &number("IČO:", FICO, company_number_picture);
    basic_ = &page(
        "Základní údaje",
        {
            text("Doručovací adresa - ulice, č.p.:", FULI),
            row({number("PSČ, obec:", FPSC, "99999"), text({}, FOBE)}),
            text("Země:", FZEME),
            row({*company_number_,
                 icon_button(icons::edit, "Vytvoří DIČ z IČO", [this] { derive_vat_id_now(); }).named("cmb_dic")}),
            row({text("DIČ:", FDIC), check_box("Plátce DPH:", FDPH)}),
            check_box("Fyzická osoba", FFYZ),
            text("Banka:", FBAN),
            text("Účet:", FUCT),
            number("Spec.symbol:", FSPE, "9999999999"),
            number("Splatnost ve dnech:", FSPL, "999"),
        });
    return *basic_;
}

FormPage& PartnerPages::more_page() {
    Controls members{
        number("Středisko:", FLIN, "999"),
        number("% penále:", FPEN, "99.999"),
        number("Priorita pro neplatiče:", FPRIOR, "9"),
        row({text("Adresa podle obch.rejstříku:", FSULI), text({}, FSOBE)}),
        text("Zakázka:", FZAKAZKA),
        text("Smlouva:", FSMLOUVA),
    };
    // Inserted at this point so that the invoicing note stays last in both windows.
    if (window_ == Window::Editor)
        members.push_back(check_box("Pohledávka se postoupí - faktoring", FAKTORING));
    members.push_back(memo("Poznámka k fakturaci:", FPOZN));
    return page("Další informace", members);
}

FormPage& PartnerPages::contacts_page() {
    // The dialog offers less room for the addresses than the fields have.
    const int mail_length = window_ == Window::Editor ? FEMAIL1.width : 30;
    // The limit taken from FEMAIL1 applies to all four address boxes, the one for reminders
    // included.
    return page("Kontakty",
                {
                    text("Kontakt:", FJME),
                    text("Telefon:", FTEL),
                    text("Fax:", FFAX),
                    text("E-maily:", FEMAIL1).length(mail_length),
                    text({}, FEMAIL2).length(mail_length),
                    row({text({}, FEMAIL3)
                             .length(mail_length)
                             .tip("Tetno e-mail se použije pro odesílání faktur - pokud není vyplněn, použije se 1. v "
                                  "pořadí."),
                         label("(pro odesílání faktur)")}),
                    row({check_box("Posílat upomínky na e-mail:", UPOM_EML), text({}, UPOM_ADR).length(mail_length)}),
                });
}

FormPage& PartnerPages::accounts_page() {
    Controls members;
    // The first account is on the basic page in both windows. The editor repeats it here, bound to
    // the same field.
    if (window_ == Window::Editor)
        members.push_back(text("1. účet:", FUCT));
    const Field<QString> further[] = {FUCT2, FUCT3, FUCT4, FUCT5, FUCT6};
    // The caption runs two ahead of the index: index 0 gives "2. účet:" with FUCT2, index 4 gives
    // "6. účet:" with FUCT6.
    for (int index = 0; index < int(std::size(further)); ++index)
        members.push_back(text(QString("%1. účet:").arg(index + 2), further[index]));
    return page("Další bank.účty", members);
}

// The list of final recipients can be edited only while the box above it is ticked. The condition
// asks `read_` and not the table, so it follows a tick that has not been saved yet.
FormPage& PartnerPages::recipients_page() {
    return page("Kon.příjemci", {
                                    check_box("Povolit konečné příjemce", KPRIJ_ANO),
                                    label("Seznam konečných příjemců - každý na jeden řádek."),
                                    memo({}, KPRIJEMCI).enabled_when([this] { return read_()[KPRIJ_ANO]; }),
                                });
}

FormPage& PartnerPages::foreign_payments_page() {
    return page("Platby v CM",
                {
                    text("Účet:", PL_UCET),
                    text("SWIFT:", PL_SWIFT),
                    text("Banka:", PL_BA1),
                    text({}, PL_BA2),
                    text("Adr.banky:", PL_ADRB1),
                    text({}, PL_ADRB2),
                    text("Statistický kód:", PL_STATK),
                    text("Země příjemce:", PL_ZEMEP, "!!"),
                    text("Země banky příjemce:", PL_ZEMEB, "!!"),
                    text("Úhrada výloh:", PL_VYLOHY),
                    row({text("Poukázání:", PL_KLIC1), text({}, PL_KLIC2), text({}, PL_KLIC3), text({}, PL_KLIC4)}),
                    text("Kontaktní osoba:", PL_OSOBA),
                });
}

void PartnerPages::check_vat_payer_now() {
    Row partner = read_();
    // An empty result means that there is no account to offer, and the partner is then not written
    // back. An account field holding nothing but spaces counts as empty.
    const QString account = check_vat_payer(kh_, partner);
    // An account that the user filled in is never replaced.
    if (!account.isEmpty() && partner[FUCT].trimmed().isEmpty())
        write_(partner.set(FUCT, account));
}

void PartnerPages::ask_register(FirmRegister source) {
    if (!confirm_register_lookup(kh_, source))
        return;
    Row partner = read_();
    // Without a company number there is nothing to look up. The basic page is activated before its
    // box gets the focus, since the user may be on another page.
    if (!ensure_company_number(kh_, partner)) {
        basic_->activate();
        company_number_->focus();
        return;
    }
    // Written before the lookup, so that whatever ensure_company_number put into the copy is kept
    // even if the register fills nothing in.
    write_(partner);
    if (fill_from_register(kh_, partner, source))
        write_(partner);
}

void PartnerPages::derive_vat_id_now() {
    Row partner = read_();
    derive_vat_id(partner);
    write_(partner);
}

// Only columns that differ are set, so the cursor receives no writes for untouched fields: if
// `edited` differs in FDIC alone, set_value is called once. `edited` must have the columns of the
// cursor's table, as they are matched by name.
void take_changes(Cursor& cursor, const Row& edited) {
    // Taken once before the loop, so every column is compared with the state before the first
    // change.
    const Row current = cursor.row();
    for (const Column& column : edited.schema()->columns())
        if (edited.value(column.name) != current.value(column.name))
            cursor.set_value(column.name, edited.value(column.name));
}

}

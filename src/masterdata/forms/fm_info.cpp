/*
 * Sets up the firm settings form, saves it, and builds its pages for the firm, its details and its
 * bank accounts. The constructor opens the edited rows of DOD and DODN and then builds the pages,
 * whose controls work on those rows. Changing the organisation type runs propose_accounts(), which
 * fills the form at once and leaves the changes of other tables in unit_accounts_ until saving()
 * stores them. VAT edits also write to the station's firm, so ulozeni_dat() sets those values
 * again from the stored row on closing.
 */
#include "masterdata/forms/fm_info.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "frame/firm_values.h"
#include "masterdata/st_forms.h"
#include "platform/base/secrets.h"
#include "statements/organisation_accounts.h"

namespace vorn {

const SharedEditor firm_settings_editor("firm_settings");

using namespace DOD;

// Members are initialised in the order the class declares them: ftp_password_ reads dodn_ and
// shown_kind_ reads dod_, so both cursors must stay declared before them. The page builders called
// below use these members too.
FmInfo::FmInfo(Station& station)
    : FrmEditChild(station, firm_settings_editor), dod_(edit_only_row(DOD::table)), dodn_(edit_only_row(DODN::table)),
      st_forms_(open_st_forms(kh)), ftp_password_(station.secrets().reveal(dodn_[DODN::FTP_PSW])),
      shown_kind_(OrganisationType(dod_[TYP_ORG])) {
    set_read_only(!kh.rights().allows(Right::FirmSettings));
    st_forms_.set_order({ST_FORMS::POPIS});
    add({
        pages({firm_page(), details_page(), bank_accounts_page(), periods_page(), cash_and_bank_page(),
               invoice_numbers_page(), invoice_entry_page(), vat_page(), posting_page(), defaults_page(), paths_page(),
               appearance_page(), texts_page()}),
        save_buttons(),
    });
}

// An empty table first gets a blank row, so that there is a row to edit in a firm whose settings
// were never stored.
Cursor& FmInfo::edit_only_row(const TableDeclaration& declaration) {
    if (Table& rows = kh.table(declaration); rows.is_empty())
        rows.append(rows.blank());
    return edit(declaration);
}

// The field is captured by value because the predicate outlives this call. It reads the edited row
// each time it is asked, so controls follow a tick that is not saved yet.
Predicate FmInfo::is_set(const Field<bool>& field) const {
    return [this, field] { return dod_[field]; };
}

bool FmInfo::ulozeni_dat(Occasion occasion) {
    const bool closes = FrmEditChild::ulozeni_dat(occasion);
    // While the form stays open, the edited VAT values must stay in force, hence the condition.
    // The values come from kh.dod(), not from the edited dod_. The refresh after it runs in both
    // cases.
    if (closes)
        take_vat_values(kh.station().firm, kh.dod());
    kh.aktualizuj();
    return closes;
}

void FmInfo::propose_accounts() {
    const auto kind = OrganisationType(dod_[TYP_ORG]);
    // The comparison starts from the kind shown last, not the stored one. Going from Business to
    // NonProfit and on to StateFunded, the second call starts from NonProfit, whose accounts the
    // form holds by then. So shown_kind_ may change only after this call.
    const OrganisationAccounts accounts = accounts_for_kind(kh, dod_.row(), shown_kind_, kind);
    shown_kind_ = kind;
    // Only changes of DOD belong to this form's row. They are recognised by the address of the
    // table declaration, and the rest wait in unit_accounts_.
    for (const ProposedAccount& account : accounts.changed)
        if (account.table == &DOD::table)
            dod_.set_value(account.field, Value(account.to));
    add_proposed_accounts(kh, accounts);
    unit_accounts_ = accounts;
    if (!accounts.is_empty())
        kh.inform(accounts.text(kh));
}

// The constructor has already revealed the password into ftp_password_, so a row still holding it
// unprotected gets the protected form here, even if nobody touched the box.
void FmInfo::saving() {
    store_unit_accounts(kh, unit_accounts_);
    // Older data hold the password in the clear.
    if (!Secrets::is_protected(dodn_[DODN::FTP_PSW]))
        store_ftp_password(ftp_password_);
}

// The picture of DNPP is built to the column's width: one "!" and then X up to the end, so a width
// of 5 gives "!XXXX".
FormPage& FmInfo::firm_page() {
    return page("Firma",
                {
                    text("Název firmy:", DNA1),
                    text({}, DNA2),
                    text("Ulice č.p.:", DULI),
                    row({number("PSČ, obec:", DPSC), text({}, DOBE)}),
                    text("Telefon:", DTLF),
                    text("Fax:", DFAX),
                    text("E-mail:", DEMAIL),
                    number("IČO:", DICO, company_number_picture),
                    text("DIČ:", DDIC),
                    text("Nadpis pro příkaz k úhradě: V...", DNPP, QString("!").leftJustified(DNPP.width, u'X')),
                });
}

Control& FmInfo::current_rate(const QString& caption, const Field<Decimal>& field, Decimal& in_use) {
    return number(caption, field, "99.99").on_leave([this, field, &in_use] {
        // An unchanged rate asks nothing. With 21 in use and 20 typed, Yes makes 20 the rate in
        // use, and No leaves 21.
        if (dod_[field] != in_use && kh.ask("Opravdu si přejete změnit sazbu DPH ?", true))
            in_use = dod_[field];
        // Runs after either answer, so the field and the rate in use agree again; after No this
        // puts 21 back into the box.
        dod_.set(field, in_use);
    });
}

FormPage& FmInfo::details_page() {
    constexpr int register_line = 35;
    // The handlers below keep references to members of this object, so it must outlive the form.
    Firm& firm = kh.station().firm;
    // Unlike current_rate(), these rates are taken over on leaving the box without a question.
    const auto older_rate = [this](const QString& caption, const Field<Decimal>& field, Decimal& in_use) -> Control& {
        return row(
            {number(caption, field, "99.99").on_leave([this, field, &in_use] { in_use = dod_[field]; }), label("%")});
    };
    return page(
        "Údaje",
        {
            check_box("Plátce DPH", DDPH).on_change([this, &firm] { firm.cfdph = dod_[DDPH]; }),
            group("Sazby DPH:", {matrix({
                                    {row({current_rate("Snížená:", DSD1, firm.cfsd1), label("%")}),
                                     row({current_rate("Základní:", DSD2, firm.cfsd2), label("%")})},
                                    {older_rate("Další sazby:", DSD3, firm.cfsd3), older_rate({}, DSD4, firm.cfsd4)},
                                    {older_rate({}, DSD5, firm.cfsd5), older_rate({}, DSD6, firm.cfsd6)},
                                })}),
            text("Informace o zápisu do obch. rejstříku:", DOR1).length(register_line),
            text({}, DOR2).length(register_line),
            row({choice("Typ účetní jednotky:", TYP_ORG,
                        {{"Podnikatel - 500/2002Sb.", OrganisationType::Business},
                         {"Neziskovka - 504/2002Sb.", OrganisationType::NonProfit},
                         {"Příspěvková - 410/2009Sb.", OrganisationType::StateFunded}})
                     .on_change([this] { propose_accounts(); }),
                 check_box("Povolit evidenci pro PAP", PAP_ANO).enabled_when([this] {
                     return OrganisationType(dod_[TYP_ORG]) == OrganisationType::StateFunded;
                 })}),
            group("Texty pro výkazy:",
                  {
                      text("Forma účetní jednotky:", DODN::VYK_FORMA).tip("Forma účetní jednotky - pro výkazy"),
                      text("Předmět podnikání:", DODN::VYK_PREDM1).tip("Předmět podnikání pro výkazy - 1. řádek"),
                      text({}, DODN::VYK_PREDM2).tip("Předmět podnikání pro výkazy - 2. řádek"),
                  }),
        });
}

FormPage& FmInfo::bank_accounts_page() {
    constexpr int account_count = 5;
    std::vector<Controls> lines{{gap(), label("Banka:"), label("Číslo účtu:"), label("SWIFT (BIC):"), label("IBAN:")}};
    for (int index = 0; index < account_count; ++index) {
        const auto box = [&](const AnyField& first) -> PlainBox& {
            // The first account uses the bare column name and the others add their index: index 0
            // is DBAN, labelled "Účet-1", and index 4 is DBAN with "4" added, labelled "Účet-5".
            // The columns are found by name, so account_count may not exceed the numbered columns
            // in DOD.
            return text({}, {dod_, first.name + (index ? QString::number(index) : QString())});
        };
        lines.push_back(
            {label(QString("Účet-%1:").arg(index + 1)), box(DBAN), box(DUCT), box(DSWIFT).width(14), box(DIBAN)});
    }
    return page("Bank.účty", {matrix(lines)});
}

}

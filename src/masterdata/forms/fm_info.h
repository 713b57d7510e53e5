#pragma once

#include "statements/organisation_accounts.h"
#include "ui/lists.h"

namespace vorn {

/// The settings of the open firm, in DOD and DODN. The VAT switch and rates act at once while they are edited, and go
/// back to the stored ones when the form closes.
class FmInfo final : public FrmEditChild {
public:
    explicit FmInfo(Station& station);

    bool ulozeni_dat(Occasion occasion) override;

private:
    void saving() override;
    Cursor& edit_only_row(const TableDeclaration& table);
    /// Holds while the logical field of DOD is set.
    Predicate is_set(const Field<bool>& field) const;

    // The firm: fm_info.cpp.
    FormPage& firm_page();
    FormPage& details_page();
    FormPage& bank_accounts_page();
    Control& current_rate(const QString& caption, const Field<Decimal>& field, Decimal& in_use);
    /// A firm of another kind gets accounts that its statements know, and is told which settings changed.
    void propose_accounts();

    // The books: fm_info_books.cpp.
    FormPage& periods_page();
    FormPage& posting_page();
    FormPage& cash_and_bank_page();
    FormPage& invoice_numbers_page();
    FormPage& invoice_entry_page();
    Control& offsets_group();
    Control& own_periods(const QString& caption, const Field<bool>& field);
    Control& account_and_centre(const QString& caption, const Field<int>& account, const QString& centre_caption,
                                const Field<int>& centre);
    /// Lets the focus in only where the installation offers centres and jobs; elsewhere it clears the fields.
    Rule needs_centres(std::vector<AnyField> fields);
    void renumber();
    void edit_offset_texts(const std::array<Field<QString>, 3>& fields, const QString& usual_title);

    // The filer of VAT returns: fm_info_vat.cpp.
    FormPage& vat_page();

    // Defaults, paths, appearance and texts: fm_info_program.cpp.
    FormPage& defaults_page();
    FormPage& paths_page();
    FormPage& appearance_page();
    FormPage& texts_page();
    Control& colour_preview();
    Control& folder_box(const QString& caption, const Binding& path, const QString& request);
    void take_path(const Binding& box, const QString& path);
    bool store_ftp_password(const QString& password);

    Cursor& dod_;
    Cursor& dodn_;
    Cursor st_forms_;
    QString ftp_password_;
    int first_number_ = 1;
    /// The kind that the proposed accounts of the buffer are for.
    OrganisationType shown_kind_;
    /// The changes of the desks, bank accounts and invoice kinds, stored with the settings.
    OrganisationAccounts unit_accounts_;
};

}

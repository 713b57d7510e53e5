/*
 * Builds the controls that edit the head or a line of a cash document, together with the choices
 * and line buttons that go with them. The boxes are bound to the Row that the caller passes, and
 * their callbacks keep a reference to it, so what the user types is seen at once by the conditions
 * that enable the other boxes.
 */
#include "cash/forms/cash_controls.h"

#include "cash/cash_lines.h"
#include "dictionary/uzivatel.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"

namespace vorn {
namespace {

using namespace DOKLPR;

class PartnerBoxes final : public Declared<PartnerBoxes, Stack> {
public:
    PartnerBoxes(Row& document, const QString& name_caption) {
        Cfm& code = partner("Partner:", {document, CFMPO});
        // The partner's data is taken over only when the number leads to a partner; otherwise this
        // callback leaves the name and VAT id in the document alone.
        code.on_settled([&] {
            if (const auto found = code.partner())
                take_partner(document, *found);
        });
        // Decided when the number is left, because the VAT id box comes later in the Tab order and
        // reads the flag then. Leaving the VAT id clears it, so the stop is made once until the
        // number is left again.
        code.on_leave([&, this] {
            asks_vat_id_ = document[CFMPO] == 0 && document[TYPPO] == payment_type::tax_document &&
                           !cash_book.is_receipt(document);
        });
        add({code, text(name_caption, {document, NAZPO}),
             text("DIČ:", {document, DIC}, "@!").tab_stop_when([this] { return asks_vat_id_; }).on_leave([this] {
                 asks_vat_id_ = false;
             })});
    }

private:
    bool asks_vat_id_ = false;
};

}

Choices user_choices(Kh& kh, const QString& first, const std::vector<int>& signed_by) {
    Choices users{{first, 0}};
    // Number 0 is skipped because the first choice already stands for it. With signed_by {7}, a
    // retired user 7 is still offered and a retired user 8 is not, while an active user 9 is
    // offered in either case.
    const auto is_offered = [&](const Row& user) {
        const int number = user[UZIVATEL::JM_CISLO];
        return number != 0 && (!user[UZIVATEL::JM_ZRUSEN] || std::ranges::find(signed_by, number) != signed_by.end());
    };
    for (const Row& user : kh.table(UZIVATEL::table).rows(is_offered, {UZIVATEL::JM_UZIV}))
        users.emplace_back(user[UZIVATEL::JM_UZIV].trimmed(), user[UZIVATEL::JM_CISLO]);
    return users;
}

Choices posted_line_types(Kh& kh) {
    Choices types{{"Univ.", payment_type::universal}};
    // Put in front, so a VAT payer's list begins with the tax document.
    if (kh.firm().cfdph)
        types.insert(types.begin(), Choice("DPH", payment_type::tax_document));
    return types;
}

Control& partner_boxes(Row& document, const QString& name_caption) {
    return *new PartnerBoxes(document, name_caption);
}

Control& line_account_boxes(Row& line, const QString& account_caption, const QString& centre_caption,
                            const QString& job_caption) {
    // Centre and job belong to an account, so they stay disabled while it is 0. An account of 0 is
    // itself allowed. On a line that pays an invoice the whole stack is disabled, whatever the
    // account says.
    const auto has_account = [&line] { return line[UCET] != 0; };
    return stack({account(account_caption, {line, UCET}).povol_nulu(),
                  row({centre(centre_caption, {line, DOKLPR::STR}).for_account({line, UCET}).enabled_when(has_account),
                       job(job_caption, {line, ZAK}).for_account({line, UCET}).enabled_when(has_account)})})
        .enabled_when([&line] { return line[TYPPO] != payment_type::invoice; });
}

KhGrid& split_grid(Kh& kh, Cursor& lines) {
    return grid(lines, {column("Poř.", DPOR), column("T", TYPPO), column("Příjem", CASPOPM, amount_picture),
                        column("Výdej", CASPOVM, amount_picture), column("DD", DDDPO),
                        column("Účet", UCET, account_picture(kh)), column("Stř.", DOKLPR::STR),
                        column("Číslo (VS)", CISPO), column("Partner/popis", NAZPO)})
        .named("split_lines")
        .fixed_columns()
        .background(colours::grey, [](const Row& line) { return !line[ID].isEmpty(); })
        .skip_tab();
}

Button& line_up_button(Action action) {
    return icon_button("go-up", "O řádek nahoru", std::move(action)).key("PgUp").unchecked();
}

Button& line_down_button(Action action) {
    return icon_button("go-down", "O řádek dolů", std::move(action)).key("PgDown").unchecked();
}

Button& insert_line_button(Action action) {
    return button("vložit", std::move(action)).tip("Vložit řádek před aktuální").key("Ctrl+N").unchecked().skip_tab();
}

Button& remove_line_button(Action action) {
    return button("zrušit", std::move(action))
        .icon(icons::remove)
        .tip("Vymazat aktuální řádek")
        .key("Ctrl+T")
        .unchecked()
        .skip_tab();
}

}

#include "admin/forms/fmuzivatel1.h"

#include "admin/rights_pages.h"
#include "admin/users.h"
#include "dictionary/uzivatel.h"
#include "frame/user_rights.h"
#include "platform/base/secrets.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace UZIVATEL;

constexpr int email_length = 30;
constexpr int password_length = 10;

/// Everything is edited in a copy of the user's row. The stored row is locked from the first change.
class FmUzivatel1 final : public FrmModal {
public:
    FmUzivatel1(Kh& kh, const Row& user);

private:
    FormPage& data_page();
    FormPage& rights_page(const RightsPage& plan);
    FormPage& certificate_page();
    Controls right_controls(const std::vector<RightLine>& lines);
    Control& permitted_list(const QString& caption, Right right, CodeSet codes);
    QString name_as_typed() const;
    void pick_certificate();
    bool lock();
    bool save();
    bool may_close() override { return kh.ask("Konec bez uložení změn ?", true); }

    Table& users_;
    Security rights_;
    Row user_;
    QString certificate_password_;
    Lock lock_;
    Box* name_ = nullptr;
};

FmUzivatel1::FmUzivatel1(Kh& kh, const Row& user)
    : FrmModal(kh, "fmuzivatel1", "Nastavení uživatele"), users_(kh.table(table)),
      rights_(restore_from_memo(kh, user[JM_CISLO], Security::editing_size)), user_(users_.read(user.number())),
      certificate_password_(kh.station().secrets().reveal(user_[CERT_PSW])) {
    bind_to(user_);
    std::vector<std::reference_wrapper<FormPage>> all{data_page()};
    for (const RightsPage& plan : rights_pages())
        all.push_back(rights_page(plan));
    all.push_back(certificate_page());
    add({
        pages(all),
        buttons({shown("Uživatel:", JM_CISLO).named("header_number"),
                 shown("", [this] { return name_as_typed(); }).width(JM_UZIV.width).named("header_name"), gap(),
                 ok_button("Uložit", [this] { return save(); }), cancel_button("Konec")}),
    });
    for (Control* control : controls())
        if (auto* input = dynamic_cast<Input*>(control))
            input->add_change_rule([this] { lock(); });
}

FormPage& FmUzivatel1::data_page() {
    name_ = &text("Jméno a příjmení:", JM_UZIV).on_enter([this] {
        name_->edit().disconnect(this);
        connect(
            &name_->edit(), &QLineEdit::textChanged, this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    return page("Údaje", {
                             shown("Číslo uživatele:", JM_CISLO),
                             *name_,
                             text("Telefon:", JM_TEL),
                             text("E-mail:", JM_EMAIL).length(email_length),
                             check_box("Správce (může nastavovat práva ostatním uživatelům)", ADMIN),
                             check_box("Vyřazený uživatel (uživatel se nemůže přihlásit)", JM_ZRUSEN),
                             stack(right_controls(general_rights())),
                         });
}

QString FmUzivatel1::name_as_typed() const {
    return name_->widget() && name_->is_typing() ? name_->edit().text() : user_[JM_UZIV];
}

FormPage& FmUzivatel1::rights_page(const RightsPage& plan) {
    Controls members = right_controls(plan.lines);
    if (plan.heading)
        members.insert(members.begin(), heading(plan.heading));
    return page(plan.caption, members);
}

Controls FmUzivatel1::right_controls(const std::vector<RightLine>& lines) {
    Controls members;
    for (const RightLine& line : lines) {
        const Right right = line.right;
        Choices choices{"Zakázáno", "Povoleno"};
        if (line.third_choice)
            choices.emplace_back(line.third_choice);
        const Binding access(
            [this, right] { return Binding::to_value(rights_.stored(right)); },
            [this, right](const Value& value) { rights_.set(right, Binding::from_value<Access>(value)); });
        members.push_back(options(line.label, access, choices).across().named("right" + QString::number(int(right))));
        if (right == Right::CashEntry)
            members.push_back(permitted_list("Povolené pokladny:", right, CodeSet::CashDesks));
        if (right == Right::BankEntry)
            members.push_back(permitted_list("Povolené účty v bance:", right, CodeSet::BankAccounts));
    }
    return members;
}

Control& FmUzivatel1::permitted_list(const QString& caption, Right right, CodeSet codes) {
    const Binding list([this, right] { return Value(rights_.list(right)); },
                       [this, right](const Value& value) { rights_.set_list(right, value.to_text()), lock(); });
    return tx_vycet(caption, list, codes).grow();
}

FormPage& FmUzivatel1::certificate_page() {
    return page("Certifikát", {
                                  text("Cesta k elektronickému podpisu (vyhledejte dvojklikem):", CERT)
                                      .picked_only()
                                      .on_pick([this] { pick_certificate(); }, icons::open)
                                      .grow(),
                                  text("Heslo k elektronickému podpisu (pokud nebude vyplněno, budete vyzváni):",
                                       &certificate_password_)
                                      .secret()
                                      .length(password_length)
                                      .width(2 * password_length)
                                      .named(CERT_PSW.name),
                                  text("Jméno podepsané osoby:", CERT_NAME),
                                  text("Kontakt na podepsanou osobu:", CERT_CONT),
                              });
}

/// Cancelling the picker is the way to remove a certificate.
void FmUzivatel1::pick_certificate() {
    const auto chosen =
        kh.prompts().choose_file({.start = kh.paths().resolve(user_[CERT]), .filter = "PFX (*.pfx *.PFX)"});
    const QString path = chosen ? kh.paths().stored_file(*chosen) : QString();
    if (path_fits(kh, CERT, path) && lock())
        user_.set(CERT, path);
}

bool FmUzivatel1::lock() {
    if (!lock_)
        lock_ = kh.rlock(users_, user_.number());
    return bool(lock_);
}

bool FmUzivatel1::save() {
    return kh.ask("Uložit změny ?", true) && lock() && save_user(kh, user_, rights_, certificate_password_);
}

}

bool fmuzivatel1(Kh& kh, const Row& user) {
    return FmUzivatel1(kh, user).run();
}

}

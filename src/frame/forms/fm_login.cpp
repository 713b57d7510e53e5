/*
 * Lets a user in through a dialog that works directly on a Login object. The object checks the
 * name and password and keeps count of the attempts; the dialog feeds it and closes once none are
 * left. The session begins only after the dialog was confirmed.
 */
#include "frame/forms/fm_login.h"

#include "frame/forms/maker.h"
#include "frame/login.h"
#include "ui/forms.h"

namespace vorn {
namespace {

QWidget* logo() {
    constexpr int size = 64;
    auto* label = new QLabel;
    label->setPixmap(program_icon().pixmap(size));
    label->setAlignment(Qt::AlignTop);
    return label;
}

/// The login dialog. It closes by itself when the attempts run out.
class FmLogin final : public FrmModal {
public:
    FmLogin(Kh& session, Login& login) : FrmModal(session, "fm_login", msgcap), login_(login) {
        // Entering either field empties the password, so one typed for a previous name is never
        // tried with the next.
        const auto clear_password = [this] { heslo_.clear(); };
        name_box_ = &text("Jméno uživatele:", &login.ujmeno)
                         .named("ujmeno")
                         .length(name_length)
                         .width(name_length)
                         .on_enter(clear_password)
                         .on_leave([this] { return check_name(); });
        password_box_ = &password("Heslo:", &heslo_)
                             .named("heslo")
                             .width(name_length)
                             .on_enter(clear_password)
                             .on_leave([this](Key key) {
                                 // Only a move forward checks the password; going back to correct
                                 // the name does not.
                                 if (is_forward(key))
                                     check_password();
                             });
        add({
            beside({custom({}, logo()), matrix({{date("Dnešní datum:", &login.uz_datum).named("uz_datum")},
                                                {*name_box_, shown({}, &login.ucislo, "99999").named("ucislo")},
                                                {*password_box_}})}),
            custom({}, maker_contacts(kh)),
            buttons({ok_button("Přihlásit", [this] { return confirm(); }), cancel_button()}),
        });
    }

private:
    static constexpr int name_length = 20;

    void opened() override { name_box_->focus(); }

    // Checks the name alone, without a password. The notice is left out when the attempts have run
    // out, as the dialog is already closing.
    bool check_name() {
        if (login_.kontrola_hesla())
            return true;
        if (!close_when_exhausted())
            kh.notice(kh.tx("Neznámý uživatel"));
        return false;
    }

    // The result is ignored on purpose of the flow: a wrong password is reported by `confirm`, and
    // here only the exhausted attempts matter.
    void check_password() {
        login_.kontrola_hesla(heslo_);
        close_when_exhausted();
    }

    bool confirm() {
        if (login_.kontrola_hesla(heslo_))
            return true;
        // The message comes before the attempts are looked at, so it is shown after the last one
        // too.
        kh.stop(kh.tx("Chybné jméno uživatele nebo heslo."));
        if (!close_when_exhausted())
            password_box_->focus();
        return false;
    }

    // True means that the dialog has been released, and the callers then neither report nor move
    // the focus.
    bool close_when_exhausted() {
        if (!login_.has_attempts())
            release();
        return !login_.has_attempts();
    }

    // Belongs to `login`, which keeps it alive beyond the dialog and completes it afterwards.
    Login& login_;
    QString heslo_;
    Control* name_box_;
    Control* password_box_;
};

}

bool login(Kh& kh) {
    Login attempt(kh);
    // When the preparation fails, the dialog is not even made.
    if (!attempt.prepare() || !FmLogin(kh, attempt).run())
        return false;
    attempt.complete();
    return true;
}

}

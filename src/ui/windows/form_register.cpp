#include "ui/windows/form_register.h"

#include "frame/kh.h"
#include "ui/guarded.h"
#include "ui/windows/frm_admin.h"

namespace vorn {

void FormRegister::set_caption(const QString& name, const QString& caption) {
    set_caption(name, [caption](Kh&, const FormArguments&) { return std::optional(caption); });
}

void FormRegister::set_caption(const QString& name, CaptionRule rule) {
    entries_[name].caption = std::move(rule);
}

void FormRegister::set_stand_in(const QString& name, std::function<QString(Kh&)> rule) {
    entries_[name].stand_in = std::move(rule);
}

void FormRegister::add(const QString& name, Factory factory) {
    entries_[name].factory = std::move(factory);
}

QString FormRegister::resolve(Kh& kh, const QString& name) const {
    const QString key = name.trimmed().toUpper();
    const auto found = entries_.find(key);
    return found != entries_.end() && found->second.stand_in ? found->second.stand_in(kh) : key;
}

bool FormRegister::has_caption(const QString& name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() && found->second.caption;
}

// `has_caption` comes first because `at` throws for an unknown name.
bool FormRegister::has_form(const QString& name) const {
    return has_caption(name) && entries_.at(name).factory;
}

QStringList FormRegister::names() const {
    QStringList names;
    for (const auto& [name, entry] : entries_)
        names << name;
    return names;
}

// The name must have passed `has_caption`: `at` throws for an unknown name, and so does calling an
// empty rule.
std::optional<QString> FormRegister::caption(Kh& kh, const QString& name, const FormArguments& arguments) const {
    return entries_.at(name).caption(kh, arguments);
}

std::unique_ptr<FrmParent> FormRegister::make(Station& station, const QString& name,
                                              const FormArguments& arguments) const {
    auto form = entries_.at(name).factory(station, arguments);
    if (!form)
        return nullptr;
    form->setObjectName(name);
    if (form->cfg_name.isEmpty())
        form->cfg_name = name;
    return form;
}

FrmParent* frm_reg(Kh& kh, const QString& name, const Value& argument, const Value& par1, const Value& par2,
                   const Value& par3) {
    const QString title = "FRM_REG";
    FrmAdmin& manager = frm_app(kh);
    const FormRegister& forms = manager.form_register();
    const QString key = forms.resolve(kh, name);
    if (!forms.has_caption(key)) {
        kh.stop("Neznámý název registrovaného formuláře: " + key, title);
        return nullptr;
    }
    const FormArguments arguments{argument, par1, par2, par3};
    const std::optional<QString> caption = forms.caption(kh, key, arguments);
    if (!caption) {
        kh.stop("Chybný parametr při volání formuláře " + key + " ", title);
        return nullptr;
    }
    if (!forms.has_form(key)) {
        kh.inform("Okno „" + *caption + "“ není v této verzi programu k dispozici.");
        return nullptr;
    }
    // The caption, not the name, identifies a window: one form called with arguments that give two
    // captions opens twice.
    FrmParent* form = manager.find(*caption);
    if (form) {
        manager.show(*form);
        kh.notice(kh.tx("Formulář existuje."));
    } else {
        // `form` is null here and is assigned only once `login` returns, so a fault while the form
        // is made leaves it null.
        guarded(
            kh, [&] { form = manager.login(forms.make(kh.station(), key, arguments), *caption); }, key);
    }
    return form;
}

}

// The user's own copies of built-in layouts, kept in the report folder and printed in their place.

#include "admin/forms/admin_forms.h"
#include "admin/user_layouts.h"
#include "platform/report/forms/designer.h"
#include "ui/forms.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

class FmUzivRep final : public FrmParent {
public:
    explicit FmUzivRep(Station& station) : FrmParent(station) {
        kh.paths().make_folder(kh.folders().ccfrep);
        QStringList entries{"Vyberte sestavu"};
        for (const UserLayout& layout : user_layouts())
            entries << layout.description;
        add({
            choice("Výběr sestavy:", &chosen_, choices_of(entries)).named("vyber"),
            shown("Umístění:", [this] { return place(); }).named("umisteni").width(60),
            buttons(
                {button(" uložit kopii", [this] { make_copy(kh, *layout()); }).named("kopie").enabled_when([this] {
                     return layout() && !found();
                 }),
                 button(" upravit", [this] { edit(); }).named("upravit").enabled_when([this] { return found(); }),
                 button(" odstranit", [this] { delete_copy(kh, *layout()); }).named("odstranit").enabled_when([this] {
                     return found();
                 }),
                 cancel_button(" konec")}),
        });
    }

private:
    const UserLayout* layout() const { return chosen_ > 1 ? &user_layouts()[chosen_ - 2] : nullptr; }
    std::optional<QString> copy() { return layout() ? found_copy(kh, *layout()) : std::nullopt; }
    bool found() { return copy().has_value(); }

    QString place() {
        if (!layout())
            return {};
        const auto path = copy();
        return path ? kh.paths().shown_file(*path)
                    : "uživatelská sestava " + QString(layout()->copy) + ".FRT není uložena";
    }

    void edit() {
        if (!has_copy(kh, *layout()))
            return kh.warn("Soubor " + kh.paths().shown_file(copy_path(kh, *layout()).chopped(4)) +
                               ".FRT nebo .FRX nebyl nalezen na zadané cestě !",
                           "Upozornění ... ");
        reports::Designer(copy_path(kh, *layout()), kh.prompts(), this).exec();
        if (kh.ask("Odstranit informace o nastavení aktuální tiskárny ?"))
            forget_printer(kh, *layout());
    }

    int chosen_ = 1;
};

}

void register_user_layout_forms(FormRegister& forms) {
    forms.add<FmUzivRep>("FMUZIV_REP");
}

}

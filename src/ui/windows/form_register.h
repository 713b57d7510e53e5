#pragma once

#include "platform/base/value.h"
#include "ui/windows/frm_parent.h"

#include <map>

namespace vorn {

/// What a caller hands to `frm_reg` after the name. Those left out are empty.
struct FormArguments {
    Value argument; ///< The one that the caption is made from.
    Value par1;
    Value par2;
    Value par3;
};

/// The work forms by name: the caption that identifies each window, and how the form is made.
class FormRegister {
public:
    /// Nothing refuses the arguments.
    using CaptionRule = std::function<std::optional<QString>(Kh&, const FormArguments&)>;
    using Factory = std::function<std::unique_ptr<FrmParent>(Station&, const FormArguments&)>;

    void set_caption(const QString& name, const QString& caption);
    void set_caption(const QString& name, CaptionRule rule);
    /// The name stands for whichever other the rule gives.
    void set_stand_in(const QString& name, std::function<QString(Kh&)> rule);

    /// For a form constructed from (Station&) or from (Station&, const FormArguments&).
    template <class T>
    void add(const QString& name) {
        add(name, [](Station& station, const FormArguments& arguments) {
            if constexpr (std::is_constructible_v<T, Station&, const FormArguments&>)
                return std::make_unique<T>(station, arguments);
            else
                return std::make_unique<T>(station);
        });
    }
    void add(const QString& name, Factory factory);

    /// The name in capitals, with a stand-in replaced.
    QString resolve(Kh& kh, const QString& name) const;
    bool has_caption(const QString& name) const;
    /// Whether the name has both a caption and a form.
    bool has_form(const QString& name) const;
    QStringList names() const;
    std::optional<QString> caption(Kh& kh, const QString& name, const FormArguments& arguments) const;
    std::unique_ptr<FrmParent> make(Station& station, const QString& name, const FormArguments& arguments) const;

private:
    struct Entry {
        CaptionRule caption;
        Factory factory;
        std::function<QString(Kh&)> stand_in;
    };
    std::map<QString, Entry> entries_;
};

/// Opens a work form, or brings the window of the same caption to the front. Null when none is open afterwards.
FrmParent* frm_reg(Kh& kh, const QString& name, const Value& argument = {}, const Value& par1 = {},
                   const Value& par2 = {}, const Value& par3 = {});

}

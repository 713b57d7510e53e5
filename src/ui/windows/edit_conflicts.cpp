#include "ui/windows/edit_conflicts.h"

#include "frame/kh.h"
#include "ui/controls/control.h"
#include "ui/windows/form.h"

#include <QPointer>

namespace vorn {

FieldCaption captions_of(const Form& form) {
    return [form = QPointer<const Form>(&form)](const QString& field) {
        bool hidden = false;
        if (form)
            for (const Control* control : form->controls()) {
                if (control->objectName().compare(field, Qt::CaseInsensitive) != 0)
                    continue;
                QString caption = control->caption().trimmed().remove(u'&');
                if (caption.endsWith(u':'))
                    caption.chop(1);
                if (!caption.isEmpty())
                    return caption;
                hidden |= !control->is_visible();
            }
        return hidden ? QString() : field;
    };
}

EditChoice ask_about_conflicts(Kh& kh, const Form& form, const std::vector<EditConflict>& conflicts) {
    return ask_about_conflicts(kh, conflicts, captions_of(form));
}

EditChoice settle_conflicts(Kh& kh, const Form& form, Row& edited, const Row& stored) {
    return settle_conflicts(kh, edited, stored, captions_of(form));
}

}

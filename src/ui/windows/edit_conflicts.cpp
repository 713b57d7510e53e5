#include "ui/windows/edit_conflicts.h"

#include "frame/kh.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/transaction.h"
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

bool save_edits(Kh& kh, const Form& form, const std::vector<Cursor*>& cursors, const std::function<void()>& saving) {
    return save_asking(kh, [&] {
        std::vector<ConflictQuestion> questions(cursors.size());
        for (size_t alias = 0; alias < cursors.size(); ++alias) {
            const std::vector<EditConflict> conflicts = cursors[alias]->conflicts();
            if (questions[alias].ask(kh, conflicts, captions_of(form)) == EditChoice::KeepTheirs) {
                cursors[alias]->drop_edits(conflicts);
                return false;
            }
        }
        Transaction transaction(kh.session());
        if (saving)
            saving();
        for (size_t alias = 0; alias < cursors.size(); ++alias) {
            // Read again under the lock: what the user did not see in the question is not written over.
            questions[alias].check(cursors[alias]->conflicts());
            if (!cursors[alias]->save_in(transaction, true))
                return false;
        }
        transaction.commit();
        return true;
    });
}

}

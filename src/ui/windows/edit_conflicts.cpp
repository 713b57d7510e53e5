#include "ui/windows/edit_conflicts.h"

#include "frame/kh.h"
#include "ui/controls/control.h"
#include "ui/windows/form.h"

namespace vorn {
namespace {

QString shown(const Value& value) {
    const QString text = value.to_text().trimmed();
    return text.isEmpty() ? "(prázdné)" : "„" + text + "“";
}

/// The caption of the box that shows the field, or else the field's name.
QString label_of(const Form& form, const QString& field) {
    for (const Control* control : form.controls()) {
        QString caption = control->caption().trimmed().remove(u'&');
        if (caption.endsWith(u':'))
            caption.chop(1);
        if (!caption.isEmpty() && control->objectName().compare(field, Qt::CaseInsensitive) == 0)
            return caption;
    }
    return field;
}

}

EditChoice ask_about_conflicts(Kh& kh, const Form& form, const std::vector<EditConflict>& conflicts) {
    if (conflicts.empty())
        return EditChoice::Write;
    QString text = kh.tx("Záznam mezitím změnila jiná stanice:") + "\n";
    for (const EditConflict& conflict : conflicts)
        text += "\n" + label_of(form, conflict.field) + ": " + kh.tx("uloženo ") + shown(conflict.theirs) +
                kh.tx(", zde ") + shown(conflict.ours);
    text += "\n\n" + kh.tx("Přepsat změny jiné stanice vašimi ?") + "\n" +
            kh.tx("Ne ponechá změny jiné stanice; vaše ostatní úpravy zůstanou v okně neuložené.");
    const Answer answer = kh.prompts().show({text, kh.tx("Uložení dat"), Icon::Warning, Buttons::YesNo, Answer::No});
    return answer == Answer::Yes ? EditChoice::Write : EditChoice::KeepTheirs;
}

EditChoice settle_conflicts(Kh& kh, const Form& form, Row& edited, const Row& stored) {
    const std::vector<EditConflict> conflicts = edited.conflicts_with(stored);
    const EditChoice choice = ask_about_conflicts(kh, form, conflicts);
    if (choice == EditChoice::KeepTheirs) {
        Row rebased = stored;
        const std::vector<Column>& columns = edited.schema()->columns();
        for (int index = 0; index < int(columns.size()); ++index) {
            const QString& name = columns[size_t(index)].name;
            const auto is_conflict = [&](const EditConflict& conflict) { return conflict.field == name; };
            if (edited.is_changed(index) && std::ranges::none_of(conflicts, is_conflict))
                rebased.set_value(name, edited.value(index));
        }
        edited = rebased;
    }
    return choice;
}

}

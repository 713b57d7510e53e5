/*
 * Turns a user's rights into the text of a memo field and back, and refreshes the session from it.
 * The memo holds one flat array, so the writer and the reader must keep the same order: access
 * first, list second.
 */
#include "frame/user_rights.h"

#include "dictionary/uzivatel.h"
#include "frame/kh.h"
#include "platform/base/saved_variables.h"

namespace vorn {
namespace {

/// Two values for each right: its access and its list.
constexpr const char* array_name = "aPrava";

}

Security restore_from_memo(Kh& kh, int user, int size) {
    Security rights(size);
    Table& users = kh.table(UZIVATEL::table);
    auto row = users.find(UZIVATEL::JM_CISLO, user);
    if (!row) {
        kh.warn("Security : specifikovaný uživatel nenalezen v tabulce uživatelů");
        return rights;
    }
    if (!row->has_field(UZIVATEL::VORN))
        return rights;

    const QString memo = (*row)[UZIVATEL::VORN];
    const auto variables = SavedVariables::from_text(memo);
    if (!variables || memo.trimmed().isEmpty()) {
        users.update(row->set(UZIVATEL::VORN, rights_memo(rights)));
        if (!variables)
            kh.warn("Nastavení práv bylo ilegálně změněno !\nBylo obnoveno bezpečné nastavení.");
        return rights;
    }

    const std::vector<Value> values = variables->array(array_name);
    // Right 1 comes from values[0] and values[1], right 2 from values[2] and values[3]. With a
    // shorter array the later rights keep the defaults of a new `Security`.
    for (int number = 1; number <= std::min(size, int(values.size() / 2)); ++number) {
        rights.set(Right(number), Access(values[2 * number - 2].to_int()));
        rights.set_list(Right(number), values[2 * number - 1].to_text());
    }
    return rights;
}

QString rights_memo(const Security& rights) {
    std::vector<Value> values;
    for (int number = 1; number <= rights.size(); ++number) {
        values.emplace_back(int(rights.stored(Right(number))));
        values.emplace_back(rights.list(Right(number)));
    }
    return SavedVariables().set_array(array_name, std::move(values)).to_text();
}

void reload_rights(Kh& kh) {
    kh.station().osecurity = restore_from_memo(kh, kh.user().uz_cislo);
    // Announced after the assignment, so that listeners who read the station's rights find the new
    // ones.
    kh.station().rights_changed.announce();
}

}

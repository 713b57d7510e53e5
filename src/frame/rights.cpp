/*
 * Keeps each right at the index of its number less one; a number beyond the size given at
 * construction makes at() throw std::out_of_range.
 */
#include "frame/rights.h"

namespace vorn {

Security::Security(int size) : entries_(size) {}

Access Security::pravo_pristupu(Right right) const {
    return stored(Right::Everything) == Access::Allowed ? Access::Allowed : stored(right);
}

// A restricted Right::Everything opens every menu, although pravo_pristupu still answers with the
// right's own value.
bool Security::povol_menu(Right right) const {
    return stored(Right::Everything) != Access::Forbidden || stored(right) != Access::Forbidden;
}

bool Security::permits(Right right, const QString& code) const {
    const QString codes = list(right);
    if (stored(Right::Everything) == Access::Allowed || codes.trimmed().isEmpty())
        return true;
    // Case and outer spaces are ignored: the list "1, 2a" permits "2A".
    return std::ranges::any_of(codes.split(u','), [&](const QString& listed) {
        return listed.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

Access Security::stored(Right right) const {
    return entries_.at(int(right) - 1).access;
}

QString Security::list(Right right) const {
    return entries_.at(int(right) - 1).list;
}

void Security::set(Right right, Access access) {
    entries_.at(int(right) - 1).access = std::clamp(access, Access::Forbidden, Access::Restricted);
}

void Security::set_list(Right right, const QString& codes) {
    entries_.at(int(right) - 1).list = codes;
}

}

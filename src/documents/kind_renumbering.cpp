#include "documents/kind_renumbering.h"

#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "documents/numbering.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"

#include <QScopeGuard>

namespace vorn {

std::optional<int> renumber_kind(Kh& kh, const QString& kind, int first) {
    const auto use_exclusively = [&](const QString& alias, const TableDeclaration& table) {
        return kh.use(alias, kh.station().path_of(table), {.exclusive = true});
    };
    const auto close_both = qScopeGuard([&] {
        kh.session().close("IDOKLADYX");
        kh.session().close("KNIHAX");
    });
    Table* documents = use_exclusively("IDOKLADYX", IDOKLADY::table);
    Table* lines = documents ? use_exclusively("KNIHAX", KNIHA::table) : nullptr;
    if (!lines)
        return std::nullopt;

    Transaction transaction(kh.session());
    int number = std::max(first, 1);
    for (Row& document : documents->rows([&](const Row& row) { return row[IDOKLADY::DRUH] == kind; })) {
        if (is_reserved_number(document[IDOKLADY::DOKLAD]))
            continue;
        documents->update(document.set(IDOKLADY::DOKLAD, number));
        for (Row& line : lines->rows([&](const Row& row) { return row[KNIHA::DID] == document[IDOKLADY::ID]; }))
            lines->update(line.set(KNIHA::DOKLAD, number));
        ++number;
    }
    transaction.commit();
    return number;
}

}

#include "documents/numbering.h"

#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "frame/kh.h"

#include <algorithm>

namespace vorn {
namespace {

/// One above the highest ordinary number among the headers that `belongs` admits.
long long above_highest(Kh& kh, const std::function<bool(const Row&)>& belongs) {
    long long next = 0;
    kh.table(IDOKLADY::table).scan([&](const Row& header) {
        const long long number = header[IDOKLADY::DOKLAD];
        if (number < closing_number && belongs(header))
            next = std::max(next, number + 1);
    });
    return next;
}

bool separate_series(Kh& kh) {
    return kh.dod()[DOD::DCDOKJ];
}

}

int nasl_idoklad(Kh& kh, const QString& kind) {
    long long candidate = kh.dod()[DOD::DCDOK];
    if (!separate_series(kh)) {
        candidate = std::max(candidate, above_highest(kh, [](const Row&) { return true; }));
    } else if (const auto row = document_kind(kh, kind)) {
        candidate = std::max((*row)[DRUDOKL::CISLO],
                             above_highest(kh, [&](const Row& header) { return header[IDOKLADY::DRUH] == kind; }));
    }
    return static_cast<int>(std::max(candidate, 1LL));
}

void advance_counter(Kh& kh, const QString& kind, int number) {
    if (!separate_series(kh)) {
        kh.save_only_row(DOD::table, kh.dod().set(DOD::DCDOK, number + 1));
    } else if (auto row = document_kind(kh, kind)) {
        kh.table(DRUDOKL::table).update(row->set(DRUDOKL::CISLO, number + 1));
    }
}

void reset_counter(Kh& kh, const QString& kind) {
    if (!separate_series(kh)) {
        const long long next = above_highest(kh, [](const Row&) { return true; });
        kh.save_only_row(DOD::table, kh.dod().set(DOD::DCDOK, static_cast<int>(std::max(next, 1LL))));
    } else if (auto row = document_kind(kh, kind)) {
        const long long next = above_highest(kh, [&](const Row& header) { return header[IDOKLADY::DRUH] == kind; });
        kh.table(DRUDOKL::table).update(row->set(DRUDOKL::CISLO, std::max(next, 1LL)));
    }
}

std::optional<Row> idoklady(Kh& kh, const Value& key) {
    Table& headers = kh.table(IDOKLADY::table);
    if (key.is_text())
        return headers.find(IDOKLADY::ID, key);
    const long long number = key.to_int64();
    return headers.first([&](const Row& header) { return header[IDOKLADY::DOKLAD] == number; });
}

QStringList document_kinds(Kh& kh) {
    QStringList kinds;
    for (const Row& row : kh.table(DRUDOKL::table).rows({}, {DRUDOKL::DRUH}))
        if (!row[DRUDOKL::DRUH].trimmed().isEmpty())
            kinds << row[DRUDOKL::DRUH];
    return kinds;
}

std::optional<Row> document_kind(Kh& kh, const QString& kind) {
    if (kind.trimmed().isEmpty())
        return std::nullopt;
    return kh.table(DRUDOKL::table).find(DRUDOKL::DRUH, kind);
}

bool is_off_balance(Kh& kh, const QString& kind) {
    const auto row = document_kind(kh, kind);
    return row && (*row)[DRUDOKL::PODROZV];
}

}

/*
 * Three scans fill hash maps keyed by number, so later lookups read no table and miss later
 * changes; where two rows share a number, the one scanned last stays.
 */
#include "generalledger/account_names.h"

#include "dictionary/anucty.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "frame/kh.h"

namespace vorn {

AccountNames::AccountNames(Kh& kh) {
    kh.table(SYUCTY::table).scan([&](const Row& row) {
        synthetic_[row[SYUCTY::SUCET]] = {row[SYUCTY::SNAZEV], row[SYUCTY::SNAZEVN], row[SYUCTY::SNAZEVA]};
    });
    kh.table(ANUCTY::table).scan([&](const Row& row) {
        analytic_[row[ANUCTY::AUCET]] = {row[ANUCTY::ANAZEV], row[ANUCTY::ANAZEVN], row[ANUCTY::ANAZEVA]};
    });
    kh.table(STR::table).scan([&](const Row& row) { centres_[row[STR::SCIS]] = row[STR::SNAZ]; });
}

}

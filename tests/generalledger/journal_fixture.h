/*
 * Builds the small journal that the print and journal tests share: three document records, then
 * six journal rows that point to their own document through DTYP and DID and to the invoice they
 * settle through STYP and SID. Debits come to 100 and credits to 100 + 10 + 20 + 30 + 5 = 165.
 * Tests read rows by their position, so a new row belongs at the end.
 */
#pragma once

#include "ledger_fixture.h"

namespace vorn {

/// An issued invoice, a cash receipt and a bank item that pay it, its write-off and its offset.
struct JournalFixture : LedgerFixture {
    JournalFixture() {
        using namespace HLAKNIF;
        add(FAKTURY::table, {{FAKTURY::ID, "O1"},
                             {FAKTURY::SMEFA, "O"},
                             {FAKTURY::DRUFA, "OF"},
                             {FAKTURY::SBOFA, 9},
                             {FAKTURY::CFMFA, 7}});
        add(POKLADNA::table, {{POKLADNA::ID, "P1"},
                              {POKLADNA::OZNPO, "P1"},
                              {POKLADNA::CVUPO, 3},
                              {POKLADNA::CASPOP, 10},
                              {POKLADNA::DATPO, Date(2014, 2, 3)},
                              {POKLADNA::NAZPO, "Novák"}});
        // The number 12005 appears in the document label as 12/5, giving BA-B1-12/5.
        add(PLATBY::table, {{PLATBY::ID, "B1"}, {PLATBY::BANPL, "B1"}, {PLATBY::CVUPL, 12005}, {PLATBY::CFMPL, 7}});
        post(201401, 31100, 100, 0, {{DTYP, "FO"}, {DID, "O1"}, {STR, 100}});
        // This is the one row flagged EXPORT; unlocking the journal passes it by.
        post(201401, 60200, 0, 100, {{DTYP, "FO"}, {DID, "O1"}, {STR, 199}, {EXPORT, true}});
        post(201402, 31100, 0, 10, {{DTYP, "PO"}, {DID, "P1"}, {STYP, "FO"}, {SID, "O1"}, {STR, 200}});
        post(201402, 31100, 0, 20, {{DTYP, "BA"}, {DID, "B1"}, {STYP, "FO"}, {SID, "O1"}});
        post(201403, 31100, 0, 30, {{DTYP, "UC"}, {STYP, "FO"}, {SID, "O1"}});
        post(201403, 31100, 0, 5, {{DTYP, "ZA"}, {DID, "Z1"}, {STYP, "FO"}, {SID, "O1"}});
    }
};

}

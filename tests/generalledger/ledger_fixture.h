#pragma once

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "support/firm_prints.h"
#include "support/printers.h"
#include "support/row_lines.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {

/// A firm whose stores are filled row by row, so that a test can hold exactly the rows it is about.
struct LedgerFixture : testing::Test, TestInstallation {
    using Values = std::initializer_list<std::pair<AnyField, Value>>;

    Row add(const TableDeclaration& declaration, Values values, Values more = {}) {
        return add_to(kh.table(declaration), values, more);
    }
    /// A journal line laid down as a row, which need not make a whole operation.
    Row post(int period, int account, Decimal md, Decimal dal, Values more = {}) {
        using namespace HLAKNIF;
        return add_to(unchecked(table), {{OBDOBI, period}, {UCET, account}, {MD, md}, {DAL, dal}}, more);
    }
    static Row add_to(Table& table, Values values, Values more) {
        Row row = table.blank();
        for (const Values& list : {values, more})
            for (const auto& [field, value] : list)
                row.set_value(field, value);
        return table.append(row);
    }
    void open_with(int account, Decimal md, Decimal dal) {
        using namespace KNIHA;
        add(table, {{ZUST, true}, {DDRUH, "XX"}, {OBDOBI, 201400}, {UCET, account}, {MD, md}, {DAL, dal}});
    }

    static QStringList lines(const RowSet& rows, std::initializer_list<AnyField> fields) {
        return row_lines(rows, fields);
    }
    /// The last print with single blanks.
    std::string printed() const { return prints->last_text().simplified().toStdString(); }

    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

}

/*
 * Appends rows to a RowSpool and reads them back by position, checking that values, types and
 * order survive. The tests share one schema of five columns and fill their rows through row_of, so
 * the expected side of a comparison is built from the same input as the spooled side. A position
 * outside the spool must throw Bug, in read as well as in reordered.
 */
#include "platform/base/error.h"
#include "platform/xbase/row_spool.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

const SchemaPointer schema = Schema::make(
    {Column("NAME", FieldType::Text, 10), Column("AMOUNT", FieldType::Number, 18, 2), Column("DAY", FieldType::Date, 8),
     Column("DONE", FieldType::Logical, 1), Column("AT", FieldType::DateTime, 8)});

// Values fill the columns from the left, and a shorter list leaves the rest as a new Row has them:
// the long run below gives three of the five.
Row row_of(const std::vector<Value>& values) {
    Row row(schema);
    for (int column = 0; column < int(values.size()); ++column)
        row.set_value(column, values[std::size_t(column)]);
    return row;
}

/// Each value with its type, so that a number that came back as text or a blank date as 1.1.4713 BC shows.
std::vector<std::pair<Value::Type, QString>> described(const Row& row) {
    std::vector<std::pair<Value::Type, QString>> values;
    for (int column = 0; column < int(schema->columns().size()); ++column)
        values.emplace_back(row.value(column).type(), row.value(column).to_text());
    return values;
}

TEST(RowSpool, GivesBackEveryValueAsItWas) {
    // Two to the power of 100 is far beyond 64 bits, so units squeezed through a qint64 would come
    // back changed.
    const Decimal wide = Decimal::from_units(Decimal::Units(1) << 100, 2);
    const std::vector<std::vector<Value>> rows = {
        {Value(), Value(), Value(), Value(), Value()},
        {"Žluťoučký kůň, který přeskočil plot u cesty", Decimal::from_units(-123456, 2), Date(2014, 2, 28), true,
         DateTime(Date(2014, 12, 31), 23, 59, 58)},
        {"€ ✓ 日本 \t\n", wide, Date(1, 1, 1), false, DateTime(Date(2000, 1, 1))},
        {"", -wide, Date(), false, DateTime()},
        {"  vpředu", Decimal::from_units(std::numeric_limits<qint64>::min(), 4), Date(9999, 12, 31), true, Value()},
    };
    RowSpool spool(schema);
    for (const std::vector<Value>& values : rows)
        spool.append(row_of(values));
    ASSERT_EQ(spool.size(), int(rows.size()));
    const std::vector<Row> read = spool.read(0, spool.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(described(read[index]), described(row_of(rows[index]))) << "row " << index;
        EXPECT_EQ(read[index].value(1).to_decimal().decimals(), row_of(rows[index]).value(1).to_decimal().decimals());
    }
}

TEST(RowSpool, TakesOnlyRowsOfItsOwnColumns) {
    RowSpool spool(schema);
    std::vector<Column> others = schema->columns();
    std::swap(others[0], others[1]);
    // One schema swaps the first two columns and the other has only the first, so both order and
    // number must count.
    for (const SchemaPointer& other : {Schema::make(others), Schema::make({Column("NAME", FieldType::Text, 10)})})
        EXPECT_THROW(spool.append(Row(other)), Bug);
    // Equal columns in a schema made anew are accepted, so the contents decide and not the
    // pointer. The size of 1 also shows that the refused rows left nothing.
    spool.append(Row(Schema::make(schema->columns())));
    EXPECT_EQ(spool.size(), 1);
}

/// Enough rows that the spool writes its file several times over, read in blocks that cross what it wrote at once.
TEST(RowSpool, ReadsLongRunsInBlocksAndInAnotherOrder) {
    constexpr int count = 20'000;
    // One to seven repeats make the rows differ in length: 8 gives "řádek 8 řádek 8 ", whose last
    // blank the comparisons trim.
    const auto name = [](int number) { return QString("řádek %1 ").arg(number).repeated(1 + number % 7); };
    RowSpool spool(schema);
    for (int number = 0; number < count; ++number)
        spool.append(row_of({name(number), Decimal(number), Date(2014, 1, 1) + number % 365}));
    const auto name_at = [](const Row& row) { return row.value(0).to_text(); };
    for (const int block : {1, 256, 999}) {
        int first = 0;
        // Only whole blocks are read: 999 goes 20 times into the count and leaves the last 20 rows
        // out.
        for (; first + block <= count; first += block) {
            const std::vector<Row> rows = spool.read(first, block);
            ASSERT_EQ(name_at(rows.front()), name(first).trimmed()) << block;
            ASSERT_EQ(name_at(rows.back()), name(first + block - 1).trimmed()) << block;
        }
    }
    EXPECT_THROW(spool.read(count - 1, 2), Bug);

    // Backwards, with every third row left out and some twice, as an order may take them.
    std::vector<int> order;
    for (int number = count - 1; number >= 0; --number)
        if (number % 3 != 0)
            order.push_back(number);
    // The loop took 5 already, so it now stands in the order three times, while 0, a multiple of
    // three, comes in only here.
    order.insert(order.end(), {5, 5, 0});
    const RowSpool reordered = spool.reordered(order);
    ASSERT_EQ(reordered.size(), int(order.size()));
    const std::vector<Row> rows = reordered.read(0, reordered.size());
    for (std::size_t index = 0; index < order.size(); ++index) {
        ASSERT_EQ(name_at(rows[index]), name(order[index]).trimmed()) << index;
        ASSERT_EQ(rows[index].value(1).to_int(), order[index]) << index;
    }
    EXPECT_THROW(spool.reordered(std::vector{count}), Bug);
}

}
}

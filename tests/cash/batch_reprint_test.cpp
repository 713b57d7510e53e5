/*
 * Saves cash documents under chosen numbers, reprints them by list or by range, and looks at the
 * captured print jobs. The limits of a request, the question before a large print and the grouping
 * of bulk receipts are each checked by what was or was not printed.
 */
#include "cash/batch_reprint.h"

#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using Choice = ReprintRequest::Choice;
using Direction = ReprintRequest::Direction;
using testing::ElementsAre;
using testing::HasSubstr;

struct BatchReprintTest : PostingTest {
    // A negative amount makes an expense, and a bulk of 0 leaves the document outside any group.
    void saved(const Decimal& amount, qint64 number, qint64 bulk = 0) {
        Pokladna document(kh);
        fill(document, amount);
        document.set(CVUPO, number).set(CVUPOH, bulk);
        ASSERT_TRUE(document.uloz());
    }
    /// The number of each printed voucher.
    QStringList printed(const ReprintRequest& request) {
        // The capture must be in place before printing. A new one for each call keeps earlier jobs
        // out of the result.
        const auto prints = capture_prints(station);
        reprint_documents(kh, request);
        QStringList numbers;
        for (const PrintJob& job : prints->jobs)
            numbers << QString::number(job.records.at("INPOKL")[CVUPO]);
        return numbers;
    }
    static ReprintRequest list(std::array<qint64, 3> numbers, Direction direction = Direction::All) {
        // An entry of 0 is an unused place: {0, 5, 0} asks for document 5 alone.
        return {.desk = "P1", .direction = direction, .numbers = numbers};
    }
    static ReprintRequest range(qint64 from, qint64 to) {
        return {.desk = "P1", .choice = Choice::Range, .from = from, .to = to};
    }
};

TEST_F(BatchReprintTest, PrintsTheListedOrTheRangedDocuments) {
    for (const qint64 number : {5, 7, 8})
        saved(number == 8 ? -10 : 10, number);
    EXPECT_THAT(printed(list({0, 5, 0})), ElementsAre("5"));
    EXPECT_THAT(printed(list({5, 8, 0}, Direction::Receipts)), ElementsAre("5"));
    EXPECT_THAT(printed(range(7, 7)), ElementsAre("7"));

    EXPECT_TRUE(printed(range(8, 7)).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Vyplňte správně hranice intervalu.");
    EXPECT_TRUE(printed(list({0, 0, 0})).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Vyplňte čísla pokladních dokladů.");
}

TEST_F(BatchReprintTest, AsksBeforePrintingMoreThanTen) {
    for (qint64 number = 1; number <= 11; ++number)
        saved(10, number);
    // Ten documents still print without a question; the eleventh brings it up.
    EXPECT_EQ(printed(range(1, 10)).size(), 10);
    prompts.will_answer(Answer::No,
                        "Na tiskárnu se vytiskne 11 dokladů.\n\nOpravdu si přejete tento počet vytisknout ?");
    EXPECT_TRUE(printed(range(1, 11)).isEmpty());
    EXPECT_EQ(prompts.last_text(), "Doklady nebyly vytištěny.");
}

TEST_F(BatchReprintTest, ABulkReceiptPrintsOnceWithItsOwnRowsOnly) {
    // Receipts 41 and 42 share bulk number 41 and print as one document of 100 + 200 = 300. The
    // expense has the same number and bulk number, yet must stay out of that sum.
    saved(100, 41, 41);
    saved(200, 42, 41);
    saved(-30, 41, 41);
    const auto prints = capture_prints(station);
    reprint_documents(kh, range(41, 42));
    ASSERT_EQ(prints->jobs.size(), 2u) << "the bulk receipt, and the expense of the other series";
    EXPECT_EQ(prints->jobs[0].records.at("INPOKL")[CASPOP], 300);
    EXPECT_EQ(prints->jobs[1].records.at("INPOKL")[CASPOV], 30);
}

}
}

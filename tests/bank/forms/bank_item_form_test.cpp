#include "dictionary/uctyb.h"
#include "posting/forms/document_windows.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;

struct BankItemWindow : PostingTest {
    FormDriver open(const QString& id, DocumentMode mode) {
        EXPECT_TRUE(show_document(kh, id, mode));
        return windows.active();
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

TEST_F(BankItemWindow, ACorrectionIsStoredWhenTheUserSaysSoAndAReaderOnlyLooks) {
    const QString id = bank(100);
    FormDriver form = open(id, DocumentMode::Correct);
    form.fill("CASPLM", "120");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(stored(id)[CASPL], 120);
    EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::ZUSTUC], 120);

    form = open(id, DocumentMode::ReadOnly);
    EXPECT_FALSE(form.is_enabled("Uložit"));
    EXPECT_FALSE(form.is_enabled("Rozpárovat"));
    EXPECT_EQ(form.text("faktury"), "žádné faktury");
}

}
}

/*
 * Checks that an invoice can be saved as a named template, loaded into another invoice, replaced
 * and removed. The steps of the one test run in sequence on the same templates object, so each
 * starts from what the previous one stored. Names and answers are queued in the scripted prompts
 * before the call that asks for them.
 */
#include "dictionary/do_vzory.h"
#include "dictionary/fa_vzory.h"
#include "invoices/invoice_templates.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct TemplatesTest : PostingTest {
    QStringList names(const InvoiceTemplates& templates) {
        QStringList texts;
        for (const auto& item : templates.items())
            texts << item.name;
        return texts;
    }
    Faktura invoice{kh, received_entry_file};
};

TEST_F(TemplatesTest, AnInvoiceIsStoredWithItsLinesAndLoadedBack) {
    InvoiceTemplates templates(kh, "D");
    EXPECT_THAT(names(templates), ElementsAre("Žádná šablona"));
    fill(invoice, "DF", 300);
    invoice.set(CISFA, 42).set(OBDFA, 201401);
    ASSERT_TRUE(invoice.uctovat());
    invoice.set(ZUCFA, true);
    prompts.will_type("Nájem kanceláře, měsíční platba za leden");
    // The typed name is cut to 30 characters, so it ends at "platb". With ZUCFA set, the two
    // posting lines are stored as well.
    ASSERT_TRUE(templates.save(invoice, true));
    EXPECT_THAT(names(templates), ElementsAre("Nájem kanceláře, měsíční platb"));
    EXPECT_EQ(kh.table(DO_VZORY::table).count(), 2);

    // This is the cut name in upper case, so the refusal shows that names are compared without
    // regard to case.
    prompts.will_type("NÁJEM KANCELÁŘE, MĚSÍČNÍ PLATB");
    EXPECT_FALSE(templates.save(invoice, true));
    EXPECT_EQ(prompts.last_text(), "Šablona s tímto názvem již existuje.");
    prompts.will_type("  ");
    EXPECT_FALSE(templates.save(invoice, true));
    EXPECT_EQ(prompts.last_text(), "Zadejte název šablony.");

    Faktura other(kh, received_entry_file);
    other.nova("D");
    other.set(OBDFA, 201402).set(DDPRIZ, 1);
    prompts.will_answer(Answer::Yes, "Přepsat aktuální údaje šablonou");
    // Loading replaces the amounts, the account and the posting, but the period and DDPRIZ set in
    // the target survive.
    ASSERT_TRUE(templates.load(other));
    EXPECT_EQ(other[CISFA], 42);
    EXPECT_EQ(other[CASFA], 300);
    EXPECT_EQ(other[OBDFA], 201402) << "the period stays";
    EXPECT_EQ(other[DDPRIZ], 1);
    EXPECT_EQ(other[ANUFA], 32100);
    EXPECT_THAT(as_text(other.doklad), ElementsAre("32100 Dal 300", "51800 MD 300"));

    // Saving with false replaces the current template instead of adding one, and with ZUCFA
    // cleared its two stored lines disappear too.
    invoice.set(ZUCFA, false);
    prompts.will_type("Jiný název");
    ASSERT_TRUE(templates.save(invoice, false));
    EXPECT_THAT(names(templates), ElementsAre("Jiný název"));
    EXPECT_TRUE(kh.table(DO_VZORY::table).is_empty());

    prompts.will_answer(Answer::Yes, "Vymazat ze šablon: Jiný název ?");
    ASSERT_TRUE(templates.remove());
    EXPECT_THAT(names(templates), ElementsAre("Žádná šablona"));
    EXPECT_TRUE(kh.table(FA_VZORY::table).is_empty());
    EXPECT_THAT(names(InvoiceTemplates(kh, "O")), ElementsAre("Žádná šablona"));
}

}
}

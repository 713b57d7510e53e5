/*
 * Tests the import of partners from a DBF table, or through a program, named by a path in the
 * firm's settings. A case fills `customers` in memory, writes it out as a table, and import_from()
 * stores the path before it calls import_partners(), so the order of those steps matters. The
 * outcome is then read from the partner table and from the last prompt text.
 */
#include "masterdata/partner_import.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "platform/base/files.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/memory_rows.h"
#include "support/fake_program.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace AFM;

struct PartnerImport : testing::Test, TestInstallation {
    PartnerImport() { prompts.standing_answer = Answer::Yes; }

    // FCIS is passed as text so that leading zeros reach the file as typed. FICO is "77" in every
    // row, a value that would be noticed if it got into a partner.
    void add_customer(const char* number, const char* name, int postcode = 0) {
        customers.append(
            customers.blank().set_value(FCIS, number).set(FNA1, name).set_value(FICO, "77").set(FPSC, postcode));
    }

    /// The letters of a program's extension in the folder's name must not make the table a program.
    QString write_customers(CodePage code_page = CodePage::Windows1250) {
        const QString file = kh.paths().make_folder("ODBYT.APP") + "/AFM.DBF";
        create_table(file, customers, TableFormat::Plain, code_page);
        return file;
    }

    bool import_from(const QString& source) {
        kh.save_only_row(DOD::table, kh.dod().set(DOD::DCAFM, source));
        return import_partners(kh);
    }

    Table& partners = kh.table(AFM::table);
    // FCIS and FICO are text here, though the partner table takes numbers for both. FPSC is nine
    // digits wide, so 123456789 fits the source and the overflow arises on the way into the
    // partner table.
    MemoryRows customers{Schema::make(std::vector<Column>{fields::text("FCIS", 6), fields::text("FNA1", 50),
                                                          fields::text("FICO", 8), fields::number("FPSC", 9)})};
};

TEST_F(PartnerImport, CreatesRecallsAndOverwritesOnlyThePairedFields) {
    // Appending and removing at once leaves a deleted record 123 to be recalled. "00123" must
    // match it as the number 123, and the two rows numbered 7 must end as one partner holding the
    // later name, which makes two records in all.
    partners.remove(partners.append(partners.blank().set(FCIS, 123).set(FNA1, "Starý").set(FICO, 5).set(FPSC, 11000)));
    add_customer("00123", "Žluťoučký kůň");
    add_customer("7", "První");
    add_customer("7", "Poslední");
    write_customers();

    ASSERT_TRUE(import_from("odbyt.app\\afm"));

    EXPECT_EQ(prompts.last_text(), "Zatřídění bylo provedeno !");
    EXPECT_EQ(partners.record_count(), 2);
    const Row recalled = partners.find(FCIS, 123).value();
    EXPECT_EQ(recalled[FNA1], "Žluťoučký kůň");
    EXPECT_EQ(recalled[FICO], 5) << "a field of another type";
    // The source's zero replaces 11000: a paired field is overwritten even by an empty value.
    EXPECT_EQ(recalled[FPSC], 0);
    EXPECT_EQ(partners.find(FCIS, 7).value()[FNA1], "Poslední");
    EXPECT_EQ(kh.paths().files("ODBYT.APP").size(), 1);
}

TEST_F(PartnerImport, ATableWithoutACodePageMarkIsDosText) {
    // Byte 29 of a DBF header holds the code page mark. The file is written as Dos852 and the mark
    // then zeroed, so the name reads correctly only if an unmarked table is taken as DOS text.
    constexpr int mark_offset = 29;
    add_customer("1", "Žluťoučký kůň");
    const QString file = write_customers(CodePage::Dos852);
    QByteArray bytes = read_file(file);
    bytes[mark_offset] = 0;
    write_file(file, bytes);

    ASSERT_TRUE(import_from("ODBYT.APP\\AFM.DBF"));

    EXPECT_EQ(partners.read(1)[FNA1], "Žluťoučký kůň");
}

// The first row fits and comes before the bad one, so an empty partner table proves that nothing
// is kept when a later row fails.
TEST_F(PartnerImport, ANumberThatDoesNotFitImportsNothing) {
    add_customer("1", "Dobrý");
    add_customer("2", "Špatný", 123'456'789);
    write_customers();

    EXPECT_THROW(import_from("ODBYT.APP\\AFM"), OverflowError);

    EXPECT_TRUE(partners.is_empty());
}

TEST_F(PartnerImport, RunsAProgramOrSaysWhatIsMissing) {
    const FakeProgram program("a; b.app");
    import_from(program.path());
    EXPECT_TRUE(program.has_run());
    EXPECT_EQ(prompts.take_texts().size(), 1);

    // X.APP ends in the program extension and so gets the message about a program, while NIKDE\AFM
    // gets the one about a table. DATA\MENY is a table that can be opened but has no FCIS to match
    // partners by.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Není zadaná cesta k adresáři do odbytu"},
        {"X.APP", "Nenašel jsem aplikaci X.APP\n pro zatřídění adresáře !"},
        {"NIKDE\\AFM", "Nenašel jsem adresář na zvolené cestě !"},
        {"DATA\\MENY", "Soubor DATA\\MENY není adresář partnerů, chybí v něm položka FCIS."},
    };
    for (const auto& [source, message] : cases) {
        EXPECT_FALSE(import_from(source));
        EXPECT_EQ(prompts.last_text(), message);
    }
}

}
}

/*
 * Checks how Czech account numbers are split and verified, and how OvereniDic asks the VAT payer
 * register about ids and reports the verdict. The register is a local HTTP server: a test sets the
 * answer, calls the checker, then compares the returned account, the prompt texts or the requests
 * received. Prompt texts pile up until take_texts() collects them, so each comparison covers the
 * calls since the last one.
 */
#include "vat/overeni_dic.h"

#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/register_answers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using register_answers::vat_payer;

TEST(BankAccountTest, IsSplitInEveryWrittenForm) {
    // Accepted rows fit one reading: without the dash, the last ten digits are the number and
    // those before them the prefix, so 12345678901 gives 1 and 2345678901. Refused text gives an
    // empty BankAccount.
    const std::pair<const char*, BankAccount> cases[] = {
        {" 35-1234567890/0100 ", {35, 1234567890, 100}},
        {"1234567-890/0300", {0, 1234567890, 300}},
        {"12-345/0800", {0, 12345, 800}},
        {"12345678901/0100", {1, 2345678901, 100}},
        {"123/0100", {}},
        {"12345678/100", {}},
    };
    for (const auto& [text, parts] : cases)
        EXPECT_TRUE(rozloz_ucet(text) == parts) << text;
}

TEST(BankAccountTest, PassesTheCheckDigitsOfEveryPart) {
    // The results follow the modulo 11 rule for Czech accounts, with weights 1, 2, 4, 8, 5, 10, 9,
    // 7, 3, 6 from the right: prefix 35 gives 5 + 6 = 11 and passes, 34 gives 10 and fails.
    const std::pair<const char*, bool> cases[] = {
        {"35-1234567805/0100", true}, {"1234567813/0300", true},     {"1234567814/0300", false},
        {"1234567-813/0300", true},   {"34-1234567805/0100", false}, {"0000351234567805/0100", true},
        {"123/0100", false},          {"12345678130300", false},     {"  1234567813/0300 ", true},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(kucet(text), passes) << text;
}

struct OvereniDicTest : testing::Test, TestInstallation {
    // Members are constructed before this body runs, so the address takes effect only if check
    // reads it later.
    OvereniDicTest() { station.settings.vat_register_host = server.url("/"); }

    HttpServer server;
    OvereniDic check{kh};
};

TEST_F(OvereniDicTest, ShowsTheVerdictAndGivesAnAccountOnlyForAReliablePayer) {
    // NE is the good verdict, since the register answers whether the payer is unreliable. The
    // account returned is then the first one in standard form, not the first one published.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"NE",
         "Plátce je ověřen jako SPOLEHLIVÝ, zveřejněné účty:\nNestand. DE89370400440532013000\n1234567890/0800\n"
         "35-7654321/0100",
         "1234567890/0800"},
        {"ANO", "NESPOLEHLIVÝ PLÁTCE!\nDatum zveřejnění nespolehlivosti: 05.11.2013", ""},
        {"NENALEZEN", "NENALEZEN - asi není plátce DPH.", ""},
        {"JINY", "Stav: JINY", ""},
    };
    for (const auto& [verdict, message, account] : cases) {
        server.answer(vat_payer(verdict));
        EXPECT_EQ(check.zobraz_msg("cz12345678"), account);
        EXPECT_EQ(prompts.take_texts(), QStringList{message});
    }
    EXPECT_TRUE(check.find("CZ12345678")->over_ucet("35-7654321/0100"));
    EXPECT_FALSE(check.find("CZ12345678")->over_ucet("7654321/0100"));
    EXPECT_FALSE(check.find("CZ12345678")->over_ucet(""));
}

TEST_F(OvereniDicTest, AFailureIsNeverAGoodVerdict) {
    server.answer(vat_payer("NE"));
    // A good verdict comes first, so one left over from it would show in the failures below.
    ASSERT_NE(check.zobraz_msg("CZ12345678"), "");
    prompts.take_texts();

    for (const QByteArray& garbled : {vat_payer("NE").chopped(60), QByteArray("<html><br>503</html>"), QByteArray()}) {
        server.answer(garbled, 500);
        EXPECT_EQ(check.zobraz_msg("CZ12345678"), "");
        EXPECT_EQ(prompts.take_texts(), QStringList{"Stav: "});
        EXPECT_EQ(check.statustext, "ověření se nezdařilo");
    }

    station.settings.vat_register_host = "http://" + HttpServer::dead_host();
    EXPECT_EQ(check.zobraz_msg("CZ12345678"), "");
    EXPECT_EQ(check.zobraz_msg("SK12345678"), "");
    EXPECT_EQ(prompts.take_texts(), QStringList({"Nepodařilo se ověřit spolehlivost plátců.", "Oveření se nezdařilo.",
                                                 "Chybné DIČ - nezačíná CZ."}));
}

TEST_F(OvereniDicTest, SendsEachIdOnceEscapedAndInBatchesOfAHundred) {
    EXPECT_FALSE(check.overit());
    server.answer(vat_payer("NE"));
    check.ulozit_xml = true;
    check.pridej_dic("<a>&");
    // Ids 1 to 249 go in twice, with and without CZ, and count once each; with the id added above
    // that makes 250, sent as 100, 100 and 50.
    for (int id = 1; id < 250; ++id) {
        check.pridej_dic(QString::number(id));
        check.pridej_dic("CZ" + QString::number(id));
    }

    ASSERT_TRUE(check.overit());

    const QStringList requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_TRUE(requests[0].startsWith("POST /adistc/axis2/services/rozhraniCRPDPH.rozhraniCRPDPHSOAP"));
    EXPECT_TRUE(requests[0].contains("/rozhraniCRPDPH/\">\r<dic>&lt;a&gt;&amp;</dic>\r<dic>1</dic>"));
    EXPECT_EQ(requests[1].count("<dic>"), 100);
    EXPECT_EQ(requests[2].count("<dic>"), 50);
    EXPECT_TRUE(QFile::exists(path("webservice/navrat20140115100000_3.xml")));
}

}
}

/*
 * Checks the queries for a firm in the ARES registers against a local HTTP server that plays back
 * prepared answers. Each test gives the server an answer, runs a query, then compares the returned
 * firm, the saved request or the messages shown to the user.
 */
#include "vat/web_ares.h"

#include "platform/base/files.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/register_answers.h"
#include "support/test_installation.h"
#include "vat/xml_answer.h"

namespace vorn {
namespace {

using register_answers::business_record;

struct WebAresTest : testing::Test, TestInstallation {
    // The client already exists when the host is set here, so it must read the setting at query
    // time; the last test relies on this too.
    WebAresTest() { station.settings.ares_host = server.url(); }

    // Reads the request that a query leaves in the installation, so a query must have run first.
    XmlElement last_request() const { return parse_xml_answer(read_file(path("ARES_dotaz.xml"))); }

    HttpServer server;
    WebAres ares{kh};
};

TEST_F(WebAresTest, TakesTheFirstRecordWithItsTextDecoded) {
    server.answer(business_record("A &amp; B &#269;esko"));

    const RegisteredFirm firm = ares.dotaz_or(12345).value();

    EXPECT_EQ(QStringList({firm.nazev, firm.ico, firm.ulice, firm.obec, firm.psc}),
              QStringList({"A & B česko", "00012345", "Dlouhá 12/5", "Praha 6 - Dejvice", "16000"}));
    EXPECT_TRUE(server.requests().at(0).startsWith("POST /cgi-bin/ares/xar.cgi"));
    EXPECT_EQ(last_request().text_of("ICO"), "12345");
    EXPECT_EQ(last_request().text_of("Datum_platnosti"), "2014-01-15");
}

TEST_F(WebAresTest, DividesALongName) {
    const auto letters = [](int count) { return QString(count, u'a'); };
    // The limit is 40 characters. A name of 19 + 1 + 14 + 1 + 10 letters breaks at its last
    // fitting space, which is dropped; 50 letters without a space become 39 and a hyphen, then 11.
    const std::tuple<QString, QString, QString> cases[] = {
        {letters(40), letters(40), ""},
        {letters(19) + " " + letters(14) + " " + letters(10), letters(19) + " " + letters(14), letters(10)},
        {letters(50), letters(39) + "-", letters(11)},
    };
    for (const auto& [name, first, second] : cases) {
        server.answer(business_record(name));
        const RegisteredFirm firm = ares.dotaz_or(1).value();
        EXPECT_EQ(firm.nazev1, first);
        EXPECT_EQ(firm.nazev2, second);
    }
}

TEST_F(WebAresTest, ReadsTheTradeRegisterInItsOwnCodePage) {
    // An element D:N also stands before the address, and the town must come from the one inside
    // it. With no street given, the street text is just the house number after a space.
    server.answer(encode(R"(<?xml version="1.0" encoding="windows-1250"?><are:Ares_odpovedi odpoved_pocet="1">
        <D:OF>Jiří Šťastný</D:OF><D:N>jiný údaj</D:N>
        <D:Adresy><D:A><D:N>Beroun</D:N><D:NCO>Beroun</D:NCO><D:CD>12</D:CD></D:A></D:Adresy></are:Ares_odpovedi>)"));

    const RegisteredFirm firm = ares.dotaz_ziv(7).value();

    EXPECT_EQ(QStringList({firm.nazev, firm.ulice, firm.obec}), QStringList({"Jiří Šťastný", " 12", "Beroun"}));
    EXPECT_EQ(last_request().children.at(0).attributes["dotaz_datum_cas"], "2014-01-15T10:00:00");
}

TEST_F(WebAresTest, SaysWhyItGivesNothing) {
    server.answer("<a><are:Pocet_zaznamu>0</are:Pocet_zaznamu></a>");
    EXPECT_FALSE(ares.dotaz_or(1));
    // Cutting off the last 30 characters leaves the XML unclosed, which must give no firm.
    server.answer(business_record("Useknutá").chopped(30));
    EXPECT_FALSE(ares.dotaz_or(1));
    station.settings.ares_host = "http://" + HttpServer::dead_host();
    EXPECT_FALSE(ares.dotaz_ziv(1));

    // Three queries leave four texts, so at least one failure shows more than one message.
    EXPECT_EQ(prompts.texts(), QStringList({"Požadovaný záznam nebyl nalezen.", "IČ nebylo nalezeno.",
                                            "Chyba ve volání ARES serveru.", "Nepodařilo se otevřít Http server."}));
}

}
}

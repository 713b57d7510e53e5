#include "bank/statement_fixture.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/uctyb.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/forms/firm_at_work.h"
#include "support/forms/grid_driver.h"

namespace vorn {
namespace {

using bank::fixed;
using testing::ElementsAre;
using testing::HasSubstr;

// The first quarter of 2014 of the bakery, which pays VAT at 21 % monthly, keeps one desk and one bank account,
// and has one partner who both sells to it and buys from it. Worked out by hand:
//
//   January                    document          amount   base  VAT   journal lines
//   received invoice           DF 101            1 210   1 000  210   51800 MD 1000, 34312 MD 210, 32100 Dal 1210
//   issued invoice             OF 201            2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal 2000
//   issued invoice             OF 202              605     500  105   31100 MD 605,  34322 Dal 105, 60200 Dal 500
//   statement 1: OF 201 paid   VS 201, +2 420                         22100 MD 2420, 31100 Dal 2420
//                DF 101 paid   VS 101, -1 210                         32100 MD 1210, 22100 Dal 1210
//   receipt paying OF 202      cash F,   +605                         21100 MD 605,  31100 Dal 605
//   tax receipt (toner)        cash D,   -242      200   42           51800 MD 200,  34312 MD 42,  21100 Dal 242
//
//   desk P1: 605 - 242 = 363; bank B1: 2 420 - 1 210 = 1 210.
//   VAT return of January: output 2 500 + 525, input 1 200 + 252, own tax 525 - 252 = 273.
struct QuarterOfAFirm : FirmAtWork {
    /// A ČSOB statement of the account 2700001234 of the day: each movement with its amount in hellers, its code
    /// (1 paid, 2 received) and its variable symbol.
    static QByteArray statement(const char* day, int number, const char* opening, const char* closing,
                                std::initializer_list<std::tuple<const char*, const char*, const char*>> movements) {
        const QByteArray own = "0000002700001234";
        const QByteArray numbered = QByteArray::number(number).rightJustified(3, '0');
        QByteArrayList lines{fixed({{1, "074"},
                                    {4, own.constData()},
                                    {20, "Běžný účet"},
                                    {46, opening},
                                    {61, closing},
                                    {106, numbered.constData()},
                                    {109, day}})};
        for (const auto& [amount, code, symbol] : movements)
            lines << fixed({{1, "075"},
                            {4, own.constData()},
                            {20, "0000000000000000"},
                            {49, amount},
                            {61, code},
                            {62, symbol},
                            {74, "0300"},
                            {98, "Platba"}});
        return lines.join("\r\n");
    }

    /// The bank account's number and the reading of its statements, set up once.
    void set_up_bank() {
        FormDriver accounts = open({"FINANCE", "Banky", "Nastavení bankovních účtů"});
        accounts.press("Return");
        accounts.fill("UCETB2", "2700001234").fill("KODB", "0300").click("ulozit");
        accounts.close();
        EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::UCETB2], 2700001234);

        FormDriver settings = open({"FINANCE", "Banky", "Nastavení importů z banky"});
        prompts.will_answer(Answer::Yes, "Založit nový import z banky");
        settings.click("Nový");
        settings.fill("NAZEV", "Výpisy ČSOB").choose("DRUHIMP", "ČSOB - HomeBanking (GPC)");
        settings.click("ulozit");
        settings.close();
    }

    /// Reads the statement file into the import and saves it, which pairs its payments with the invoices.
    void import_statement(const QString& name, const QByteArray& bytes, int rows) {
        write_file(path(name), bytes);
        FormDriver import = open({"FINANCE", "Banky", "Nahrání banky ze souboru"});
        prompts.will_pick(path(name));
        import.click("nahrat");
        EXPECT_EQ(GridDriver(import, "platbyd").row_count(), rows);
        prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
        import.click("ulozit");
        import.close();
        EXPECT_TRUE(books_are_true(kh));
    }

    Decimal bank_balance() { return kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::ZUSTUC]; }

    /// Files the month's return into a file and gives back its rows 01, 40 and 64 as shown.
    QStringList file_vat_return(const QString& period, const QString& file) {
        QStringList shown;
        FormDriver form = open({"DPH", "Přiznání k DPH"});
        form.fill("obdobi_od", period).fill("obdobi_do", period);
        prompts.will_pick(path(file));
        windows.on_dialog("t0dane11", [&](FormDriver& dialog) {
            for (const char* row : {"R01Z", "R01D", "R40Z", "R40D", "R64D"})
                shown << dialog.text(row);
            dialog.click("xml").click("konec");
        });
        form.click("tisk");
        form.close();
        return shown;
    }

    /// The month's closing in every book.
    void close_month() {
        for (const QStringList& path : {QStringList{"FINANCE", "Pokladny", "Uzavření období v pokladnách"},
                                        {"FINANCE", "Banky", "Uzavření období v bankách"},
                                        {"FAKTURY", "Dodavatelé", "Uzavření období"},
                                        {"FAKTURY", "Odběratelé", "Uzavření období"}}) {
            FormDriver closing = open(path);
            closing.enter_to("cmb_uctovani").keys("\n");
            closing.close();
        }
        EXPECT_TRUE(books_are_true(kh));
    }

    /// Takes the receipt of an issued invoice at the desk.
    void receive_at_desk(FormDriver& cash, qint64 symbol, const QString& amount) {
        windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
        cash.press("F2").keys(QString::number(symbol) + "\n");
        EXPECT_EQ(cash.text("Stav na konci:"), amount);
        cash.keys("\n");
        EXPECT_TRUE(books_are_true(kh));
    }
};

TEST_F(QuarterOfAFirm, TheFirstQuarterAddsUpInTheBooksAndTheReturns) {
    enter_firm_data();
    add_partner();
    set_up_bank();

    // January.
    enter_invoice("Dodavatelé", 101, "1210");
    enter_invoice("Odběratelé", 201, "2420");
    enter_invoice("Odběratelé", 202, "605");

    import_statement("VYPIS01.GPC",
                     statement("150114", 1, "00000000000000", "00000000121000",
                               {{"000000242000", "2", "0000000201"}, {"000000121000", "1", "0000000101"}}),
                     2);
    EXPECT_EQ(invoice("OF", 201)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(invoice("DF", 101)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(bank_balance(), 1'210);

    FormDriver cash = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    receive_at_desk(cash, 202, "605,00");
    choose_type(cash, "D");
    cash.keys("\n242\n");
    cash.enter_to("NAZPO").keys("Papírnictví\nCZ123\nToner\n\n51800\n").press("Ctrl+Return");
    cash.close();
    EXPECT_EQ(desk_balance(), 363);
    EXPECT_EQ(invoice("OF", 202)[FAKTURY::ZBYFA], 0);

    EXPECT_THAT(turnovers(), ElementsAre("21100 605 242", "22100 2420 1210", "31100 3025 3025", "32100 1210 1210",
                                         "34312 252 0", "34322 0 525", "51800 1200 0", "60200 0 2500"));
    EXPECT_THAT(file_vat_return("2014/01", "DPH01.XML"), ElementsAre("2 500", "525", "1 200", "252", "273"));
    const std::string filed = decode(read_file(path("DPH01.XML"))).toStdString();
    EXPECT_THAT(filed, HasSubstr("mesic=\"1\""));
    EXPECT_THAT(filed, HasSubstr("dan23=\"525\""));
    EXPECT_THAT(filed, HasSubstr("dano_da=\"273\""));

    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
    EXPECT_EQ(kh.dod()[DOD::DOBDB], 201402);
    EXPECT_EQ(kh.dod()[DOD::DOBDD], 201402);
    EXPECT_EQ(kh.dod()[DOD::DOBDO], 201402);
}

}
}

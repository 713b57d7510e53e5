#include "app/wiring.h"
#include "bank/statement_fixture.h"
#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/kniha.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "frame/login.h"
#include "frame/periods.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"
#include "support/forms/firm_at_work.h"
#include "support/forms/grid_driver.h"
#include "support/loopback_server.h"
#include "support/pdf_text.h"
#include "support/python.h"
#include "yeartransition/forms/prevod2012.h"

#include <QProcess>
#include <QRegularExpression>

#include <optional>

namespace vorn {
namespace {

using bank::fixed;
using testing::ElementsAre;
using testing::HasSubstr;

// The year 2014 of the bakery, which pays VAT at 21 % monthly, keeps one desk and one bank account, and has one
// partner who both sells to it and buys from it. Worked out by hand, month by month:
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
//
//   February
//   received invoice           DF 102            2 420   2 000  420   51800 MD 2000, 34312 MD 420, 32100 Dal 2420
//     in a payment order       ABO file of 14.02, 2 420 to 35-1234567805/0100
//   issued invoice, 3 loaves   written             3 630   3 000  630   31100 MD 3630, 34322 Dal 630, 60200 Dal 3000
//   statement 2: DF 102 paid   VS 102, -2 420                         32100 MD 2420, 22100 Dal 2420
//                issued paid   +3 630                                 22100 MD 3630, 31100 Dal 3630
//   tax receipt (stamps)       cash D,   -121      100   21           51800 MD 100,  34312 MD 21,  21100 Dal 121
//
//   desk P1: 363 - 121 = 242; bank B1: 1 210 - 2 420 + 3 630 = 2 420.
//   VAT return of February: output 3 000 + 630, input 2 100 + 441, own tax 630 - 441 = 189.
//
//   March
//   received invoice           DF 103              121     100   21   51800 MD 100,  34312 MD 21,  32100 Dal 121
//   expense paying DF 103      cash F,   -121                         32100 MD 121,  21100 Dal 121
//   issued invoice, 2 loaves   written             2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal 2000
//   statement 3: issued paid   +2 420                                 22100 MD 2420, 31100 Dal 2420
//
//   desk P1: 242 - 121 = 121; bank B1: 2 420 + 2 420 = 4 840.
//   VAT return of March: output 2 000 + 420, input 100 + 21, own tax 420 - 21 = 399.
//
//   trial balance of the first quarter   MD       Dal    balance
//   21100                           605       484     121 MD
//   22100                         8 470     3 630   4 840 MD
//   31100                         9 075     9 075       0
//   32100                         3 751     3 751       0
//   34312                           714         0     714 MD    343 together: 714 - 1 575 = -861
//   34322                             0     1 575   1 575 Dal
//   51800                         3 400         0   3 400 MD
//   60200                             0     7 500   7 500 Dal
//   total                        26 015    26 015       0
struct YearOfAFirm : FirmAtWork {
    // The year's work, quarter by quarter, and the year's end.
    void first_quarter();
    void second_quarter();
    void third_quarter();
    void fourth_quarter();
    void year_end();

    /// A ČSOB statement of the account 1234567813 of the day: each movement with its amount in hellers, its code
    /// (1 paid, 2 received) and its variable symbol.
    static QByteArray statement(const char* day, int number, const char* opening, const char* closing,
                                const std::vector<std::tuple<const char*, const char*, QByteArray>>& movements) {
        const QByteArray own = "0000001234567813";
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
                            {62, symbol.constData()},
                            {74, "0300"},
                            {98, "Platba"}});
        return lines.join("\r\n") + "\r\n";
    }

    /// The bank account's number and the reading of its statements, set up once.
    void set_up_bank() {
        FormDriver accounts = open({"FINANCE", "Banky", "Nastavení bankovních účtů"});
        accounts.press("Return");
        accounts.fill("UCETB2", "1234567813").fill("KODB", "0300").click("ulozit");
        accounts.close();
        EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::UCETB2], 1234567813);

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

    /// Files the month's return into a file and gives back its rows as shown, by default 01, 40 and 64.
    QStringList file_vat_return(const QString& period, const QString& file,
                                const QStringList& rows = {"R01Z", "R01D", "R40Z", "R40D", "R64D"}) {
        QStringList shown;
        FormDriver form = open({"DPH", "Přiznání k DPH"});
        form.fill("obdobi_od", period).fill("obdobi_do", period);
        prompts.will_pick(path(file));
        windows.on_dialog("t0dane11", [&](FormDriver& dialog) {
            for (const QString& row : rows)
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

    /// The next working day of the bookkeeper, who logs in again.
    void log_in_on(const Date& day) {
        clock.set(DateTime(day, 10));
        begin_user_session(kh, 1, {}, day);
    }

    /// Writes an invoice for the partner 1 of that many loaves at 1 000 a piece with VAT at 21 %, perhaps mails it,
    /// then books it from the staging list. Gives back its number.
    qint64 issue_invoice(const QString& loaves, bool mailed = false) {
        FormDriver editor = open({"FAKTURY", "Odběratelé", "Vydávání faktur", "Faktura za zboží"});
        const qint64 number = editor.text("CIS").trimmed().toLongLong();
        windows.on_dialog("avfaktu", [](FormDriver& accounts) { accounts.press("Esc"); });
        editor.enter_to("OCFM").keys("1\n");
        EXPECT_EQ(editor.text("ONA1").trimmed(), "Mlýn Zrno a.s.");
        editor.click("zbozi").keys("Chléb\n" + loaves + "\n\n1000\n21\n");
        if (mailed)
            editor.click("E-mail");
        editor.press("Ctrl+Return");
        // The editor goes on with a new invoice, which nothing was typed into, so it closes without a question.
        editor.close();
        EXPECT_FALSE(editor.is_open());

        FormDriver list = open({"FAKTURY", "Odběratelé", "Ruční zadání"});
        list.click("Opravit");
        FormDriver entry = windows.active();
        entry.enter_to("účtovat").keys("\n");
        entry.press("Ctrl+Return");
        EXPECT_TRUE(books_are_true(kh));
        EXPECT_FALSE(entry.is_open());
        book_staged(list);
        return number;
    }

    /// The payment orders go to the bank as an ABO file into the test's folder.
    void set_up_payment_orders() {
        FormDriver settings = open({"FAKTURY", "Dodavatelé", "Nastavení E-plateb"});
        prompts.will_answer(Answer::Yes, "Založit nový export do banky ?");
        settings.click("Nový");
        settings.fill("NAZEV", "Příkazy ČSOB")
            .choose("DRUHIMP", "KB - komp.médium (ABO formát)")
            .fill("SOUBVF", path() + "/")
            .fill("SOUBUC", "ABODDMM.TXT")
            .fill("skbuct", "1234567813/0300")
            .click("ulozit");
        settings.close();
    }

    /// Orders every open received invoice to be paid, and gives back the file that goes to the bank.
    QString order_payments(int invoices, const QString& file) {
        FormDriver orders = open({"FAKTURY", "Dodavatelé", "Příkazy k úhradě v Kč"});
        GridDriver offered(orders, "prikazyf");
        EXPECT_EQ(offered.row_count(), invoices);
        for (int row = 0; row < invoices; ++row)
            offered.click(row, "Ano");
        windows.on_dialog("fmprikgen", [](FormDriver& dialog) { dialog.press("Ctrl+Return"); });
        prompts.will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
        orders.click("tisk");
        EXPECT_FALSE(orders.is_open());
        return decode(read_file(path(file)));
    }

    /// A statement of the day that carries on from the account's balance: each movement with its amount, its code
    /// (1 paid, 2 received) and its variable symbol.
    QByteArray next_statement(const Date& day, int number,
                              std::initializer_list<std::tuple<Decimal, const char*, qint64>> movements) {
        const auto field = [](const Decimal& amount, int width) {
            return QByteArray::number((amount * 100).to_int64()).rightJustified(width, '0');
        };
        std::vector<QByteArray> texts;
        Decimal closing = bank_balance();
        for (const auto& [amount, code, symbol] : movements) {
            closing += QByteArray(code) == "1" ? -amount : amount;
            texts.push_back(field(amount, 12));
            texts.push_back(QByteArray::number(symbol).rightJustified(10, '0'));
        }
        const QByteArray opening = field(bank_balance(), 14), closed = field(closing, 14);
        const QByteArray date = day.to_text("ddMMyy").toLatin1();
        std::vector<std::tuple<const char*, const char*, QByteArray>> lines;
        int i = 0;
        for (const auto& movement : movements) {
            lines.emplace_back(texts[i].constData(), std::get<1>(movement), texts[i + 1]);
            i += 2;
        }
        return statement(date.constData(), number, opening.constData(), closed.constData(), lines);
    }

    /// The turnovers so far, to see what a month moved.
    struct Mark {
        QStringList turnovers;
    };
    Mark mark() { return {turnovers()}; }
    /// Each account's debits and credits since the mark, as "21100 2420 1452"; accounts that did not move are left
    /// out.
    QStringList moved_since(const Mark& before) {
        std::map<qint64, std::pair<Decimal, Decimal>> sums;
        const auto add = [&](const QStringList& texts, int sign) {
            for (const QString& text : texts) {
                const QStringList parts = text.split(u' ');
                auto& [debit, credit] = sums[parts[0].toLongLong()];
                debit += Decimal::parse(parts[1].toStdString()).value() * sign;
                credit += Decimal::parse(parts[2].toStdString()).value() * sign;
            }
        };
        add(turnovers(), 1);
        add(before.turnovers, -1);
        QStringList texts;
        for (const auto& [account, sum] : sums)
            if (!sum.first.is_zero() || !sum.second.is_zero())
                texts << QString::number(account) + " " + sum.first.normalized().to_string() + " " +
                             sum.second.normalized().to_string();
        return texts;
    }

    /// The month's ordinary work, from the bookkeeper's day in its middle: a received invoice of the partner 1 typed
    /// and ordered to be paid from the account, an invoice for that many loaves written and booked, both paid on the
    /// month's statement, and a tax receipt for the expense at the desk on the account 51800, unless there is none.
    /// Gives back the number of the issued invoice.
    qint64 ordinary_month(const Date& day, qint64 received, const QString& amount, const QString& loaves,
                          const QString& expense) {
        log_in_on(day);
        enter_invoice("Dodavatelé", received, amount, true);
        const QString file =
            QString("ABO%1%2.TXT").arg(day.day(), 2, 10, QChar(u'0')).arg(day.month(), 2, 10, QChar(u'0'));
        EXPECT_THAT(order_payments(1, file).toStdString(), HasSubstr(QString::number(received).toStdString()));
        EXPECT_TRUE(invoice("DF", received)[FAKTURY::PLCFA]);
        const qint64 sale = issue_invoice(loaves);

        import_statement(QString("VYPIS%1.GPC").arg(day.month(), 2, 10, QChar(u'0')),
                         next_statement(day, day.month(),
                                        {{Decimal::parse(amount.toStdString()).value(), "1", received},
                                         {invoice("OF", sale)[FAKTURY::CASFA], "2", sale}}),
                         2);
        EXPECT_EQ(invoice("DF", received)[FAKTURY::ZBYFA], 0);
        EXPECT_EQ(invoice("OF", sale)[FAKTURY::ZBYFA], 0);

        if (expense.isEmpty())
            return sale;
        FormDriver cash = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
        choose_type(cash.keys("\n"), "D");
        cash.keys("\n" + expense + "\n");
        cash.enter_to("NAZPO").keys("Drogerie\nCZ789\nČisticí prostředky\n\n51800\n").press("Ctrl+Return");
        cash.close();
        EXPECT_TRUE(books_are_true(kh));
        return sale;
    }

    // What the second quarter needs besides.

    /// Sets off the open invoices of the partner 1 against each other in a new offset of that number, which
    /// balances with that much on each side, approves it and books it on the clearing account of the firm's data.
    void offset_invoices_of_partner_1(int number, const QString& each_side) {
        FormDriver offsets = open({"FAKTURY", "Zápočty"});
        offsets.click("novy");
        FormDriver editor = windows.active();
        EXPECT_EQ(editor.focused(), "zcfm1");
        editor.keys("1\n");
        GridDriver invoices(editor, "pomzap");
        EXPECT_THAT(invoices.texts("Druh"), ElementsAre("DF", "OF"));
        editor.click("oznac");
        EXPECT_EQ(editor.text("rozdil"), "0,00");
        EXPECT_EQ(invoices.text(0, "Započteno"), each_side);
        editor.press("Ctrl+Return");
        EXPECT_FALSE(editor.is_open());

        const QString name = QString::number(number) + " Mlýn Zrno a.s. ?";
        prompts.will_answer(Answer::Yes, "Odsouhlasit zápočet " + name);
        offsets.click("odsouhlasit");
        offsets.choose("stav", "Nezaúčtované");
        GridDriver listed(offsets, "zapocty");
        EXPECT_THAT(listed.text(0, "Stav").toStdString(), HasSubstr("Odsouhl."));
        windows.on_dialog("fmzapoc_uc", [&](FormDriver& dialog) {
            EXPECT_EQ(dialog.text("qucet"), "39510");
            EXPECT_EQ(dialog.text("qsparzn"), "ZAP" + QString::number(number));
            dialog.press("Ctrl+Return");
        });
        offsets.click("zauctovat");
        EXPECT_EQ(prompts.last_text(), "Zápočet byl zaúčtován.");
        offsets.choose("stav", "Všechny");
        EXPECT_THAT(listed.text(0, "Stav").toStdString(), HasSubstr("Zaúčt."));
        offsets.close();
        EXPECT_TRUE(books_are_true(kh));
    }

    /// A customer of that number, with its VAT id.
    void add_customer(int number, const QString& name, const QString& vat_id) {
        FormDriver partners = open({"NASTAVENÍ", "Adresář"});
        windows.on_dialog("fmnew", [number](FormDriver& dialog) {
            EXPECT_EQ(dialog.text("cisX"), QString::number(number));
            dialog.enter_to("Založit").keys("\n");
        });
        partners.click("cmb_novy");
        FormDriver partner = windows.window("Oprava partnera č: " + QString::number(number));
        partner.fill("FNA1", name).fill("FDIC", vat_id);
        prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        partner.click("Uložit");
        partners.close();
        EXPECT_EQ(kh.table(AFM::table).find(AFM::FCIS, number).value()[AFM::FDIC], vat_id);
    }

    /// Reminders of the partner 1 go by mail to the address, through a new mail server of the firm.
    void set_up_reminder_mail(const QString& address) {
        FormDriver partners = open({"NASTAVENÍ", "Adresář"});
        partners.press("Return");
        FormDriver partner = windows.window("Oprava partnera č: 1");
        partner.tick("UPOM_EML").fill("UPOM_ADR", address);
        prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        partner.click("Uložit");
        partners.close();
        EXPECT_EQ(kh.table(AFM::table).find(AFM::FCIS, 1).value()[AFM::UPOM_ADR], address);

        mail_server.emplace();
        FormDriver settings = open({"SPRÁVA", "Nastavení tisku"});
        settings.fill("smtp", mail_server->host()).fill("odesilatel", "pekarna@klas.cz");
        prompts.will_answer(Answer::Yes, "Uložit nastavení ?");
        settings.press("Ctrl+Return");
        EXPECT_FALSE(settings.is_open());
    }

    /// The kind of supply under the domestic reverse charge that the bakery sells: scrap metal by the kilogram.
    void set_up_supply_kind() {
        FormDriver kinds = open({"NASTAVENÍ", "Druhy plnění - režim PDP"});
        windows.on_dialog("fmnew", [](FormDriver& dialog) { dialog.fill("cisX", "1").click("Založit"); });
        kinds.click("cmb_novy");
        kinds.fill("NAZEV", "Kovový odpad").fill("KOD_PLN", "5").choose("JEDNOTKA", "kilogram");
        kinds.click("ulozit");
        kinds.close();
    }

    /// Types an issued invoice of the partner into a new staging list with that kind of tax document and books it;
    /// a supply under the reverse charge has its quantity in kilograms.
    void enter_sale(qint64 symbol, int partner, const QString& amount, const QString& tax_kind,
                    const QString& kilograms = {}) {
        FormDriver list = open({"FAKTURY", "Odběratelé", "Ruční zadání"});
        list.click("Nová");
        FormDriver entry = windows.active();
        entry.keys("\n" + QString::number(symbol) + "\n");
        windows.on_dialog("avfaktu", [](FormDriver& accounts) { accounts.press("Esc"); });
        entry.enter_to("CFMFA").keys(QString::number(partner) + "\n");
        entry.enter_to("CASFA").keys(amount + "\n");
        entry.enter_to("DDDFA").keys(tax_kind + "\n");
        EXPECT_THAT(entry.text("DDDFA").toStdString(), testing::StartsWith(tax_kind.toStdString()));
        if (!kilograms.isEmpty()) {
            // The reverse charge's box stands just above the bases, which the kind has proposed.
            windows.on_dialog("fmpdp1", [&](FormDriver& lines) {
                EXPECT_EQ(lines.text("ZAKLAD"), entry.text("CASFA0"));
                lines.enter_to("MNOZST").keys(kilograms + "\n");
                lines.enter_to("Ok").keys("\n").press("Ctrl+Return");
            });
            entry.press("Up").press("Up");
            EXPECT_EQ(entry.focused(), "PDP_ANO");
            entry.keys(" ");
            EXPECT_TRUE(entry.is_ticked("PDP_ANO"));
        }
        entry.enter_to("účtovat").keys("\n");
        book_typed(list, entry);
    }

    // What the third quarter needs besides.

    /// The firm's mail server, from the day the invoices go out by mail.
    std::optional<SmtpServer> mail_server;

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAll());
    }

    /// The invoices name the account to pay to. The bookkeeper signs what she mails with a certificate of her own,
    /// where the invoicing settings say the firm signs; the mail goes through the firm's server, and the partner 1
    /// takes its invoices at its accountant's address.
    void set_up_mailing() {
        FormDriver firm = open({"NASTAVENÍ", "Informace o firmě"});
        firm.fill("DBAN", "ČSOB").fill("DUCT", "1234567813/0300");
        prompts.will_answer(Answer::Yes, "uložit provedené změny");
        EXPECT_FALSE(firm.click("Uložit").is_open());

        if (!mail_server)
            mail_server.emplace();
        const QString key = path("klic.pem"), certificate = path("certifikat.pem");
        run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days",
                        "30", "-subj", "/CN=Jana Klasova"});
        run("openssl", {"pkcs12", "-export", "-in", certificate, "-inkey", key, "-out", path("podpis.pfx"), "-passout",
                        "pass:tajne"});
        FormDriver users = open({"SPRÁVA", "Uživatelé"});
        windows.on_dialog("fmuzivatel1", [&](FormDriver& user) {
            prompts.will_pick(path("podpis.pfx"));
            user.double_click("CERT").type("CERT_PSW", "tajne").fill("CERT_NAME", "Jana Klasová");
            prompts.will_answer(Answer::Yes, "Uložit změny ?");
            user.click("Uložit");
        });
        users.click("Práva");
        users.close();
        FormDriver issuing = open({"FAKTURY", "Odběratelé", "Vydávání faktur", "Nastavení fakturace"});
        issuing.fill("CERT_LOC", "Pekárna Klas, Kolín").fill("CERT_REAS", "Vystavení faktury");
        prompts.will_answer(Answer::Yes, "uložit");
        EXPECT_FALSE(issuing.press("Ctrl+Return").is_open());

        FormDriver printing = open({"SPRÁVA", "Nastavení tisku"});
        printing.tick("nezobrazovat").fill("smtp", mail_server->host()).fill("odesilatel", "pekarna@klas.cz");
        prompts.will_answer(Answer::Yes, "Uložit nastavení ?");
        EXPECT_FALSE(printing.click("Uložit").is_open());

        FormDriver partners = open({"NASTAVENÍ", "Adresář"});
        partners.press("Return");
        FormDriver partner = windows.window("Oprava partnera č: 1");
        partner.fill("FEMAIL1", "ucetni@mlyn-zrno.cz");
        prompts.will_answer(Answer::Yes, "Skutečně chcete uložit provedené změny ?");
        partner.click("Uložit");
        partners.close();
    }

    /// What the server received after the messages it had: one of an issued invoice to the partner 1, with its PDF
    /// signed over the whole document. Gives back the PDF's text.
    QString mailed_invoice(qsizetype before) {
        const QStringList messages = mail_server->messages();
        EXPECT_EQ(messages.size(), before + 1);
        if (messages.isEmpty())
            return {};
        EXPECT_TRUE(messages.back().startsWith("pekarna@klas.cz\nucetni@mlyn-zrno.cz\n"))
            << messages.back().toStdString();
        const QRegularExpressionMatch attached = QRegularExpression(R"((\w+\.PDF)=%PDF-)").match(messages.back());
        EXPECT_TRUE(attached.hasMatch()) << messages.back().left(400).toStdString();
        const QString pdf = path("PDF/" + attached.captured(1));
        const std::string signature = run("pdfsig", {pdf}).toStdString();
        EXPECT_THAT(signature, HasSubstr("Signature is Valid."));
        EXPECT_THAT(signature, HasSubstr("Total document signed"));
        EXPECT_THAT(signature, HasSubstr("Signer Certificate Common Name: Jana Klasova"));
        // The signature's place and reason are those of the invoicing settings, as text strings of the PDF.
        const QByteArray bytes = read_file(pdf);
        for (const auto& [key, text] :
             {std::pair{"/Location(", "Pekárna Klas, Kolín"}, {"/Reason(", "Vystavení faktury"}}) {
            QByteArray written = QByteArray(key) + "\xfe\xff";
            for (const QChar letter : QString(text))
                written += QByteArray{char(letter.unicode() >> 8), char(letter.unicode() & 0xff)};
            EXPECT_TRUE(bytes.contains(written)) << key;
        }
        return pdf_pages(pdf).join(u'\n');
    }

    /// Types an other accounting document of two lines by hand, of the kind OD: the amount debited to one account and
    /// credited to the other, in the period.
    void type_document(const QString& debit, const QString& credit, const QString& amount, const QString& note,
                       const QString& period) {
        FormDriver form = open({"HL.KNIHA", "Vstupy", "Nový ost,. účetní doklad"});
        form.choose("druh", "OD");
        GridDriver(form, "lines").click(0, "UCET");
        form.keys(debit + "\n" + amount + "\n\n" + note + "\n" + credit + "\n0\n\n\n");
        EXPECT_EQ(form.text("rozdil"), "0,00");
        windows.on_dialog("fmidoklp", [&](FormDriver& header) {
            header.fill("Období:", period).fill("Specifikace dokladu:", note).click("uložit");
        });
        prompts.will_answer(Answer::No, "Přejete si tento doklad vytisknout ?");
        form.click("Uložit");
        EXPECT_FALSE(form.is_open());
    }

    /// The assets program's posting file, into which it writes each month's depreciation of the proof cabinet: 500 on
    /// the account of depreciation against the accumulated depreciation of equipment, dated the month's last day.
    void write_depreciation(const Date& last_day) {
        const QString file = path("MAJETEK.DBF");
        if (!QFile::exists(file))
            create_table(file, Schema::make({{"OBDOBI", FieldType::Number, 6},
                                             {"DATUM", FieldType::Date, 8},
                                             {"UCET", FieldType::Number, 8},
                                             {"STRED", FieldType::Number, 3},
                                             {"MD", FieldType::Number, 14, 2},
                                             {"DAL", FieldType::Number, 14, 2},
                                             {"POZN", FieldType::Text, 40},
                                             {"EXPORT", FieldType::Logical, 1}}));
        auto table = kh.session().open_file(file, {.foreign = true});
        const int period = last_day.year() * 100 + last_day.month();
        for (const auto& [account, md, dal] : {std::tuple{55100, 500, 0}, {8200, 0, 500}}) {
            Row row = table->blank();
            table->append(row.set_value("OBDOBI", period)
                              .set_value("DATUM", last_day)
                              .set_value("UCET", account)
                              .set_value("MD", Decimal(md))
                              .set_value("DAL", Decimal(dal))
                              .set_value("POZN", "Kynárna KY-1/účetní odpis"));
        }
    }

    /// The import of the assets program's postings, set up once.
    void set_up_depreciation_import() {
        FormDriver settings = open({"HL.KNIHA", "Vstupy", "Nastavení importů"});
        prompts.will_answer(Answer::Yes, "Přidat nový záznam ?");
        settings.click("Nový");
        settings.keys("Odpisy majetku\nIMW1\nMAJETEK.DBF\n");
        settings.close();
    }

    /// Imports the month's depreciation into an other accounting document of the kind OD and saves it; its lines keep
    /// the day of the posting file.
    void import_depreciation(const Date& last_day) {
        const QString period = last_day.to_text("yyyy/MM");
        FormDriver form = open({"HL.KNIHA", "Vstupy", "Import zaúčtování"});
        form.choose("druh", "OD");
        windows.on_dialog("fmvyber_imp", [](FormDriver& picker) { picker.keys("\n\n"); });
        windows.on_dialog("fmvyber_obdobi", [&](FormDriver& dialog) {
            dialog.enter_to("Zadejte období:").keys(QString(period).remove(u'/') + "\n\n");
        });
        prompts.will_answer(Answer::Yes, "Bylo nataženo 2 řádků.");
        form.click("Import");
        EXPECT_EQ(prompts.last_text(), "Položky byly označeny jako exportované.");
        EXPECT_THAT(GridDriver(form, "lines").texts("UCET"), ElementsAre("08200", "55100"));
        EXPECT_EQ(form.text("sumamd"), "500,00");
        EXPECT_EQ(form.text("rozdil"), "0,00");
        windows.on_dialog("fmidoklp", [&](FormDriver& header) {
            header.fill("Období:", period).fill("Specifikace dokladu:", "Odpisy " + period).click("uložit");
        });
        prompts.will_answer(Answer::No, "Přejete si tento doklad vytisknout ?");
        form.click("Uložit");
        EXPECT_FALSE(form.is_open());
        const std::vector<Row> lines = kh.table(KNIHA::table).rows();
        ASSERT_GE(lines.size(), 2u);
        for (const Row& line : {lines[lines.size() - 2], lines.back()})
            EXPECT_EQ(line[KNIHA::DAT], last_day);
    }

    // What the fourth quarter and the year's end need besides.

    /// The issued invoice that stays open into the next year.
    qint64 open_sale = 0;

    /// The month's closing in every book, which moves each book on to its next period.
    void close_month_onwards() {
        std::vector<int> next;
        for (const auto& field : {DOD::DOBDP, DOD::DOBDB, DOD::DOBDD, DOD::DOBDO})
            next.push_back(addobd(kh.dod()[field], 0, 1));
        close_month();
        EXPECT_THAT(
            (std::vector<int>{kh.dod()[DOD::DOBDP], kh.dod()[DOD::DOBDB], kh.dod()[DOD::DOBDD], kh.dod()[DOD::DOBDO]}),
            testing::ElementsAreArray(next));
    }

    /// Each account's balance as "02200 1210" (debit minus credit), from the journal and the general-ledger lines;
    /// accounts that stand at zero are left out.
    QStringList balances() {
        std::map<qint64, Decimal> sums;
        kh.table(HLAKNIF::table).scan([&](const Row& line) {
            sums[line[HLAKNIF::UCET]] += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        });
        kh.table(KNIHA::table).scan([&](const Row& line) {
            sums[line[KNIHA::UCET]] += line[KNIHA::MD] - line[KNIHA::DAL];
        });
        QStringList texts;
        for (const auto& [account, sum] : sums)
            if (!sum.is_zero())
                texts << QString("%1 ").arg(account, 5, 10, QChar(u'0')) + sum.normalized().to_string();
        return texts;
    }

    /// The general-ledger lines of a document in a period, as "70100 MD 1210".
    static QStringList lines_of(Kh& firm, qint64 document, int period) {
        QStringList texts;
        firm.table(KNIHA::table).scan([&](const Row& line) {
            if (line[KNIHA::DOKLAD] == document && line[KNIHA::OBDOBI] == period)
                texts << QString("%1").arg(line[KNIHA::UCET], 5, 10, QChar(u'0')) +
                             (line[KNIHA::MD].is_zero() ? " Dal " + line[KNIHA::DAL].normalized().to_string()
                                                        : " MD " + line[KNIHA::MD].normalized().to_string());
        });
        return texts;
    }

    /// The rows of an exported statement that carry an amount, as "'ozn'|'nazev'|amounts".
    static QStringList amount_rows(const QStringList& rows) {
        QStringList kept;
        for (const QString& row : rows.mid(2)) {
            const QStringList cells = row.split(u'|');
            if (std::ranges::any_of(cells.mid(3), [](const QString& cell) { return cell != "0"; }))
                kept << cells.mid(0, 2).join(u'|') + "|" + cells.mid(3).join(u'|');
        }
        return kept;
    }

    /// The rows of the list of other accounting documents, as "2015/00 XX 0 38 428,00 Počáteční stav 13".
    static QStringList document_rows(FormDriver& list) {
        const GridDriver grid(list, "grid");
        QStringList rows;
        for (int row = 0; row < grid.row_count(); ++row) {
            QStringList cells;
            for (const char* column : {"Období", "DR", "Číslo", "Obrat", "Popis dokladu", "Počet"})
                cells << grid.text(row, column).trimmed();
            rows << cells.join(u' ');
        }
        return rows;
    }

    /// The next year's installation, made by the year transition, opened in the main program of its own station.
    /// Meanwhile the dialogs that open are its own.
    struct NextYear {
        NextYear(FirmAtWork& firm, const QString& folder)
            : firm(firm), folder(folder), station(folder, Clock(DateTime(Date(2015, 1, 5), 9)), "PC1 # jana") {
            qApp->removeEventFilter(&firm.windows);
            windows.emplace(station);
            menuvorn(kh, *windows->main_window().menuBar(), menu_commands());
        }
        ~NextYear() {
            windows.reset();
            qApp->installEventFilter(&firm.windows);
        }
        FormDriver open(const QStringList& path) {
            firm.pick(windows->main_window(), path);
            return windows->active();
        }
        QString path(const QString& name) const { return QDir(folder).filePath(name); }

        FirmAtWork& firm;
        QString folder;
        TestStation station;
        Kh& kh = station.kh;
        ScriptedPrompts& prompts = station.prompts;
        std::optional<WindowDriver> windows;
    };
    QTemporaryDir next_folder;
    std::unique_ptr<NextYear> next_year;

    /// Runs the year-transition program from its start dialog into the next year's program folder, from the old
    /// year's folders, and opens the next year.
    NextYear& carry_into_next_year() {
        ScriptedPrompts answers;
        Station transition(next_folder.path(), answers, Clock(DateTime(Date(2015, 1, 5), 9)), "PREVOD");
        answers.will_answer(Answer::Yes, "opravit struktury").will_answer(Answer::Yes, "opravit struktury");
        answers.will_answer(Answer::Yes, "reindexaci");
        answers.will_type("Pekárna 2015");
        windows.on_dialog("prevod2012", [&](FormDriver& start) {
            start.fill("dir_s_uz", path("DATA_NAST")).fill("dir_s", path("DATA"));
            start.fill("uobdobi", "2014/12").fill("nobdobi", "2015/01");
            start.click("Převést");
        });
        // The firms and the three import settings are shown to be looked over, each until the user closes it.
        for (int i = 0; i < 4; ++i)
            windows.on_dialog("browse_novy", [](FormDriver& firms) { firms.click("Zavřít"); });
        EXPECT_EQ(run_year_transition(transition), 0);
        EXPECT_TRUE(answers.has_shown("Účty byly převedeny."));
        EXPECT_FALSE(answers.has_shown("nazdařil"));
        transition.database().close_all();
        return open_next_year();
    }
    NextYear& open_next_year() {
        next_year = std::make_unique<NextYear>(*this, next_folder.path());
        return *next_year;
    }

    /// Runs the year-end closing from the next year's menu bar of that name, answering as the bookkeeper does.
    void close_old_year(NextYear& year, const QString& bar) {
        FormDriver closing = year.open({"HL.KNIHA", "Vstupy", "Počáteční stavy", bar});
        EXPECT_FALSE(closing.text("Cesta k minulému roku:").trimmed().isEmpty());
        year.prompts.will_answer(Answer::Yes, "Před uzavřením roku zazálohujte");
        year.prompts.will_answer(Answer::Yes, "Nahrát počáteční stav podle stavu minulého roku ?");
        closing.enter_to("uložit").keys("\n");
        EXPECT_EQ(year.prompts.last_text(), "Počáteční stav byl nahrán.");
        EXPECT_FALSE(closing.is_open());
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

void YearOfAFirm::first_quarter() {
    enter_firm_data();
    add_partner("35-1234567805/0100");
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

    // February.
    log_in_on(Date(2014, 2, 14));
    enter_invoice("Dodavatelé", 102, "2420", true);
    set_up_payment_orders();
    const std::string order = order_payments(1, "ABO1402.TXT").toStdString();
    EXPECT_THAT(order, HasSubstr("2 1234567813 242000 140214\r\n"));
    EXPECT_THAT(order, HasSubstr("35-1234567805 242000 102 0100"));
    EXPECT_TRUE(invoice("DF", 102)[FAKTURY::PLCFA]);

    const qint64 february_sale = issue_invoice("3");
    EXPECT_EQ(invoice("OF", february_sale)[FAKTURY::CASFA], 3'630);
    import_statement("VYPIS02.GPC",
                     statement("200214", 2, "00000000121000", "00000000242000",
                               {{"000000242000", "1", "0000000102"},
                                {"000000363000", "2", QByteArray::number(february_sale).rightJustified(10, '0')}}),
                     2);
    EXPECT_EQ(invoice("DF", 102)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(invoice("OF", february_sale)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(bank_balance(), 2'420);

    FormDriver stamps = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    EXPECT_EQ(stamps.text("Stav na počátku:"), "363,00");
    choose_type(stamps.keys("\n"), "D");
    stamps.keys("\n121\n");
    stamps.enter_to("NAZPO").keys("Pošta\nCZ456\nZnámky\n\n51800\n").press("Ctrl+Return");
    stamps.close();
    EXPECT_EQ(desk_balance(), 242);

    EXPECT_THAT(file_vat_return("2014/02", "DPH02.XML"), ElementsAre("3 000", "630", "2 100", "441", "189"));
    EXPECT_THAT(decode(read_file(path("DPH02.XML"))).toStdString(), HasSubstr("dano_da=\"189\""));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201403);

    // March.
    log_in_on(Date(2014, 3, 14));
    enter_invoice("Dodavatelé", 103, "121");
    FormDriver march = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    choose_type(march.keys("\n"), "F").keys("\n121\n");
    march.press("F2").keys("103\n");
    march.keys("\n");
    march.close();
    EXPECT_EQ(desk_balance(), 121);
    EXPECT_EQ(invoice("DF", 103)[FAKTURY::ZBYFA], 0);

    const qint64 march_sale = issue_invoice("2");
    import_statement("VYPIS03.GPC",
                     statement("200314", 3, "00000000242000", "00000000484000",
                               {{"000000242000", "2", QByteArray::number(march_sale).rightJustified(10, '0')}}),
                     1);
    EXPECT_EQ(invoice("OF", march_sale)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(bank_balance(), 4'840);

    EXPECT_THAT(file_vat_return("2014/03", "DPH03.XML"), ElementsAre("2 000", "420", "100", "21", "399"));
    EXPECT_THAT(decode(read_file(path("DPH03.XML"))).toStdString(), HasSubstr("dano_da=\"399\""));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201404);

    EXPECT_THAT(turnovers(), ElementsAre("21100 605 484", "22100 8470 3630", "31100 9075 9075", "32100 3751 3751",
                                         "34312 714 0", "34322 0 1575", "51800 3400 0", "60200 0 7500"));

    // The trial balance of the quarter, as a workbook.
    FormDriver trial = open({"HL.KNIHA", "Sestavy", "Předvaha"});
    trial.fill("obdobi", "2014/03");
    prompts.will_pick(path("predvaha"));
    trial.click("export");
    trial.close();
    EXPECT_THAT(read_xls(path("predvaha.XLS")),
                ElementsAre("# List1", "'ucet'|'nazev'|'poc_md'|'poc_dal'|'rok_md'|'rok_dal'|'konec_md'|'konec_dal'",
                            "'211'|'Pokladna'|0|0|605|484|605|484", "'221'|'Bankovní účty'|0|0|8470|3630|8470|3630",
                            "'311'|'Odběratelé'|0|0|9075|9075|9075|9075", "'321'|'Dodavatelé'|0|0|3751|3751|3751|3751",
                            "'343'|'Daň z přidané hodnoty'|0|0|714|1575|714|1575",
                            "'518'|'Ostatní služby'|0|0|3400|0|3400|0",
                            "'602'|'Tržby z prodeje služeb'|0|0|0|7500|0|7500"));
}

// The second quarter, worked out by hand in the same way.
//
//   April, an ordinary month (see ordinary_month)
//   received invoice           DF 104            4 840   4 000  840   51800 MD 4000, 34312 MD 840, 32100 Dal 4840
//     ordered to be paid       ABO file of 14.04
//   issued invoice, 5 loaves   written             6 050   5 000 1 050  31100 MD 6050, 34322 Dal 1050, 60200 Dal 5000
//   statement 4: DF 104 paid   -4 840                                 32100 MD 4840, 22100 Dal 4840
//                issued paid   +6 050                                 22100 MD 6050, 31100 Dal 6050
//   tax receipt (detergent)    cash D,   -121      100   21           51800 MD 100,  34312 MD 21,  21100 Dal 121
//
//   desk P1: 121 - 121 = 0; bank B1: 4 840 + 6 050 - 4 840 = 6 050.
//   VAT return of April: output 5 000 + 1 050, input 4 100 + 861, own tax 1 050 - 861 = 189.
//
//   May, an ordinary month without a desk expense, and an offset
//   received invoice           DF 105            3 630   3 000  630   51800 MD 3000, 34312 MD 630, 32100 Dal 3630
//     ordered to be paid       ABO file of 14.05
//   issued invoice, 4 loaves   written             4 840   4 000  840   31100 MD 4840, 34322 Dal 840, 60200 Dal 4000
//   statement 5: DF 105 paid   -3 630                                 32100 MD 3630, 22100 Dal 3630
//                issued paid   +4 840                                 22100 MD 4840, 31100 Dal 4840
//   received invoice           DF 106            1 210   1 000  210   51800 MD 1000, 34312 MD 210, 32100 Dal 1210
//   issued invoice, 1 loaf     written             1 210   1 000  210   31100 MD 1210, 34322 Dal 210, 60200 Dal 1000
//   offset 1 of the two        ZAP1, 1 210 each                       32100 MD 1210, 39510 Dal 1210
//                                                                     39510 MD 1210, 31100 Dal 1210
//
//   desk P1: 0; bank B1: 6 050 - 3 630 + 4 840 = 7 260.
//   VAT return of May: output 5 000 + 1 050, input 4 000 + 840, own tax 1 050 - 840 = 210.
//
//   June, an ordinary month, a reminder, a supply to another member state and one under the reverse charge; the
//   firm gains the customers 2, Korn Backwaren GmbH (DE123456789), and 3, Kovošrot Beroun s.r.o. (CZ25123456)
//   issued invoice, 2 loaves   written 2.6., due 12.6.   2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal
//   2000 issued invoice to 2        OF 301, kind B1   8 000   8 000    0   31100 MD 8000, 60200 Dal 8000 issued invoice
//   to 3        OF 302, kind BP   3 000   3 000    0   31100 MD 3000, 60200 Dal 3000
//     its reverse charge       scrap metal (code 5), 400 kilogram, base 3 000
//   received invoice           DF 107            1 210   1 000  210   51800 MD 1000, 34312 MD 210, 32100 Dal 1210
//     ordered to be paid       ABO file of 20.06
//   issued invoice, 3 loaves   written             3 630   3 000  630   31100 MD 3630, 34322 Dal 630, 60200 Dal 3000
//   statement 6: DF 107 paid   -1 210                                 32100 MD 1210, 22100 Dal 1210
//                issued paid   +3 630                                 22100 MD 3630, 31100 Dal 3630
//   reminder of 30.6.          the invoice of 2.6., 18 days overdue, 2 420 to pay: printed and mailed
//   receipt paying it          cash F, +2 420                         21100 MD 2420, 31100 Dal 2420
//   tax receipt (baking paper) cash D,   -363      300   63           51800 MD 300,  34312 MD 63,  21100 Dal 363
//
//   desk P1: 0 + 2 420 - 363 = 2 057; bank B1: 7 260 - 1 210 + 3 630 = 9 680.
//   VAT return of June: output 5 000 + 1 050, supplies to another member state 8 000 (row 20), under the reverse
//   charge 3 000 (row 25), input 1 300 + 273, own tax 1 050 - 273 = 777.
//   EC sales list of June: DE 123456789, supply of goods (0), 1 supply, 8 000.
//   Reverse-charge statement of June, supplier's side: 02.06.2014, 25123456, code 5, 400 kilogram, base 3 000.
//   OF 301 and OF 302 stay open at the end of June.
//
//   turnovers of the second quarter   MD       Dal
//   21100                          2 420       484
//   22100                         14 520     9 680
//   31100                         29 150    18 150
//   32100                         10 890    10 890
//   34312                          1 974         0
//   34322                              0     3 150
//   39510                          1 210     1 210
//   51800                          9 400         0
//   60200                              0    26 000
//   total                         69 564    69 564
void YearOfAFirm::second_quarter() {
    Mark quarter = mark();

    // April.
    Mark april = mark();
    const qint64 april_sale = ordinary_month(Date(2014, 4, 14), 104, "4840", "5", "121");
    EXPECT_EQ(invoice("OF", april_sale)[FAKTURY::CASFA], 6'050);
    EXPECT_THAT(moved_since(april), ElementsAre("21100 0 121", "22100 6050 4840", "31100 6050 6050", "32100 4840 4840",
                                                "34312 861 0", "34322 0 1050", "51800 4100 0", "60200 0 5000"));
    EXPECT_EQ(desk_balance(), 0);
    EXPECT_EQ(bank_balance(), 6'050);
    EXPECT_THAT(file_vat_return("2014/04", "DPH04.XML"), ElementsAre("5 000", "1 050", "4 100", "861", "189"));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201405);

    // May.
    Mark may = mark();
    const qint64 may_sale = ordinary_month(Date(2014, 5, 14), 105, "3630", "4", {});
    EXPECT_EQ(invoice("OF", may_sale)[FAKTURY::CASFA], 4'840);
    enter_invoice("Dodavatelé", 106, "1210");
    const qint64 set_off = issue_invoice("1");
    offset_invoices_of_partner_1(1, "1 210,00");
    EXPECT_EQ(invoice("DF", 106)[FAKTURY::ZBYFA], 0);
    EXPECT_EQ(invoice("OF", set_off)[FAKTURY::ZBYFA], 0);
    EXPECT_THAT(moved_since(may), ElementsAre("22100 4840 3630", "31100 6050 6050", "32100 4840 4840", "34312 840 0",
                                              "34322 0 1050", "39510 1210 1210", "51800 4000 0", "60200 0 5000"));
    EXPECT_EQ(desk_balance(), 0);
    EXPECT_EQ(bank_balance(), 7'260);
    EXPECT_THAT(file_vat_return("2014/05", "DPH05.XML"), ElementsAre("5 000", "1 050", "4 000", "840", "210"));
    EXPECT_THAT(decode(read_file(path("DPH05.XML"))).toStdString(), HasSubstr("dano_da=\"210\""));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201406);

    // June.
    Mark june = mark();
    log_in_on(Date(2014, 6, 2));
    set_up_reminder_mail("ucetni@mlyn-zrno.cz");
    const qint64 overdue = issue_invoice("2");
    add_customer(2, "Korn Backwaren GmbH", "DE123456789");
    add_customer(3, "Kovošrot Beroun s.r.o.", "CZ25123456");
    set_up_supply_kind();
    enter_sale(301, 2, "8000", "B1");
    enter_sale(302, 3, "3000", "BP", "400");
    EXPECT_EQ(invoice("OF", 301)[FAKTURY::CASFA0], 8'000);
    EXPECT_EQ(invoice("OF", 302)[FAKTURY::CASFA0], 3'000);
    const qint64 june_sale = ordinary_month(Date(2014, 6, 20), 107, "1210", "3", {});
    EXPECT_EQ(invoice("OF", june_sale)[FAKTURY::CASFA], 3'630);

    log_in_on(Date(2014, 6, 30));
    FormDriver reminders = open({"FAKTURY", "Odběratelé", "Neplatiči", "Upomínky - jednotlivě"});
    reminders.enter_to("cfm").keys("1\n");
    EXPECT_EQ(reminders.text("email"), "ucetni@mlyn-zrno.cz");
    GridDriver unpaid(reminders, "upomp");
    EXPECT_THAT(unpaid.texts("Var.s."), ElementsAre(QString::number(overdue)));
    EXPECT_EQ(unpaid.text(0, "Dnů po"), "18");
    reminders.click("upomp").keys(" ");
    print_to_pdf("UPOMINKA.pdf");
    prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
    reminders.click("upom1");
    const std::string reminder = pdf_pages(path("UPOMINKA.pdf")).join("\n").toStdString();
    EXPECT_THAT(reminder, HasSubstr("Mlýn Zrno a.s.\nOdběratel č. 1"));
    EXPECT_THAT(reminder,
                HasSubstr(QString::number(overdue).toStdString() + " 02.06.2014 12.06.2014 18 2 420,00 2 420,00 Kč"));
    EXPECT_THAT(reminder, HasSubstr("Dlužná částka celkem v Kč 2 420,00"));
    windows.on_dialog("fm_mail", [](FormDriver& mail) { mail.click("Odeslat"); });
    prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
    reminders.click("odeslat");
    reminders.close();
    EXPECT_TRUE(prompts.has_shown("Zpráva byla odeslána na adresu ucetni@mlyn-zrno.cz ."));
    const QStringList mails = mail_server->messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].split(u'\n').mid(0, 3), (QStringList{"pekarna@klas.cz", "ucetni@mlyn-zrno.cz", "Upomínka"}));
    EXPECT_THAT(mails[0].simplified().toStdString(),
                HasSubstr("Faktura: " + QString::number(overdue).toStdString() +
                          " splatná 12.06.2014 - zbývá k úhradě 2 420,00 Kč - 18 dnů po splatnosti"));
    EXPECT_THAT(mails[0].simplified().toStdString(), HasSubstr("Dlužná částka celkem: 2 420,00 Kč"));
    EXPECT_EQ(invoice("OF", overdue)[FAKTURY::CUPFA], 1);

    FormDriver cash = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    receive_at_desk(cash, overdue, "2 420,00");
    choose_type(cash, "D");
    cash.keys("\n363\n");
    cash.enter_to("NAZPO").keys("Obaly Praha\nCZ321\nPečicí papír\n\n51800\n").press("Ctrl+Return");
    cash.close();
    EXPECT_EQ(invoice("OF", overdue)[FAKTURY::ZBYFA], 0);

    EXPECT_THAT(moved_since(june),
                ElementsAre("21100 2420 363", "22100 3630 1210", "31100 17050 6050", "32100 1210 1210", "34312 273 0",
                            "34322 0 1050", "51800 1300 0", "60200 0 16000"));
    EXPECT_EQ(desk_balance(), 2'057);
    EXPECT_EQ(bank_balance(), 9'680);
    EXPECT_THAT(file_vat_return("2014/06", "DPH06.XML", {"R01Z", "R01D", "R20Z", "R25Z", "R40Z", "R40D", "R64D"}),
                ElementsAre("5 000", "1 050", "8 000", "3 000", "1 300", "273", "777"));
    const std::string filed = decode(read_file(path("DPH06.XML"))).toStdString();
    EXPECT_THAT(filed, HasSubstr("mesic=\"6\""));
    EXPECT_THAT(filed, HasSubstr("dod_zb=\"8000\""));
    EXPECT_THAT(filed, HasSubstr("pln_rez_pren=\"3000\""));
    EXPECT_THAT(filed, HasSubstr("dano_da=\"777\""));

    FormDriver reports = open({"DPH", "Přiznání k DPH"});
    reports.fill("obdobi_od", "2014/06").fill("obdobi_do", "2014/06");
    prompts.will_pick(path("SHV06.XML"));
    windows.on_dialog("fmhlaseni_eu", [&](FormDriver& dialog) {
        GridDriver lines(dialog, "souhrn");
        EXPECT_EQ(lines.text(0, "DIČ"), "123456789");
        EXPECT_EQ(lines.text(0, "Počet"), "1");
        EXPECT_EQ(lines.text(0, "Částka v Kč"), "8000");
        EXPECT_EQ(lines.text(1, "DIČ"), "");
        EXPECT_EQ(dialog.text("mesic"), "6");
        dialog.click("xml").click("konec");
    });
    reports.choose("tvar", "Souhrnné hlášení").click("tisk");
    const QString listed = decode(read_file(path("SHV06.XML")));
    EXPECT_THAT(listed.toStdString(), HasSubstr("dokument=\"SHV\" rok=\"2014\" mesic=\"6\""));
    EXPECT_EQ(listed.count("<VetaR "), 1);
    EXPECT_THAT(listed.toStdString(),
                HasSubstr("<VetaR c_vat= \"123456789\" k_stat= \"DE\" k_pln_eu= \"0\" pln_hodnota= \"8000\" "
                          "pln_pocet= \"1\" />"));
    prompts.will_pick(path("PDP06.XML"));
    windows.on_dialog("fmpdp_res", [&](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("id_filtr"), "Dodavatel");
        EXPECT_EQ(GridDriver(dialog, "pdp_res").row_count(), 1);
        dialog.click("xml").click("konec");
    });
    reports.choose("tvar", "Přehledy k přenes").click("tisk");
    reports.close();
    const QString stated = decode(read_file(path("PDP06.XML")));
    EXPECT_THAT(stated.toStdString(), HasSubstr("mesic=\"6\""));
    EXPECT_THAT(stated.toStdString(), HasSubstr("typ_vypisu=\"D\""));
    EXPECT_EQ(stated.count("<VetaE "), 1);
    EXPECT_THAT(stated.toStdString(), HasSubstr("<VetaE c_radku=\"1\" d_uskut_pl=\"02.06.2014\" dic_dod=\"25123456\" "
                                                "kod_pred_pl=\"5\" roz_pl=\"400\" roz_pl_j=\"kilogram\" "
                                                "zakl_dane=\"3000\" />"));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201407);

    EXPECT_THAT(moved_since(quarter),
                ElementsAre("21100 2420 484", "22100 14520 9680", "31100 29150 18150", "32100 10890 10890",
                            "34312 1974 0", "34322 0 3150", "39510 1210 1210", "51800 9400 0", "60200 0 26000"));
}

// The third quarter. In July the firm buys a proof cabinet for 20 000, which the assets program writes off from August
// at 500 a month, 40 months in all; its issued invoices go out by mail, signed, from July. Worked out by hand:
//
//   July                       document          amount   base    VAT   journal lines
//   received invoice           DF 701            1 210    1 000    210  51800 MD 1000,  34312 MD 210,  32100 Dal 1210
//   received invoice, cabinet  DF 702           24 200   20 000  4 200  02200 MD 20000, 34312 MD 4200, 32100 Dal 24200
//     a tax document of the kind A3, purchase of an asset
//     both ordered to be paid  ABO file of 14.07
//   issued invoice, 25 loaves  written, mailed  30 250   25 000  5 250  31100 MD 30250, 34322 Dal 5250, 60200 Dal 25000
//   statement 7: DF 701 paid   -1 210                                   32100 MD 1210,  22100 Dal 1210
//                DF 702 paid   -24 200                                  32100 MD 24200, 22100 Dal 24200
//                issued paid   +30 250                                  22100 MD 30250, 31100 Dal 30250
//   electricity accrued        OD typed by hand    800                  50200 MD 800,   38900 Dal 800
//
//   bank B1: 9 680 + 30 250 - 1 210 - 24 200 = 14 520; the desk does not move from 2 057.
//   VAT return of July: output 25 000 + 5 250, input 21 000 + 4 410, own tax 5 250 - 4 410 = 840; the cabinet also
//   on the row 47, 20 000 + 4 200.
//
//   August, an ordinary month (see ordinary_month)
//   received invoice           DF 801            2 420    2 000    420  51800 MD 2000,  34312 MD 420,  32100 Dal 2420
//   issued invoice, 3 loaves   written           3 630    3 000    630  31100 MD 3630,  34322 Dal 630, 60200 Dal 3000
//   statement 8: DF 801 paid   -2 420                                   32100 MD 2420,  22100 Dal 2420
//                issued paid   +3 630                                   22100 MD 3630,  31100 Dal 3630
//   issued invoice, 1 loaf     written           1 210    1 000    210  31100 MD 1210,  34322 Dal 210, 60200 Dal 1000
//   receipt paying it          cash F,  +1 210                          21100 MD 1210,  31100 Dal 1210
//   depreciation 2014/08       OD imported         500                  08200 Dal 500,  55100 MD 500 (31.08.)
//
//   bank B1: 14 520 - 2 420 + 3 630 = 15 730; desk P1: 2 057 + 1 210 = 3 267.
//   VAT return of August: output 4 000 + 840, input 2 000 + 420, own tax 840 - 420 = 420.
//
//   September, an ordinary month
//   received invoice           DF 901              605      500    105  51800 MD 500,   34312 MD 105,  32100 Dal 605
//   issued invoice, 2 loaves   written           2 420    2 000    420  31100 MD 2420,  34322 Dal 420, 60200 Dal 2000
//   statement 9: DF 901 paid   -605                                     32100 MD 605,   22100 Dal 605
//                issued paid   +2 420                                   22100 MD 2420,  31100 Dal 2420
//   tax receipt (detergent)    cash D,    -121      100     21          51800 MD 100,   34312 MD 21,   21100 Dal 121
//   depreciation 2014/09       OD imported         500                  08200 Dal 500,  55100 MD 500 (30.09.)
//     the rows of August, marked as exported, are not taken again
//
//   bank B1: 15 730 - 605 + 2 420 = 17 545; desk P1: 3 267 - 121 = 3 146.
//   VAT return of September: output 2 000 + 420, input 600 + 126, own tax 420 - 126 = 294.
//
//   the cabinet at the end of September: 02200 20 000 MD, 08200 1 000 Dal, 19 000 left to write off.
//
//   turnovers of the quarter    MD       Dal
//   02200                     20 000         0
//   08200                          0     1 000
//   21100                      1 210       121
//   22100                     36 300    28 435
//   31100                     37 510    37 510
//   32100                     28 435    28 435
//   34312                      4 956         0
//   34322                          0     6 510
//   38900                          0       800
//   50200                        800         0
//   51800                      3 600         0
//   55100                      1 000         0
//   60200                          0    31 000
//   total                    133 811   133 811
void YearOfAFirm::third_quarter() {
    Mark quarter = mark();

    // July.
    Mark july = mark();
    set_up_mailing();
    log_in_on(Date(2014, 7, 14));
    enter_invoice("Dodavatelé", 701, "1210", true);
    enter_invoice("Dodavatelé", 702, "24200", true, "2200", "A3");
    const std::string july_orders = order_payments(2, "ABO1407.TXT").toStdString();
    EXPECT_THAT(july_orders, HasSubstr("35-1234567805 121000 701 0100"));
    EXPECT_THAT(july_orders, HasSubstr("35-1234567805 2420000 702 0100"));
    const qsizetype mailed_before = mail_server->messages().size();
    const qint64 july_sale = issue_invoice("25", true);
    EXPECT_EQ(invoice("OF", july_sale)[FAKTURY::CASFA], 30'250);
    const QString mailed = mailed_invoice(mailed_before);
    for (const QString& expected :
         {QString("Pekárna Klas s.r.o."), QString("Mlýn Zrno a.s."), QString("1234567813/0300"),
          QString::number(july_sale), QString("5 250,00"), QString("30 250,00")})
        EXPECT_TRUE(mailed.contains(expected)) << expected.toStdString() << "\n" << mailed.toStdString();

    EXPECT_EQ(bank_balance(), 9'680);
    import_statement(
        "VYPIS07.GPC",
        next_statement(Date(2014, 7, 14), 7,
                       {{Decimal(1'210), "1", 701}, {Decimal(24'200), "1", 702}, {Decimal(30'250), "2", july_sale}}),
        3);
    for (const auto& [kind, symbol] : {std::pair{"DF", qint64(701)}, {"DF", 702}, {"OF", july_sale}})
        EXPECT_EQ(invoice(kind, symbol)[FAKTURY::ZBYFA], 0) << kind << symbol;
    EXPECT_EQ(bank_balance(), 14'520);

    type_document("50200", "38900", "800", "Dohad elektřina 07/2014", "2014/07");
    EXPECT_THAT(moved_since(july), ElementsAre("2200 20000 0", "22100 30250 25410", "31100 30250 30250",
                                               "32100 25410 25410", "34312 4410 0", "34322 0 5250", "38900 0 800",
                                               "50200 800 0", "51800 1000 0", "60200 0 25000"));
    EXPECT_THAT(file_vat_return("2014/07", "DPH07.XML"), ElementsAre("25 000", "5 250", "21 000", "4 410", "840"));
    // The cabinet, bought as an asset, is also reported on its own row.
    const std::string july_return = decode(read_file(path("DPH07.XML"))).toStdString();
    EXPECT_THAT(july_return, HasSubstr("nar_maj=\"20000\""));
    EXPECT_THAT(july_return, HasSubstr("od_maj=\"4200\""));
    EXPECT_THAT(july_return, HasSubstr("dano_da=\"840\""));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201408);

    // August.
    Mark august = mark();
    const qint64 august_sale = ordinary_month(Date(2014, 8, 14), 801, "2420", "3", "");
    EXPECT_EQ(invoice("OF", august_sale)[FAKTURY::CASFA], 3'630);
    const qint64 paid_at_desk = issue_invoice("1");
    FormDriver cash = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    receive_at_desk(cash, paid_at_desk, "3 267,00");
    cash.close();
    EXPECT_EQ(invoice("OF", paid_at_desk)[FAKTURY::ZBYFA], 0);
    set_up_depreciation_import();
    write_depreciation(Date(2014, 8, 31));
    import_depreciation(Date(2014, 8, 31));
    EXPECT_THAT(moved_since(august),
                ElementsAre("8200 0 500", "21100 1210 0", "22100 3630 2420", "31100 4840 4840", "32100 2420 2420",
                            "34312 420 0", "34322 0 840", "51800 2000 0", "55100 500 0", "60200 0 4000"));
    EXPECT_EQ(bank_balance(), 15'730);
    EXPECT_EQ(desk_balance(), 3'267);
    EXPECT_THAT(file_vat_return("2014/08", "DPH08.XML"), ElementsAre("4 000", "840", "2 000", "420", "420"));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201409);

    // September.
    Mark september = mark();
    const qint64 september_sale = ordinary_month(Date(2014, 9, 15), 901, "605", "2", "121");
    EXPECT_EQ(invoice("OF", september_sale)[FAKTURY::CASFA], 2'420);
    write_depreciation(Date(2014, 9, 30));
    import_depreciation(Date(2014, 9, 30));
    EXPECT_THAT(moved_since(september),
                ElementsAre("8200 0 500", "21100 0 121", "22100 2420 605", "31100 2420 2420", "32100 605 605",
                            "34312 126 0", "34322 0 420", "51800 600 0", "55100 500 0", "60200 0 2000"));
    EXPECT_EQ(bank_balance(), 17'545);
    EXPECT_EQ(desk_balance(), 3'146);
    EXPECT_THAT(file_vat_return("2014/09", "DPH09.XML"), ElementsAre("2 000", "420", "600", "126", "294"));
    close_month();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201410);
    EXPECT_THAT(moved_since(quarter),
                ElementsAre("2200 20000 0", "8200 0 1000", "21100 1210 121", "22100 36300 28435", "31100 37510 37510",
                            "32100 28435 28435", "34312 4956 0", "34322 0 6510", "38900 0 800", "50200 800 0",
                            "51800 3600 0", "55100 1000 0", "60200 0 31000"));

    // The trial balance of September reads the other accounting documents together with the journal; these
    // accounts move in this quarter alone.
    FormDriver trial = open({"HL.KNIHA", "Sestavy", "Předvaha"});
    trial.fill("obdobi", "2014/09");
    prompts.will_pick(path("predvaha09"));
    trial.click("export");
    trial.close();
    EXPECT_THAT(read_xls(path("predvaha09.XLS")),
                testing::IsSupersetOf({"'022'|'Hmotné movité věci'|0|0|20000|0|20000|0",
                                       "'082'|'Oprávky k movitým věcem'|0|0|0|1000|0|1000",
                                       "'389'|'Dohadné účty pasivní'|0|0|0|800|0|800",
                                       "'502'|'Spotřeba energie'|0|0|800|0|800|0",
                                       "'551'|'Odpisy dl. majetku'|0|0|1000|0|1000|0"}));
}

//   October, an ordinary month without a desk expense
//   received invoice           DF 110            2 420   2 000  420   51800 MD 2000, 34312 MD 420, 32100 Dal 2420
//     ordered to be paid       ABO file of 14.10
//   issued invoice, 3 loaves   written             3 630   3 000  630   31100 MD 3630, 34322 Dal 630, 60200 Dal 3000
//   statement 10: DF 110 paid  -2 420                                 32100 MD 2420, 22100 Dal 2420
//                 issued paid  +3 630                                 22100 MD 3630, 31100 Dal 3630
//   depreciation 2014/10       OD imported         500                08200 Dal 500, 55100 MD 500 (31.10.)
//
//   desk P1: unchanged; bank B1: + 1 210.
//   VAT return of October: output 3 000 + 630, input 2 000 + 420, own tax 630 - 420 = 210.
//
//   November, money at the desk before its expense
//   issued invoice, 1 loaf     written             1 210   1 000  210   31100 MD 1210, 34322 Dal 210, 60200 Dal 1000
//   receipt paying it          cash F,  +1 210                        21100 MD 1210, 31100 Dal 1210
//   received invoice           DF 111            1 210   1 000  210   51800 MD 1000, 34312 MD 210, 32100 Dal 1210
//     ordered to be paid       ABO file of 14.11
//   issued invoice, 2 loaves   written             2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal 2000
//   statement 11: DF 111 paid  -1 210                                 32100 MD 1210, 22100 Dal 1210
//                 issued paid  +2 420                                 22100 MD 2420, 31100 Dal 2420
//   tax receipt (detergent)    cash D,    -242      200   42           51800 MD 200,  34312 MD 42,  21100 Dal 242
//   depreciation 2014/11       OD imported         500                08200 Dal 500, 55100 MD 500 (30.11.)
//
//   desk P1: + 1 210 - 242 = + 968; bank B1: + 1 210.
//   VAT return of November: output 3 000 + 630, input 1 200 + 252, own tax 630 - 252 = 378.
//
//   December, with an invoice of each book left open into the next year
//   received invoice           DF 112              605     500  105   51800 MD 500,  34312 MD 105, 32100 Dal 605
//     ordered to be paid       ABO file of 12.12
//   issued invoice, 4 loaves   written             4 840   4 000  840   31100 MD 4840, 34322 Dal 840, 60200 Dal 4000
//   statement 12: DF 112 paid    -605                                 32100 MD 605,  22100 Dal 605
//                 issued paid  +4 840                                 22100 MD 4840, 31100 Dal 4840
//   received invoice, open     DF 113            3 630   3 000  630   51800 MD 3000, 34312 MD 630, 32100 Dal 3630
//   issued invoice, 2 loaves   written, open       2 420   2 000  420   31100 MD 2420, 34322 Dal 420, 60200 Dal 2000
//   depreciation 2014/12       OD imported         500                08200 Dal 500, 55100 MD 500 (31.12.)
//
//   desk P1: unchanged; bank B1: + 4 235.
//   VAT return of December: output 6 000 + 1 260, input 3 500 + 735, own tax 1 260 - 735 = 525.
//   Open at the year's end: DF 113, 3 630 owed to the partner; the issued invoice of 2 420 owed by the partner.
//   The cabinet at the end of December: 02200 20 000 MD, 08200 2 500 Dal.
void YearOfAFirm::fourth_quarter() {
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201410);

    // October.
    Mark october = mark();
    const Decimal october_bank = bank_balance(), october_desk = desk_balance();
    const qint64 october_sale = ordinary_month(Date(2014, 10, 14), 110, "2420", "3", "");
    EXPECT_EQ(invoice("OF", october_sale)[FAKTURY::CASFA], 3'630);
    write_depreciation(Date(2014, 10, 31));
    import_depreciation(Date(2014, 10, 31));
    EXPECT_THAT(moved_since(october),
                ElementsAre("8200 0 500", "22100 3630 2420", "31100 3630 3630", "32100 2420 2420", "34312 420 0",
                            "34322 0 630", "51800 2000 0", "55100 500 0", "60200 0 3000"));
    EXPECT_EQ(desk_balance(), october_desk);
    EXPECT_EQ(bank_balance(), october_bank + 1'210);
    EXPECT_THAT(file_vat_return("2014/10", "DPH10.XML"), ElementsAre("3 000", "630", "2 000", "420", "210"));
    EXPECT_THAT(decode(read_file(path("DPH10.XML"))).toStdString(), HasSubstr("mesic=\"10\""));
    close_month_onwards();

    // November.
    Mark november = mark();
    const Decimal november_bank = bank_balance(), november_desk = desk_balance();
    log_in_on(Date(2014, 11, 14));
    const qint64 cash_sale = issue_invoice("1");
    FormDriver desk = open({"FINANCE", "Pokladny", "Pořízení pokladny"});
    receive_at_desk(desk, cash_sale, format_amount(november_desk + 1'210));
    desk.close();
    EXPECT_EQ(invoice("OF", cash_sale)[FAKTURY::ZBYFA], 0);
    const qint64 november_sale = ordinary_month(Date(2014, 11, 14), 111, "1210", "2", "242");
    EXPECT_EQ(invoice("OF", november_sale)[FAKTURY::CASFA], 2'420);
    write_depreciation(Date(2014, 11, 30));
    import_depreciation(Date(2014, 11, 30));
    EXPECT_THAT(moved_since(november),
                ElementsAre("8200 0 500", "21100 1210 242", "22100 2420 1210", "31100 3630 3630", "32100 1210 1210",
                            "34312 252 0", "34322 0 630", "51800 1200 0", "55100 500 0", "60200 0 3000"));
    EXPECT_EQ(desk_balance(), november_desk + 968);
    EXPECT_EQ(bank_balance(), november_bank + 1'210);
    EXPECT_THAT(file_vat_return("2014/11", "DPH11.XML"), ElementsAre("3 000", "630", "1 200", "252", "378"));
    close_month_onwards();

    // December.
    Mark december = mark();
    const Decimal december_bank = bank_balance(), december_desk = desk_balance();
    const qint64 december_sale = ordinary_month(Date(2014, 12, 12), 112, "605", "4", "");
    EXPECT_EQ(invoice("OF", december_sale)[FAKTURY::CASFA], 4'840);
    enter_invoice("Dodavatelé", 113, "3630");
    open_sale = issue_invoice("2");
    EXPECT_EQ(invoice("DF", 113)[FAKTURY::ZBYFA], 3'630);
    EXPECT_EQ(invoice("OF", open_sale)[FAKTURY::ZBYFA], 2'420);
    write_depreciation(Date(2014, 12, 31));
    import_depreciation(Date(2014, 12, 31));
    EXPECT_THAT(moved_since(december),
                ElementsAre("8200 0 500", "22100 4840 605", "31100 7260 4840", "32100 605 4235", "34312 735 0",
                            "34322 0 1260", "51800 3500 0", "55100 500 0", "60200 0 6000"));
    EXPECT_EQ(desk_balance(), december_desk);
    EXPECT_EQ(bank_balance(), december_bank + 4'235);
    EXPECT_THAT(file_vat_return("2014/12", "DPH12.XML"), ElementsAre("6 000", "1 260", "3 500", "735", "525"));
    EXPECT_THAT(decode(read_file(path("DPH12.XML"))).toStdString(), HasSubstr("dano_da=\"525\""));
    close_month_onwards();
    EXPECT_EQ(kh.dod()[DOD::DOBD], 201501);
}

//   The year's end, worked out from the months above: their movements added up account by account.
//
//   After the year transition a preliminary opening balance is loaded in the new year (Předběžný počátek); then the
//   late electricity bill of December is accrued in the old year's December, 50200 MD 600 against 38900 Dal 600,
//   before the year's prints and its closing.
//
//   trial balance of the year      MD         Dal      balance
//   02200                 20 000           0      20 000 MD   the proof cabinet
//   08200                      0       2 500       2 500 Dal  its depreciation, 500 a month from August
//   21100                  5 445       1 331       4 114 MD   the desk P1
//   22100                 70 180      45 980      24 200 MD   the account B1
//   31100                 90 255      76 835      13 420 MD   open: 2 420 of December, OF 301, OF 302
//   32100                 47 311      50 941       3 630 Dal  DF 113 left open
//   34312                  9 051           0       9 051 MD   343 together: 13 755 - 9 051 = 4 704 owed
//   34322                      0      13 755      13 755 Dal
//   38900                      0       1 400       1 400 Dal  the electricity accrued: July 800, December 600
//   39510                  1 210       1 210           0      the offset of May
//   50200                  1 400           0       1 400 MD
//   51800                 23 100           0      23 100 MD
//   55100                  2 500           0       2 500 MD
//   60200                      0      76 500      76 500 Dal
//   total                270 452     270 452           0
//
//   profit and loss: II. and II.1. revenues 76 500 (602); B. 24 500, of it B.1. energy 1 400 (502) and B.2.
//   services 23 100 (518); the value added 76 500 - 24 500 = 52 000; E. depreciation 2 500 (551); the operating
//   result, the result of ordinary activity, the result of the period and the result before tax all 52 000 - 2 500
//   = 49 500.
//   balance sheet, as brutto, correction and netto: B.II.3 the cabinet 20 000, 2 500, 17 500; C.III.1 receivables
//   13 420; C.IV.1 cash 4 114; C.IV.2 bank 24 200; assets 61 734, 2 500, 59 234. Liabilities 59 234: A.V.1 the
//   result 49 500; B.III.1 payables 3 630, B.III.7 the state (VAT) 4 704, B.III.10 the accrual 1 400, together
//   B.III. 9 734.
//
//   closing of 2014, document 99999 in the period 2014/13: each balance reversed; the profit and loss accounts
//   against 71000, each synthetic balance-sheet account against 70200, then the result from 71000 to 70200; an
//   account at 0 gives no line: 50200 Dal 1 400, 51800 Dal 23 100, 55100 Dal 2 500, 60200 MD 76 500, 71000 Dal
//   49 500, 02200 Dal 20 000, 70200 MD 20 000, 08200 MD 2 500, 70200 Dal 2 500, 21100 Dal 4 114, 70200 MD 4 114,
//   22100 Dal 24 200, 70200 MD 24 200, 31100 Dal 13 420, 70200 MD 13 420, 32100 MD 3 630, 70200 Dal 3 630, 34312
//   Dal 9 051, 34322 MD 13 755, 70200 Dal 4 704, 38900 MD 1 400, 70200 Dal 1 400, 70200 Dal 49 500, 71000 MD
//   49 500. 24 lines, their debits 209 019. Every account of 2014 then stands at 0.
//   the preliminary opening, as the final one below but before the late accrual: 02200 MD 20 000, 70100 Dal 20 000,
//   08200 Dal 2 500, 70100 MD 2 500, 21100 MD 4 114, 70100 Dal 4 114, 22100 MD 24 200, 70100 Dal 24 200, 31100 MD
//   13 420, 70100 Dal 13 420, 32100 Dal 3 630, 70100 MD 3 630, 34312 MD 9 051, 34322 Dal 13 755, 70100 MD 4 704,
//   38900 Dal 800, 70100 MD 800, 43100 Dal 50 100, 70100 MD 50 100.
//   the final opening of 2015, which replaces it, document 0 in the period 2015/00: each balance-sheet balance on
//   its own side, each synthetic account against 70100, then the result awaiting approval against 70100: 02200 MD
//   20 000, 70100 Dal 20 000, 08200 Dal 2 500, 70100 MD 2 500, 21100 MD 4 114, 70100 Dal 4 114, 22100 MD 24 200,
//   70100 Dal 24 200, 31100 MD 13 420, 70100 Dal 13 420, 32100 Dal 3 630, 70100 MD 3 630, 34312 MD 9 051, 34322 Dal
//   13 755, 70100 MD 4 704, 38900 Dal 1 400, 70100 MD 1 400, 43100 Dal 49 500, 70100 MD 49 500. 19 lines, their
//   debits 132 519; 70100 MD 61 734 = Dal 61 734.
//   The new year's balance sheet at its start holds the opening balance, row by row the same as the old year's end
//   beside it, but for the result: awaiting approval on 43100, it stands on A.IV.1, undivided profit of past years,
//   49 500, while the old year's column keeps it on A.V.1.
//   The new year carries the open invoices DF 113 (3 630), the issued one of December (2 420) and OF 301 (8 000)
//   and OF 302 (3 000) of June, the desk's balance 4 114 and the account's 24 200 as its balance at the year's
//   start.
void YearOfAFirm::year_end() {
    // Early in January the next year's installation is made from the old one, whose December is still being finished.
    log_in_on(Date(2014, 12, 31));
    const Decimal bank = bank_balance(), desk = desk_balance();
    kh.station().database().close_all();
    NextYear& next = carry_into_next_year();
    EXPECT_EQ(next.kh.dod()[DOD::DNA1], "Pekárna Klas s.r.o.");
    EXPECT_EQ(next.kh.dod()[DOD::FMTEXT], "Pekárna 2015");
    EXPECT_EQ(next.kh.dod()[DOD::DDIC], "CZ27082440");
    EXPECT_EQ(next.kh.dod()[DOD::DOBDU1], 201501);
    EXPECT_EQ(next.kh.dod()[DOD::DOBDU2], 201512);
    EXPECT_EQ(next.kh.dod()[DOD::DOBDS1], 201401);
    EXPECT_EQ(next.kh.dod()[DOD::DOBDS2], 201412);
    EXPECT_EQ(next.kh.dod()[DOD::DOBD], 201501);
    EXPECT_EQ(next.kh.table(AFM::table).find(AFM::FCIS, 1).value()[AFM::FUCT], "35-1234567805/0100");
    const Row account = next.kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value();
    EXPECT_EQ(account[UCTYB::UCETB2], 1234567813);
    EXPECT_EQ(account[UCTYB::POC_ROK], bank);
    EXPECT_EQ(next.kh.table(POKL::table).find(POKL::DRUPO, "P1").value()[POKL::ZUSTPO], desk);
    QStringList open_invoices;
    for (const Row& row : next.kh.table(FAKTURY::table).rows())
        open_invoices << row[FAKTURY::DRUFA].trimmed() + " " + QString::number(row[FAKTURY::CISFA]) + " " +
                             row[FAKTURY::ZBYFA].normalized().to_string();
    EXPECT_THAT(open_invoices,
                testing::UnorderedElementsAre("DF 113 3630", "OF " + QString::number(open_sale) + " 2420",
                                              "OF 301 8000", "OF 302 3000"));

    // A preliminary opening balance, so that the next year can be worked meanwhile; it posts nothing into the old year.
    close_old_year(next, "Předběžný počátek");
    const QStringList preliminary = lines_of(next.kh, 0, 201500);
    EXPECT_TRUE(lines_of(kh, 99999, 201413).isEmpty());
    next_year.reset();

    // The electricity bill of December comes late, and its accrual goes into the old year's December.
    Mark late = mark();
    type_document("50200", "38900", "600", "Dohad elektřina 12/2014", "2014/12");
    EXPECT_THAT(moved_since(late), ElementsAre("38900 0 600", "50200 600 0"));

    // The year's trial balance, as a workbook and on paper.
    FormDriver trial = open({"HL.KNIHA", "Sestavy", "Předvaha"});
    trial.fill("obdobi", "2014/12");
    print_to_pdf("predvaha2014.pdf");
    trial.enter_to("tisk").keys("\n");
    const QString trial_paper = pdf_pages(path("predvaha2014.pdf")).join("\n");
    prompts.will_pick(path("predvaha2014"));
    trial.click("export");
    const QStringList trial_rows = read_xls(path("predvaha2014.XLS"));
    trial.close();

    // The profit and loss statement and the balance sheet of the year.
    FormDriver statements = open({"HL.KNIHA", "Sestavy", "Výkazy"});
    const auto statement = [&](const QString& shape, const QString& file) {
        statements.choose("sestava", shape).fill("obdobi2", "2014/12");
        print_to_pdf(file + ".pdf");
        statements.enter_to("tisk").keys("\n");
        prompts.will_pick(path(file));
        statements.click("export");
        return std::pair{amount_rows(read_xls(path(file + ".XLS"))), pdf_pages(path(file + ".pdf")).join("\n")};
    };
    const auto [profit_and_loss, profit_and_loss_paper] = statement("VÝSLED. v plném rozsahu", "vysledovka");
    const auto [balance_sheet, balance_sheet_paper] = statement("ROZVAHA v plném rozsahu", "rozvaha");
    statements.close();
    EXPECT_FALSE(prompts.has_shown("NEBYLA")) << "the prints handed to the mail client are not sent to nobody";

    // The old year is closed from the next year's menu, which replaces the preliminary opening balance.
    const QStringList old_accounts = balances();
    kh.station().database().close_all();
    NextYear& final_year = open_next_year();
    close_old_year(final_year, "Počáteční stav se zaúčtováním v min.roce");
    EXPECT_TRUE(books_are_true(final_year.kh));
    // The invoices carried into the next year still agree with the old year's book as it was finished. The update
    // takes the book for itself, so nothing else may hold it open, the books check neither.
    final_year.station.station.database().close_all();
    FormDriver carried = final_year.open({"FAKTURY", "Saldokonta", "Aktualizace neuhrazených faktur z minulého roku"});
    carried.enter_to("Provést aktualizaci").keys("\n");
    EXPECT_EQ(final_year.prompts.last_text(), "V saldokontu nebyly nalezeny žádné změny proti minulému roku.");
    carried.close();

    const QStringList closing_lines = lines_of(kh, 99999, 201413);
    const QStringList opening_lines = lines_of(final_year.kh, 0, 201500);
    EXPECT_TRUE(balances().isEmpty()) << "every account of the old year stands at zero after its closing";
    // The closing is dated the old year's last day, the opening the new year's first.
    for (auto [firm, document, day, lines] : {std::tuple{&kh, 99999, Date(2014, 12, 31), closing_lines.size()},
                                              {&final_year.kh, 0, Date(2015, 1, 1), opening_lines.size()}}) {
        qsizetype dated = 0;
        firm->table(KNIHA::table).scan([&](const Row& line) {
            if (line[KNIHA::DOKLAD] == document && line[KNIHA::DDRUH] == "XX")
                dated += line[KNIHA::DAT] == day;
        });
        EXPECT_EQ(dated, lines);
    }

    FormDriver documents = final_year.open({"HL.KNIHA", "Sestavy", "Přehled dokladů"});
    const QStringList next_documents = document_rows(documents);
    documents.close();

    FormDriver opening = final_year.open({"HL.KNIHA", "Sestavy", "Předvaha"});
    opening.fill("obdobi", "2015/01");
    final_year.prompts.will_pick(final_year.path("predvaha2015"));
    opening.click("export");
    opening.close();
    const QStringList opening_rows = read_xls(final_year.path("predvaha2015.XLS"));

    // The new year's balance sheet at its start, beside the old year's end.
    FormDriver next_statements = final_year.open({"HL.KNIHA", "Sestavy", "Výkazy"});
    next_statements.choose("sestava", "ROZVAHA v plném rozsahu").choose("roky", "Ke konci roku");
    next_statements.fill("obdobi2", "2015/01");
    final_year.prompts.will_pick(final_year.path("rozvaha2015"));
    next_statements.click("export");
    next_statements.close();
    const QStringList opening_sheet = amount_rows(read_xls(final_year.path("rozvaha2015.XLS")));
    EXPECT_TRUE(books_are_true(final_year.kh));
    next_year.reset();

    // Back in the old year, its closing document stands among its documents.
    FormDriver old_documents = open({"HL.KNIHA", "Sestavy", "Přehled dokladů"});
    const QStringList closed_documents = document_rows(old_documents);
    old_documents.close();
    EXPECT_TRUE(books_are_true(kh));

    EXPECT_THAT(old_accounts, ElementsAre("02200 20000", "08200 -2500", "21100 4114", "22100 24200", "31100 13420",
                                          "32100 -3630", "34312 9051", "34322 -13755", "38900 -1400", "50200 1400",
                                          "51800 23100", "55100 2500", "60200 -76500"));
    EXPECT_THAT(
        trial_rows,
        ElementsAre(
            "# List1", "'ucet'|'nazev'|'poc_md'|'poc_dal'|'rok_md'|'rok_dal'|'konec_md'|'konec_dal'",
            "'022'|'Hmotné movité věci'|0|0|20000|0|20000|0", "'082'|'Oprávky k movitým věcem'|0|0|0|2500|0|2500",
            "'211'|'Pokladna'|0|0|5445|1331|5445|1331", "'221'|'Bankovní účty'|0|0|70180|45980|70180|45980",
            "'311'|'Odběratelé'|0|0|90255|76835|90255|76835", "'321'|'Dodavatelé'|0|0|47311|50941|47311|50941",
            "'343'|'Daň z přidané hodnoty'|0|0|9051|13755|9051|13755", "'389'|'Dohadné účty pasivní'|0|0|0|1400|0|1400",
            "'395'|'Vnitřní zúčtování'|0|0|1210|1210|1210|1210", "'502'|'Spotřeba energie'|0|0|1400|0|1400|0",
            "'518'|'Ostatní služby'|0|0|23100|0|23100|0", "'551'|'Odpisy dl. majetku'|0|0|2500|0|2500|0",
            "'602'|'Tržby z prodeje služeb'|0|0|0|76500|0|76500"));
    EXPECT_THAT(trial_paper.toStdString(),
                HasSubstr("Celkem 0,00 0,00 270 452,00 270 452,00 270 452,00 270 452,00 0,00"));
    EXPECT_THAT(profit_and_loss,
                ElementsAre("'II.'|'Výkony'|76500", "'II.1.'|'Tržby za prodej vlastních výrobků a služeb'|76500",
                            "'B.'|'Výkonová spotřeba'|24500", "'B.1.'|'Spotřeba materiálu a energie'|1400",
                            "'B.2.'|'Služby'|23100", "'+'|'Přidaná hodnota'|52000",
                            "'E.'|'Odpisy dlouhodobého nehmotného a hmotného majetku'|2500",
                            "'*'|'Provozní výsledek hospodaření'|49500",
                            "'**'|'Výsledek hospodaření za běžnou činnost'|49500",
                            "'***'|'Výsledek hospodaření za účetní období (+/-)'|49500",
                            "'****'|'Výsledek hospodaření před zdaněním'|49500"));
    EXPECT_THAT(profit_and_loss_paper.toStdString(), HasSubstr("B.2. Služby 10 23 100"));
    EXPECT_THAT(profit_and_loss_paper.toStdString(),
                HasSubstr("*** Výsledek hospodaření za účetní období (+/-) 60 49 500"));
    EXPECT_THAT(balance_sheet,
                ElementsAre("|'AKTIVA CELKEM'|61734|2500|59234", "'B.'|'Dlouhodobý majetek'|20000|2500|17500",
                            "'B.II.'|'Dlouhodobý hmotný majetek'|20000|2500|17500",
                            "'3.'|'Samostatné hmotné movité věci a jejich soubory'|20000|2500|17500",
                            "'C.'|'Oběžná aktiva'|41734|0|41734", "'C.III.'|'Krátkodobé pohledávky'|13420|0|13420",
                            "'1.'|'Pohledávky z obchodních vztahů'|13420|0|13420",
                            "'C.IV.'|'Krátkodobý finanční majetek'|28314|0|28314", "'1.'|'Peníze'|4114|0|4114",
                            "'2.'|'Účty v bankách'|24200|0|24200", "|'PASIVA CELKEM'|59234|0|59234",
                            "'A.'|'Vlastní kapitál'|49500|0|49500",
                            "'A.V.1.'|'Výsledek hospodaření běžného účetního období (+/-)'|49500|0|49500",
                            "'B.'|'Cizí zdroje'|9734|0|9734", "'B.III.'|'Krátkodobé závazky'|9734|0|9734",
                            "'1.'|'Závazky z obchodních vztahů'|3630|0|3630",
                            "'7.'|'Stát - daňové závazky a dotace'|4704|0|4704",
                            "'10.'|'Dohadné účty pasivní'|1400|0|1400"));
    EXPECT_THAT(balance_sheet_paper.toStdString(), HasSubstr("AKTIVA CELKEM 1 61 734 2 500 59 234"));
    EXPECT_THAT(balance_sheet_paper.toStdString(), HasSubstr("PASIVA CELKEM 67 59 234"));
    EXPECT_THAT(closing_lines,
                ElementsAre("50200 Dal 1400", "51800 Dal 23100", "55100 Dal 2500", "60200 MD 76500", "71000 Dal 49500",
                            "02200 Dal 20000", "70200 MD 20000", "08200 MD 2500", "70200 Dal 2500", "21100 Dal 4114",
                            "70200 MD 4114", "22100 Dal 24200", "70200 MD 24200", "31100 Dal 13420", "70200 MD 13420",
                            "32100 MD 3630", "70200 Dal 3630", "34312 Dal 9051", "34322 MD 13755", "70200 Dal 4704",
                            "38900 MD 1400", "70200 Dal 1400", "70200 Dal 49500", "71000 MD 49500"));
    EXPECT_THAT(preliminary,
                ElementsAre("02200 MD 20000", "70100 Dal 20000", "08200 Dal 2500", "70100 MD 2500", "21100 MD 4114",
                            "70100 Dal 4114", "22100 MD 24200", "70100 Dal 24200", "31100 MD 13420", "70100 Dal 13420",
                            "32100 Dal 3630", "70100 MD 3630", "34312 MD 9051", "34322 Dal 13755", "70100 MD 4704",
                            "38900 Dal 800", "70100 MD 800", "43100 Dal 50100", "70100 MD 50100"));
    EXPECT_THAT(opening_lines,
                ElementsAre("02200 MD 20000", "70100 Dal 20000", "08200 Dal 2500", "70100 MD 2500", "21100 MD 4114",
                            "70100 Dal 4114", "22100 MD 24200", "70100 Dal 24200", "31100 MD 13420", "70100 Dal 13420",
                            "32100 Dal 3630", "70100 MD 3630", "34312 MD 9051", "34322 Dal 13755", "70100 MD 4704",
                            "38900 Dal 1400", "70100 MD 1400", "43100 Dal 49500", "70100 MD 49500"));
    EXPECT_THAT(next_documents, ElementsAre("2015/00 XX 0 132 519,00 Počáteční stav - automatický převod 19"));
    EXPECT_THAT(closed_documents,
                testing::Contains("2014/13 XX 99999 209 019,00 Uzavření účtů - automatická uzávěrka 24"));
    EXPECT_THAT(
        opening_sheet,
        ElementsAre(
            "|'AKTIVA CELKEM'|61734|2500|59234|59234", "'B.'|'Dlouhodobý majetek'|20000|2500|17500|17500",
            "'B.II.'|'Dlouhodobý hmotný majetek'|20000|2500|17500|17500",
            "'3.'|'Samostatné hmotné movité věci a jejich soubory'|20000|2500|17500|17500",
            "'C.'|'Oběžná aktiva'|41734|0|41734|41734", "'C.III.'|'Krátkodobé pohledávky'|13420|0|13420|13420",
            "'1.'|'Pohledávky z obchodních vztahů'|13420|0|13420|13420",
            "'C.IV.'|'Krátkodobý finanční majetek'|28314|0|28314|28314", "'1.'|'Peníze'|4114|0|4114|4114",
            "'2.'|'Účty v bankách'|24200|0|24200|24200", "|'PASIVA CELKEM'|59234|0|59234|59234",
            "'A.'|'Vlastní kapitál'|49500|0|49500|49500", "'A.IV.'|'Výsledek hospodaření minulých let'|49500|0|49500|0",
            "'1.'|'Nerozdělený zisk minulých let'|49500|0|49500|0",
            "'A.V.1.'|'Výsledek hospodaření běžného účetního období (+/-)'|0|0|0|49500",
            "'B.'|'Cizí zdroje'|9734|0|9734|9734", "'B.III.'|'Krátkodobé závazky'|9734|0|9734|9734",
            "'1.'|'Závazky z obchodních vztahů'|3630|0|3630|3630",
            "'7.'|'Stát - daňové závazky a dotace'|4704|0|4704|4704", "'10.'|'Dohadné účty pasivní'|1400|0|1400|1400"));
    EXPECT_THAT(opening_rows,
                ElementsAre("# List1", "'ucet'|'nazev'|'poc_md'|'poc_dal'|'rok_md'|'rok_dal'|'konec_md'|'konec_dal'",
                            "'022'|'Hmotné movité věci'|20000|0|0|0|20000|0",
                            "'082'|'Oprávky k movitým věcem'|0|2500|0|0|0|2500", "'211'|'Pokladna'|4114|0|0|0|4114|0",
                            "'221'|'Bankovní účty'|24200|0|0|0|24200|0", "'311'|'Odběratelé'|13420|0|0|0|13420|0",
                            "'321'|'Dodavatelé'|0|3630|0|0|0|3630",
                            "'343'|'Daň z přidané hodnoty'|9051|13755|0|0|9051|13755",
                            "'389'|'Dohadné účty pasivní'|0|1400|0|0|0|1400",
                            "'431'|'VH ve schvalovacím řízení'|0|49500|0|0|0|49500",
                            "'701'|'Počáteční účet rozvažný'|61734|61734|0|0|61734|61734"));
}

TEST_F(YearOfAFirm, TheYearAddsUpInTheBooksTheReturnsAndTheStatements) {
    first_quarter();
    second_quarter();
    third_quarter();
    fourth_quarter();
    year_end();
}

}
}

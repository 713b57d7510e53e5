/*
 * Gathers payments in crowns into one batch, prints it as order forms or writes it as a bank file,
 * and then marks the invoices as ordered. The offer is built in memory from booked and staged
 * invoices; its ticked rows and the typed-in payments of UHRADYO together form the batch. Before
 * output the ticked invoices are compared with what is stored now, and the user is told or asked
 * until nothing new turns up. Only when the user confirms the output are the marks written, the
 * typed-in payments cleared and a copy kept.
 */
#include "payments/crown_orders.h"

#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "dictionary/uhradyk.h"
#include "frame/error_log.h"
#include "frame/station.h"
#include "frame/tiskw.h"
#include "payments/export_settings.h"
#include "payments/formats/bank_files.h"
#include "payments/formats/fixed_width.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/transaction.h"
#include "posting/chosen_invoice.h"
#include "posting/pla_fa.h"
#include "posting/remainder.h"
#include "vat/bank_account.h"

#include <QDir>

#include <algorithm>

namespace vorn {
namespace {

constexpr int items_per_page = 15;
// Six digits for the prefix and ten for the number itself are the most that payable_account lets
// through.
constexpr int longest_prefix = 999'999;
constexpr qint64 longest_number = 9'999'999'999;
/// The amounts of the MultiCash and fixed-width files have at most nine whole digits.
constexpr Decimal largest_amount = 999'999'999.99_d;

// The comparison is exact: a typed "a" does not count as a tick until keep_tick_valid has turned
// it into "A".
bool is_ticked(const Row& row) {
    return row[PRIKAZYF::ANO] == "A";
}

/// Copies the fields that both rows have by name.
void copy_by_name(const Row& source, Row& target) {
    // The loop follows the target's columns, so fields known only to the source are dropped and
    // fields known only to the target keep their present value.
    for (const Column& column : target.schema()->columns())
        if (source.schema()->has_field(column.name))
            target.set_value(column.name, source.value(column.name));
}

CrownPayment payment_of(const Row& row) {
    using namespace PRIKAZY;
    // Kind "FP" with number 12 gives "/FP-12". The typed-in payments carry number 0 from napln and
    // so get an empty text.
    const QString invoice =
        row[SBOFA] != 0 ? "/" + row[DRUFA].trimmed() + "-" + QString::number(row[SBOFA]) : QString();
    return {row[SPLFA], row[ZBYFA], row[UCTFA].trimmed(), row[CISFA], row[KONFA], row[SPEFA], row[AD1FA], invoice};
}

std::vector<CrownPayment> payments_of(const MemoryRows& batch) {
    std::vector<CrownPayment> payments;
    batch.scan([&](const Row& row) { payments.push_back(payment_of(row)); });
    return payments;
}

/// The columns of the fixed-width file, one row per payment.
MemoryRows fixed_width_rows(const std::vector<CrownPayment>& payments, const QString& payer_account) {
    using namespace payment_orders::XPLATBY;
    // The payer is split once, as it is the same in each row; the payee is split for each payment.
    const BankAccount payer = rozloz_ucet(payer_account);
    MemoryRows rows(columns);
    int number = 0;
    for (const CrownPayment& payment : payments) {
        const BankAccount payee = rozloz_ucet(payment.ucet);
        rows.append(rows.blank()
                        .set(POR_CIS, ++number)
                        .set(OD_UCETP, payer.predcis)
                        .set(OD_UCETK, payer.ucet)
                        .set(OD_BANKA, payer.banka)
                        .set(KAM_UCETP, payee.predcis)
                        .set(KAM_UCETK, payee.ucet)
                        .set(KAM_BANKA, payee.banka)
                        .set(DATUM, payment.datum)
                        .set(CASTKA, payment.castka)
                        .set(VAR_S, payment.vs)
                        .set(KONST_S, payment.ks)
                        .set(SPECIF_S, payment.ss));
    }
    return rows;
}

/// What keeps the bank from taking an account that `payable_account` refuses. An account whose number passes its
/// check may still lack the bank code, which the user is most likely to leave out.
QString account_fault(const QString& account) {
    constexpr int bank_code_digits = 4;
    const QString text = account.trimmed();
    const QString code = text.right(bank_code_digits);
    // The size is tested before the character is indexed, because a text of four characters would
    // give the index -1. In "1234567813/300" the last four characters are "/300", so the code
    // counts as missing.
    const bool has_code = text.size() > bank_code_digits && text[text.size() - bank_code_digits - 1] == u'/' &&
                          std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); });
    if (!has_code)
        return "nemá za lomítkem čtyřmístný kód banky (například 1234567813/0300)";
    return "neprošel kontrolou";
}

/// Before a byte is written: every account must be one the bank can take, and every amount must fit the file.
std::optional<QString> refusal_of(const std::vector<CrownPayment>& payments, const QString& payer_account) {
    // The first fault found ends the check and is the only one reported; the payer's account comes
    // before the payments.
    if (auto refusal = payer_account_refusal(payer_account))
        return refusal;
    for (const CrownPayment& payment : payments) {
        const QString which = "Platba " + payment.popis1.trimmed() + " (VS " + QString::number(payment.vs) + ")";
        if (!payable_account(payment.ucet))
            return which + ": účet příjemce \"" + payment.ucet + "\" " + account_fault(payment.ucet) +
                   ". Soubor nebyl vytvořen.";
        if (payment.castka.abs() > largest_amount)
            return which + ": částka je příliš velká. Soubor nebyl vytvořen.";
    }
    return std::nullopt;
}

/// What of a booked invoice may go to the bank now, in its currency and sign: what is open and not ordered yet.
Decimal orderable(const ChosenInvoice& invoice) {
    return invoice.payable(still_to_order(invoice.invoice));
}

/// The words that tell the user to withdraw or correct an order that went out for more than its invoice has now.
QString withdraw_words(Kh& kh, bool printed) {
    return kh.tx(printed ? "Příkaz k její úhradě už byl vytištěn: "
                         : "Příkaz k její úhradě už je v souboru pro banku: ") +
           kh.tx("než ho bance předáte, vyřaďte ho nebo opravte, aby nebyla zaplacena dvakrát.");
}

/// What became of a staged invoice since the batch listed it.
QString staged_changed(Kh& kh, const Row& staged, const QString& name, const Decimal& to_order) {
    return kh.tx("Faktura ") + name + kh.tx(" v ručním zadání byla mezitím změněna: k úhradě příkazem má ") +
           invoice_money(staged, {to_order, to_order}) + ".";
}

/// A booked invoice in crowns marked as ordered beside a part of it was ordered in part before it was booked, or in
/// full after its parts by an older program or by hand: only the user knows whether the rest is still to order, and
/// is asked once it is ticked. One that the user keeps out is asked about again when it is ticked again.
bool rest_wanted(Kh& kh, const QString& id, Listed& listed, Reading& reading) {
    const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, id);
    // No question is needed when the user has already agreed, when the invoice bears no mark, or
    // when it is ordered in full. A missing invoice passes too: confirm reports it if it is still
    // missing then.
    if (listed.rest_wanted || !invoice || !(*invoice)[FAKTURY::PLCFA] || ordered_so_far(*invoice).in_full)
        return true;
    const auto money = [&](const Decimal& crowns) { return invoice_money(*invoice, Amounts::domestic(crowns.abs())); };
    listed.rest_wanted =
        kh.ask(kh.tx("Faktura ") + invoice_named(*invoice) +
               kh.tx(" je označena jako placená příkazem k úhradě, příkazem na ni ale bylo zadáno jen ") +
               money(ordered_so_far(*invoice).part) + kh.tx(" z ") + money(invoice_amount(*invoice).crowns) + ".\n" +
               kh.tx("Zařadit do příkazu i to, co z ní zbývá uhradit ?"));
    // Recorded in the reading, which checked_batch consults before it lets the batch go.
    reading.asked = true;
    return listed.rest_wanted;
}

/// The order forms of the batch, fifteen payments of one date a page; `pages` is how many there are.
PrintJob order_forms(const MemoryRows& batch, const QString& account, const QString& bank, int& pages) {
    // Each payment row carries its page number and its place on the page; the second table holds
    // one row per page with the date, the count and the sum, and the print job joins the two by
    // the page number.
    MemoryRows rows(Schema::make(PRIKAZY::columns)
                        ->extended({Column("STRANA", FieldType::Number, 3), Column("POCET", FieldType::Number, 3)}));
    MemoryRows sums(Schema::make({Column(PRIKAZY::SPLFA), Column("STRANA", FieldType::Number, 3),
                                  Column("POCET", FieldType::Number, 3), Column("SUCAS", FieldType::Number, 16, 2)}));
    int page = 0;
    int item = 0;
    Date page_date;
    for (const Row& payment : batch.rows({}, {PRIKAZY::SPLFA})) {
        // The rows come sorted by date, so one date's payments stand together. Seventeen payments
        // of one date and two of the next make three pages, with 15, 2 and 2 items. The test for
        // page 0 opens the first page even when the first date is empty and so equals the initial
        // page_date.
        if (page == 0 || item == items_per_page || payment[PRIKAZY::SPLFA] != page_date) {
            ++page;
            item = 0;
            page_date = payment[PRIKAZY::SPLFA];
            sums.append(sums.blank().set_value(PRIKAZY::SPLFA, page_date).set_value("STRANA", page));
        }
        Row row = rows.blank();
        copy_by_name(payment, row);
        rows.append(row.set_value("STRANA", page).set_value("POCET", ++item));
        // The sum of the current page is the last row, since a page's row is appended when the
        // page begins.
        Row sum = sums.read(sums.record_count());
        sums.update(
            sum.set_value("POCET", item).set_value("SUCAS", sum.value("SUCAS").to_decimal() + payment[PRIKAZY::ZBYFA]));
    }
    pages = page;
    return PrintJob("tiprew", rows)
        .lookup("PRIKSUM", sums, "strana", "strana")
        .value("qqucet", account)
        .value("qqbank", bank);
}

}

// Takes the open remainder, the invoice's amount and what was ordered so far, all signed alike.
// With an amount of 1000, 300 paid and 400 ordered, 700 is open and 600 not ordered, so 600 may
// go. With 600 paid and 500 ordered, 400 is open and 500 not ordered, so 400 may go.
Decimal still_to_order(const Decimal& open, const Decimal& amount, const Decimal& ordered) {
    if (ordered.is_zero())
        return open;
    // What was paid may or may not have been ordered here; either way no more than is open goes to the bank. Of an
    // invoice paid beyond its amount only the overpayment is owed back, so the orders count from that.
    const bool owed_back = (amount > 0) != (open > 0);
    // For an invoice of 1000 overpaid by 200, open is -200; with -50 ordered back, -150 remains to
    // order.
    const Decimal unordered = (owed_back ? open : amount) - ordered;
    // Both branches choose the value nearer to zero: the smaller one for money to pay, the larger
    // one for negative amounts.
    const Decimal part = open > 0 ? std::min(open, unordered) : std::max(open, unordered);
    // When more was ordered than the invoice amounts to, the sign turns and nothing is left to
    // order: 1000 less 1200 ordered gives -200 against a positive remainder.
    return (part > 0) == (open > 0) ? part : Decimal();
}

Decimal still_to_order(const Row& booked) {
    const OrderedSoFar ordered = ordered_so_far(booked);
    // An order in full outweighs any remainder that is still open, since the payment may simply
    // not have arrived yet.
    if (ordered.in_full)
        return {};
    return still_to_order(invoice_remainder.of(booked).currency, invoice_amount(booked).currency, ordered.part);
}

// The part that can go out even if none of the earlier orders has been paid yet. With an amount of
// 1000, 300 paid and 400 ordered, 700 is open; if the 400 is still to be paid, only 300 may be
// added, although still_to_order gives 600.
Decimal while_orders_wait(const Row& booked) {
    const Decimal still = still_to_order(booked);
    const Decimal open = invoice_remainder.of(booked).currency;
    // Of money owed back the orders are counted from what is open already.
    if (still.is_zero() || (invoice_amount(booked).currency > 0) != (open > 0))
        return still;
    const Decimal beyond = open - ordered_so_far(booked).part;
    // The waiting orders already cover all that is open: with 400 open and 500 ordered, beyond is
    // -100 and nothing may be added.
    if ((beyond > 0) != (open > 0) || beyond.is_zero())
        return {};
    return beyond.abs() < still.abs() ? beyond : still;
}

// A staged invoice is judged by its amount and its orders alone, without a remainder. The result
// falls below zero when the amount was lowered under what was ordered, so callers have to allow
// for that.
Decimal staged_to_order(const Row& staged) {
    const OrderedSoFar ordered = ordered_so_far(staged);
    return ordered.in_full ? Decimal() : invoice_amount(staged).currency - ordered.part;
}

QString staged_named(const Row& offered) {
    return "VS " + QString::number(offered[FAKTURY::CISFA]) + " (" + offered[FAKTURY::AD1FA].trimmed() + ")";
}

// Answers how much of a ticked booked invoice goes into the batch, as a positive amount, with zero
// to leave it out. It first lowers the amount to what is open now, and then settles whether
// earlier orders still wait at the bank. The answers are kept in `listed`, so that a repeated
// reading does not ask again.
Decimal order_now(Kh& kh, const QString& id, Listed& listed, const Decimal& amount, Reading& reading) {
    const auto invoice = ChosenInvoice::read(kh, id, listed.open);
    if (!invoice)
        return amount;
    Decimal now = amount;
    if (invoice->changed()) {
        // The new state becomes the one to compare with, so the same change is told only once and
        // the repeated readings in checked_batch come to an end.
        listed.open = invoice->open;
        const Decimal open = orderable(*invoice);
        if (open.is_zero()) {
            reading.told << invoice->left_out(kh.tx("Faktura nebude zařazena do příkazu."));
            return {};
        }
        if (open.abs() < amount) {
            reading.told << invoice->only_open(open, kh.tx("do příkazu byla zařazena na tuto částku."));
            now = open.abs();
        }
    }
    // An order made before may still wait at the bank: the bank would then be asked for more than is open. Only the
    // user knows whether it was paid.
    const OrderedSoFar so_far = ordered_so_far(invoice->invoice);
    const Decimal waiting = while_orders_wait(invoice->invoice).abs();
    // Nothing to ask when no part was ordered, when the amount fits beside the waiting orders
    // anyway, or when the user has said that they were paid. orders_paid has three states: not
    // asked, paid and not paid.
    if (so_far.in_full || so_far.part.is_zero() || waiting >= now || listed.orders_paid == true)
        return now;
    // In the case of 1000 with 300 paid and 400 ordered, now is 600 and waiting is 300: a yes
    // keeps 600 and a no lowers the payment to 300.
    if (!listed.orders_paid) {
        const QString ordered = invoice->money(so_far.part.abs());
        listed.orders_paid = kh.ask(
            kh.tx("Na fakturu ") + invoice_named(invoice->invoice) + kh.tx(" už byl vystaven příkaz k úhradě na ") +
            ordered + kh.tx(" a zbývá z ní uhradit ") + invoice->money(invoice->open.currency.abs()) + ".\n" +
            kh.tx("Zaplatila už banka ten příkaz ?") + "\n\n" + kh.tx("Ano: do příkazu bude zařazena na ") +
            invoice->money(now) + ".\n" +
            (waiting.is_zero() ? kh.tx("Ne: do příkazu zařazena nebude, zbytek uhradí příkaz na ") + ordered + "."
                               : kh.tx("Ne: do příkazu bude zařazena jen na ") + invoice->money(waiting) + "."));
        reading.asked = true;
    }
    if (*listed.orders_paid)
        return now;
    // Left out, the invoice is asked about again when it is ticked again.
    if (waiting.is_zero())
        listed.orders_paid.reset();
    // checked_batch writes this lower amount into the row. On the next reading waiting is no
    // longer below it, so the question does not return.
    return waiting;
}

// The counterpart of order_now for a staged invoice: zero leaves it out, and `listed` is renewed
// on a change so that the change is told once. A higher amount does not raise the payment: listed
// and ticked at 500, an invoice that now has 800 to order stays in with 500, while one with 300
// goes in with 300.
Decimal staged_order_now(Kh& kh, const std::optional<Row>& now, const QString& name, Decimal& listed,
                         const Decimal& amount, Reading& reading) {
    if (!now) {
        reading.told << kh.tx("Faktura ") + name +
                            kh.tx(" už v ručním zadání není, byla mezitím zaúčtována nebo smazána.") + "\n\n" +
                            kh.tx("Faktura nebude zařazena do příkazu.");
        return {};
    }
    const Decimal to_order = staged_to_order(*now);
    // Compared with the amount listed before and not with the row's payment, so a payment that
    // differs from the listed amount is left alone while the invoice itself is unchanged.
    if (to_order == listed)
        return amount;
    listed = to_order;
    const QString changed = staged_changed(kh, *now, name, to_order);
    if (to_order <= 0) {
        reading.told << changed + "\n\n" + kh.tx("Faktura nebude zařazena do příkazu.");
        return {};
    }
    if (to_order < amount) {
        reading.told << changed + " " + kh.tx("Do příkazu byla zařazena na tuto částku.");
        return to_order;
    }
    reading.told << changed + " " + kh.tx("Do příkazu zůstává zařazena na ") + invoice_money(*now, {amount, amount}) +
                        ".";
    return amount;
}

// Decides for confirm whether an order settles all that was still to order, judged by the invoice
// as stored now. With 600 still to order, a payment of 600 is in full and one of 400 is a part.
OrderMark order_mark(Kh& kh, const Row& invoice, const Amounts& listed, const Decimal& amount, bool printed) {
    const ChosenInvoice now = ChosenInvoice::of(kh, invoice, listed);
    // What is still to order in the direction the order pays; what lies the other way is nothing to order.
    const Decimal still = still_to_order(invoice);
    const Decimal open = (still > 0) == (listed.currency > 0) ? still.abs() : Decimal();
    OrderMark mark{.in_full = open <= amount.abs()};
    // Both conditions are needed for the warning: the invoice has changed since it was listed, and
    // the order exceeds what it has now. A change that still leaves room for the order passes
    // without words.
    if (now.changed() && open < amount.abs())
        mark.withdraw = now.left_out(withdraw_words(kh, printed));
    return mark;
}

OrderMark staged_order_mark(Kh& kh, const Row& staged, const QString& name, const Decimal& listed,
                            const Decimal& amount, bool printed) {
    // An amount below zero counts as nothing to order, which any payment covers in full.
    const Decimal to_order = std::max(staged_to_order(staged), Decimal());
    OrderMark mark{.in_full = to_order <= amount.abs()};
    if (to_order != listed && to_order < amount.abs())
        mark.withdraw = staged_changed(kh, staged, name, to_order) + "\n\n" + withdraw_words(kh, printed);
    return mark;
}

// The account must pass its check and both its parts must fit the digits that the bank files have
// room for. Ticking and writing a file both rely on this test.
bool payable_account(const QString& account) {
    const BankAccount parts = rozloz_ucet(account);
    return kucet(account) && parts.predcis <= longest_prefix && parts.ucet <= longest_number;
}

std::optional<QString> payer_account_refusal(const QString& account) {
    if (payable_account(account))
        return std::nullopt;
    return "Účet plátce \"" + account.trimmed() + "\" v nastavení exportu " + account_fault(account) +
           ". Soubor nebyl vytvořen.";
}

// Answers null when the table cannot be had, after the user has been told why. The returned object
// owns the opened table, so no other station can prepare orders until it is destroyed.
std::unique_ptr<CrownOrders> CrownOrders::open(Kh& kh) {
    // Opened for this session alone, for as long as the batch lives: a logical lock would be free for anybody after a
    // few minutes.
    const QString path = kh.station().path_of(UHRADYO::table);
    try {
        kh.session().open(UHRADYO::table.alias, path, {.exclusive = true});
    } catch (const LockError&) {
        // The file is ours to hold; that it is held says only who prepares the orders.
        kh.stop(kh.tx("Příkazy k úhradě právě připravuje jiná stanice.\nZkuste to, až je dokončí."), "Upozornění");
        return nullptr;
    } catch (const Error& error) {
        report_unopened(kh, path, error);
        return nullptr;
    }
    return std::unique_ptr<CrownOrders>(new CrownOrders(kh));
}

CrownOrders::~CrownOrders() {
    // Closing ends the exclusive hold on the table, so the object has to live until the last use
    // of others().
    kh_.session().close(UHRADYO::table.alias);
}

CrownOrders::CrownOrders(Kh& kh) : dat(kh.datum()), kh_(kh), offer_(PRIKAZYF::columns) {
    Table& kept = others();
    {
        Transaction transaction(kh_.session());
        // Payments without an amount are cleared away, and an emptied table gets one blank row.
        // That row has no amount either, so napln skips it and it does not reach the bank.
        for (const Row& row : kept.rows([](const Row& row) { return row[UHRADYO::ZBYFA].is_zero(); }))
            kept.remove(row);
        if (kept.is_empty())
            kept.append(kept.blank());
        transaction.commit();
    }
    kh_.notice("Probíhá výběr faktur");
    build_offer();
    build_exports();
    kh_.notice({});
}

// Collects the booked invoices that have something to order and, if the settings ask for it, the
// staged ones. What each had at that time is remembered by its ID in offered_ and staged_;
// checked_batch and confirm compare against these, so a row without an entry there is not checked
// again.
void CrownOrders::build_offer() {
    const Table& kinds = kh_.table(DRUFAKT::table);
    const auto offered = [&](const Row& invoice, bool staged) {
        Row row = offer_.blank();
        copy_by_name(invoice, row);
        // The payment date starts as the invoice's own DATFA; ticking the row in pridej_fa
        // replaces it with the date of the batch.
        row.set(PRIKAZYF::RUCNI, staged).set(PRIKAZYF::ANO, "N").set(PRIKAZYF::SPLFA, invoice.value("DATFA").to_date());
        const auto kind = kinds.find(DRUFAKT::DRUFA, row[PRIKAZYF::DRUFA]);
        row.set(PRIKAZYF::KONFA, kind ? (*kind)[DRUFAKT::KONFA] : 0);
        return row;
    };
    std::vector<Row> rows;
    // What is ordered in full is left out by `still_to_order`, by the rule that the foreign orders read too.
    const auto open_to_pay = [](const Row& invoice) {
        using namespace FAKTURY;
        if (invoice[ZRUFA] || invoice[CIZMFA])
            return false;
        // The sign shows which way the money goes: a "D" invoice is paid while its remainder is
        // positive, an "O" invoice while it is negative. The reverse cases are not offered.
        return (invoice[SMEFA] == "D" && invoice[ZBYFA] > 0) || (invoice[SMEFA] == "O" && invoice[ZBYFA] < 0);
    };
    for (const Row& invoice : kh_.table(FAKTURY::table).rows(open_to_pay, {FAKTURY::DATFA})) {
        const Decimal amount = still_to_order(invoice);
        if (amount.is_zero())
            continue;
        // Both fields hold what is still to order and not the invoice's full amount. A staged
        // invoice below keeps its full amount in CASFA.
        rows.push_back(offered(invoice, false).set(PRIKAZYF::CASFA, amount).set(PRIKAZYF::ZBYFA, amount));
        offered_[invoice[FAKTURY::ID]] = {invoice_remainder.of(invoice)};
    }
    if (kh_.dod()[DOD::DPLRUC]) {
        const auto staged_to_pay = [](const Row& invoice) {
            return !invoice[FAKTURYR::CIZMFA] && !ordered_so_far(invoice).in_full;
        };
        for (const Row& invoice : kh_.table(FAKTURYD::table).rows(staged_to_pay, {FAKTURYR::DATFA})) {
            const Decimal to_order = staged_to_order(invoice);
            rows.push_back(
                offered(invoice, true).set(PRIKAZYF::CASFA, invoice[FAKTURYR::CASFA]).set(PRIKAZYF::ZBYFA, to_order));
            staged_[invoice[FAKTURYR::ID]] = to_order;
        }
    }
    // A remainder of -250 on an "O" invoice is offered as 250. confirm turns the sign back when it
    // adds an ordered part to a booked invoice.
    for (Row& row : rows) {
        // What is owed back to a customer is offered as a positive amount, as every payment is.
        if (row[PRIKAZYF::SMEFA] == "O")
            row.set(PRIKAZYF::ZBYFA, -row[PRIKAZYF::ZBYFA]).set(PRIKAZYF::CASFA, -row[PRIKAZYF::CASFA]);
        offer_.append(row);
    }
}

void CrownOrders::build_exports() {
    // The position in this list is the choice that output receives: 0 is the print, which has no
    // settings record, and the exports follow in the order of the table.
    exports_ = {{"Tisk příkazů k úhradě", 0}};
    kh_.table(NASTIMP::table).scan([&](const Row& setting) {
        if (is_payment_export(setting))
            exports_.push_back({setting[NASTIMP::NAZEV].trimmed(), setting.number()});
    });
}

Decimal CrownOrders::sumfakt() const {
    return offer_.sum(PRIKAZYF::ZBYFA, is_ticked);
}

Decimal CrownOrders::sumost() const {
    return kh_.table(UHRADYO::table).sum(UHRADYO::ZBYFA);
}

// Switches the tick. Taking it off is always possible; setting it needs an account that the bank
// can take, and also gives the row the date of the batch. A refusal leaves the row as it was.
bool CrownOrders::pridej_fa(RecordNumber number) {
    using namespace PRIKAZYF;
    Row row = offer_.read(number);
    if (is_ticked(row)) {
        row.set(ANO, "N");
    } else if (payable_account(row[UCTFA])) {
        row.set(ANO, "A").set(SPLFA, dat);
    } else {
        const QString account = row[UCTFA].trimmed();
        const QString which = "Fakturu VS " + QString::number(row[CISFA]) + " nelze zařadit do příkazu: ";
        return kh_.refuse(account.isEmpty() ? which + "nemá účet příjemce. Doplňte ho ve sloupci Účet příjemce."
                                            : which + "účet příjemce \"" + account + "\" " + account_fault(account) +
                                                  ". Opravte ho ve sloupci Účet příjemce.");
    }
    offer_.update(row);
    return true;
}

// Brings the tick into one of its two forms: " a" becomes "A" if the account is payable, and
// anything else becomes "N". Unlike pridej_fa it shows no message and leaves the date alone.
void CrownOrders::keep_tick_valid(RecordNumber number) {
    Row row = offer_.read(number);
    if (row[PRIKAZYF::ANO].trimmed().toUpper() == "A" && payable_account(row[PRIKAZYF::UCTFA]))
        row.set(PRIKAZYF::ANO, "A");
    else
        row.set(PRIKAZYF::ANO, "N");
    offer_.update(row);
}

void CrownOrders::untick_all() {
    // rows() gathers the ticked rows first, so changing the ticks does not disturb the loop.
    for (Row row : offer_.rows(is_ticked))
        offer_.update(row.set(PRIKAZYF::ANO, "N"));
}

void CrownOrders::set_date(RecordNumber number) {
    Row row = offer_.read(number);
    offer_.update(row.set(PRIKAZYF::SPLFA, dat));
}

void CrownOrders::set_date_of_others() {
    Table& kept = others();
    Transaction transaction(kh_.session());
    // Payments without an amount keep their date, since they do not go into the batch.
    for (Row row : kept.rows([](const Row& row) { return !row[UHRADYO::ZBYFA].is_zero(); }))
        kept.update(row.set(UHRADYO::SPLFA, dat));
    transaction.commit();
}

void CrownOrders::date_other(Row& other) {
    // A date already present is kept. Record number 0 means a row that is not stored yet and so
    // cannot be updated.
    if (other[UHRADYO::SPLFA].is_empty() && other.number() != 0)
        others().update(other.set(UHRADYO::SPLFA, dat));
}

// Replaces the date even when one is set. The row is taken by value, so the caller's own copy
// keeps the old date and has to be read again to show the new one.
void CrownOrders::redate_other(Row other) {
    if (other.number() != 0)
        others().update(other.set(UHRADYO::SPLFA, dat));
}

// Copies the account, the amount, the symbols and the name by field name. The date is not taken
// from the template but from the batch.
void CrownOrders::add_from_template(const Row& templ) {
    Table& kept = others();
    Row other = kept.blank();
    for (const AnyField& field : {AnyField(UHRADYO::UCTFA), AnyField(UHRADYO::ZBYFA), AnyField(UHRADYO::CISFA),
                                  AnyField(UHRADYO::SPEFA), AnyField(UHRADYO::KONFA), AnyField(UHRADYO::AD1FA)})
        other.set_value(field, templ.value(QString(field.name)));
    kept.append(other.set(UHRADYO::SPLFA, dat));
}

// The reverse of add_from_template: the same six fields are saved and the payment date is left
// out.
void CrownOrders::store_as_template(const Row& other) {
    Table& templates = kh_.table(UHRADYK::table);
    Row templ = templates.blank();
    for (const AnyField& field : {AnyField(UHRADYK::UCTFA), AnyField(UHRADYK::ZBYFA), AnyField(UHRADYK::CISFA),
                                  AnyField(UHRADYK::SPEFA), AnyField(UHRADYK::KONFA), AnyField(UHRADYK::AD1FA)})
        templ.set_value(field, other.value(QString(field.name)));
    templates.append(templ);
}

void CrownOrders::remove_other(const Row& other) {
    if (other.number() != 0)
        others().remove(other);
}

// The file is read completely before the table is touched, so a file that fails to load leaves the
// typed-in payments as they were. Rows without an account are skipped. True means that the file
// was read, even if it held no usable row.
bool CrownOrders::load_others(const QString& path) {
    std::vector<Row> loaded;
    try {
        const auto file = kh_.session().open_file(kh_.paths().resolve(path), {.read_only = true, .foreign = true});
        loaded = file->rows([](const Row& row) { return !is_blank(row.value(QStringLiteral("UCTFA")).to_text()); });
    } catch (const FileError& error) {
        kh_.chyba(error_code(error), error.message());
        return kh_.refuse("Soubor " + path + " nelze načíst.\n" + error.message());
    }
    Table& kept = others();
    Transaction transaction(kh_.session());
    // Only the payments without an amount give way; the typed-in ones keep theirs.
    for (const Row& row : kept.rows([](const Row& row) { return row[UHRADYO::ZBYFA].is_zero(); }))
        kept.remove(row);
    for (const Row& source : loaded) {
        Row other = kept.blank();
        copy_by_name(source, other);
        // A date from the file is kept; only an empty one is replaced by the date of the batch.
        if (other[UHRADYO::SPLFA].is_empty())
            other.set(UHRADYO::SPLFA, dat);
        kept.append(other);
    }
    transaction.commit();
    return true;
}

void CrownOrders::save_others(const QString& path) {
    const QString resolved = kh_.paths().resolve(path);
    const QString name = QFileInfo(resolved).fileName();
    // An existing file is overwritten only after a yes. Without it nothing is written, and the
    // user is told so.
    if (QFileInfo::exists(resolved) && !kh_.ask("Soubor " + name + " již existuje. Přepsat ?")) {
        kh_.stop("Platby NEBYLY uloženy do souboru !");
        return;
    }
    try {
        create_table(resolved, others(), TableFormat::Plain);
    } catch (const FileError& error) {
        kh_.chyba(error_code(error), error.message());
        kh_.stop("Platby NEBYLY uloženy do souboru !\n" + error.message());
        return;
    }
    kh_.inform("Platby byly uloženy do souboru " + name);
}

// Builds the batch from the stored typed-in payments followed by the ticked rows of the offer,
// without comparing them with the invoices. Output therefore goes through checked_batch, which
// calls this at its end.
MemoryRows CrownOrders::napln() const {
    MemoryRows batch(PRIKAZY::columns);
    kh_.table(UHRADYO::table).scan([&](const Row& other) {
        if (other[UHRADYO::ZBYFA].is_zero())
            return;
        Row row = batch.blank();
        copy_by_name(other, row);
        // The empty kind and the number 0 mark a typed-in payment: payment_of then names no
        // invoice, and confirm uses the number to find the payments to add to the copy.
        batch.append(row.set(PRIKAZY::ANO, "A").set(PRIKAZY::DRUFA, "").set(PRIKAZY::SBOFA, 0));
    });
    offer_.scan([&](const Row& invoice) {
        if (!is_ticked(invoice))
            return;
        Row row = batch.blank();
        copy_by_name(invoice, row);
        batch.append(row);
    });
    return batch;
}

// Runs one output from choice to confirmation. False means that nothing was marked, because the
// batch was empty, the output did not come about or the user did not confirm it.
bool CrownOrders::output(int choice, CrownOrderDialogs& dialogs) {
    std::optional<Row> setting;
    if (choice > 0 && choice < int(exports_.size())) {
        const Table& settings = kh_.table(NASTIMP::table);
        const RecordNumber record = exports_[choice].record;
        // The settings may have changed since the list was built, so the record is read again and
        // has to be a live payment export still.
        if (record <= settings.record_count())
            if (const Row row = settings.read(record); !row.is_deleted() && is_payment_export(row))
                setting = row;
    }
    const auto kind = setting ? ExportKind((*setting)[NASTIMP::DRUHIMP]) : ExportKind{};
    // An early check that spares the user the dialogs. The batch that really goes out is read
    // later, after them.
    if (napln().is_empty()) {
        kh_.inform("Nenašel jsem žádné položky pro úhrady !");
        return false;
    }
    // Without a print or a file there is nothing to confirm, and no invoice may be marked.
    std::optional<Made> made;
    bool printed = false;
    switch (kind) {
    case ExportKind::Abo:
    case ExportKind::AboHomeBanking:
    case ExportKind::AboWithAv:
    case ExportKind::CitiDirect:
    case ExportKind::Best:
    case ExportKind::SavingsBank:
    case ExportKind::MultiCash:
    case ExportKind::FixedWidth:
        made = write_bank_file(*setting, dialogs);
        break;
    default:
        made = print_orders(dialogs);
        printed = true;
        break;
    }
    if (!made)
        return false;
    const bool confirmed =
        kh_.ask(choice == 0 ? "Proběhl tisk příkazů k úhradě správně ?" : "Proběhlo vytváření souboru bez chyb ?");
    // The file stands whatever the answer: the bank may have taken it already.
    if (!confirmed)
        return false;
    confirm(*made, printed);
    return true;
}

// The ticked rows are copied together with the batch, so confirm marks the invoices as they stood
// when the output was made.
CrownOrders::Made CrownOrders::made_of(MemoryRows batch) const {
    return {std::move(batch), offer_.rows(is_ticked)};
}

MemoryRows CrownOrders::checked_batch() {
    // While the user reads what changed, another station may pay another invoice: the batch is read again after each
    // message, and goes out only once a reading finds nothing new.
    for (;;) {
        Reading reading;
        for (Row row : offer_.rows(is_ticked)) {
            using namespace PRIKAZYF;
            Decimal amount = row[ZBYFA];
            if (row[RUCNI]) {
                const auto listed = staged_.find(row[ID]);
                // Without a remembered state there is nothing to compare with, so the row goes
                // into the batch as it is.
                if (listed == staged_.end())
                    continue;
                const auto staged = kh_.table(FAKTURYD::table).find(FAKTURYR::ID, row[ID]);
                amount = staged_order_now(kh_, staged, staged_named(row), listed->second, row[ZBYFA], reading);
                if (staged)
                    row.set(CASFA, (*staged)[FAKTURYR::CASFA]);
            } else {
                const auto listed = offered_.find(row[ID]);
                if (listed == offered_.end())
                    continue;
                // A no to the rest gives zero, which takes the tick off below just as an invoice
                // with nothing left to order does.
                amount = rest_wanted(kh_, row[ID], listed->second, reading)
                             ? order_now(kh_, row[ID], listed->second, row[ZBYFA], reading)
                             : Decimal();
                if (amount != row[ZBYFA])
                    // What is still open is ordered in full, so that the invoice is not offered again for what was
                    // paid.
                    row.set(CASFA, amount);
            }
            if (amount.is_zero())
                row.set(ANO, "N");
            // An invoice that is left out keeps its earlier amount in the offer, so that it can be
            // ticked again and is then checked anew.
            offer_.update(row.set(ZBYFA, amount.is_zero() ? row[ZBYFA] : amount));
        }
        // If one reading lowers a payment from 600 to 300, the user is told and a second reading
        // follows; once that one finds nothing new, the batch is built from the updated offer.
        if (!reading.showed())
            return napln();
        if (!reading.told.isEmpty())
            kh_.warn(reading.told.join("\n\n"));
    }
}

// Settles the path with the user, checks the batch, makes the whole content in memory and writes
// it last. A refused account, amount or layout thus ends the work before the file is touched.
// Nothing is returned unless the file was written, which keeps output from asking for a
// confirmation.
std::optional<CrownOrders::Made> CrownOrders::write_bank_file(const Row& setting, CrownOrderDialogs& dialogs) {
    const auto kind = ExportKind(setting[NASTIMP::DRUHIMP]);
    const QString payer = export_payer_account(setting);
    QString path = export_path(setting, dat);
    int accounting_file = 1;
    // The savings bank export asks a plain question, MultiCash and fixed width go ahead without
    // one, and the remaining kinds let the user change the accounting file number and the path.
    if (kind == ExportKind::SavingsBank) {
        if (!kh_.ask("Generovat export pro spořitelnu ?", true))
            return std::nullopt;
    } else if (kind != ExportKind::MultiCash && kind != ExportKind::FixedWidth) {
        path = path.trimmed();
        if (!dialogs.generation(accounting_file, path))
            return std::nullopt;
    }
    // Read only after the dialogs, since invoices may change at another station while these are
    // open.
    MemoryRows batch = checked_batch();
    const std::vector<CrownPayment> payments = payments_of(batch);
    if (payments.empty()) {
        kh_.stop("Nenašel jsem žádné položky pro úhrady !");
        return std::nullopt;
    }
    if (const auto refusal = refusal_of(payments, payer)) {
        kh_.stop(*refusal);
        return std::nullopt;
    }
    const Date created = kh_.today();
    QByteArray bytes;
    switch (kind) {
    case ExportKind::Abo:
    case ExportKind::AboHomeBanking:
        bytes = abo_file(payments, payer, accounting_file, false, created);
        break;
    case ExportKind::AboWithAv:
        bytes = abo_file(payments, payer, accounting_file, true, created);
        break;
    case ExportKind::CitiDirect:
        bytes = citidirect_file(payments, payer);
        break;
    case ExportKind::Best:
        bytes = best_file(payments, payer, created);
        break;
    case ExportKind::SavingsBank:
        bytes = savings_bank_file(payments, payer, kh_.datum());
        break;
    case ExportKind::MultiCash:
        bytes = multicash_file(payments, payer, QString(20, u' '));
        break;
    // Of the kinds that output sends here, only FixedWidth is left. Its layout is read from the
    // setting's POPIS1, and a layout that cannot hold the payments gives a refusal instead of
    // bytes.
    default: {
        const MemoryRows rows = fixed_width_rows(payments, payer);
        const FixedWidthFile file = fixed_width_file(FixedLayout::read(setting[NASTIMP::POPIS1]), rows);
        if (!file.refusal.isEmpty()) {
            kh_.stop(file.refusal + "\nSoubor nebyl vytvořen.");
            return std::nullopt;
        }
        bytes = file.bytes;
    }
    }
    const QString target = kh_.paths().resolve(path);
    const QString shown = kh_.paths().shown_file(target);
    try {
        vorn::write_file(target, bytes);
    } catch (const FileError& error) {
        kh_.chyba(error_code(error), error.message());
        kh_.stop("Nevytvořil jsem soubor " + shown);
        return std::nullopt;
    }
    if (kind == ExportKind::SavingsBank)
        kh_.inform("Vytvořil jsem soubor pro úhrady " + QString::number(payments.size()) + " závazků");
    else if (kind == ExportKind::MultiCash || kind == ExportKind::FixedWidth)
        // The path is shown as it stands: a folder's name may hold a "#", which is no line break.
        kh_.inform(kh_.tx("Byl vytvořen soubor :") + shown);
    return made_of(std::move(batch));
}

// Prints the batch and returns what went out last, or nothing when the user cancelled or only
// looked at the preview.
std::optional<CrownOrders::Made> CrownOrders::print_orders(CrownOrderDialogs& dialogs) {
    Row dodf = kh_.dodf();
    const Row dod = kh_.dod();
    // The payer's account and bank kept in DODF come first, and those of DOD fill in where they
    // are blank. What the dialog returns is saved to DODF and offered next time.
    QString account = is_blank(dodf[DODF::DUCTP]) ? dod[DOD::DUCT] : dodf[DODF::DUCTP];
    QString bank = is_blank(dodf[DODF::DBANP]) ? dod[DOD::DBAN] : dodf[DODF::DBANP];
    if (!dialogs.payer(account, bank))
        return std::nullopt;
    dodf.set(DODF::DUCTP, account).set(DODF::DBANP, bank);
    if (dodf[DODF::DPOCPP] == 0)
        dodf.set(DODF::DPOCPP, 1);
    kh_.save_only_row(DODF::table, dodf);

    // Returns false so that the print callback can pass the result on as its own and stop the
    // output.
    const auto nothing_to_print = [this] {
        kh_.stop("Nenašel jsem žádné položky pro tisk !");
        return false;
    };
    int pages = 0;
    const MemoryRows batch = checked_batch();
    if (batch.is_empty()) {
        nothing_to_print();
        return std::nullopt;
    }
    PrintJob job = order_forms(batch, account, bank, pages);
    // The print dialog may stand open while another station pays a ticked invoice: each print reads the batch again,
    // and what went out last is what the user confirms.
    std::optional<Made> made;
    int printed_pages = 0;
    // The callback works on local variables by reference, so it must not be called after this
    // function has returned. It also replaces the schema, the rows and the lookups together,
    // because the page sums have to match the rows they belong to.
    job.refreshed_by([&](PrintJob& output_job, PrintOutput output) {
        MemoryRows now = checked_batch();
        if (now.is_empty())
            return nothing_to_print();
        const PrintJob fresh = order_forms(now, account, bank, pages);
        output_job.schema = fresh.schema;
        output_job.rows = fresh.rows;
        output_job.lookups = fresh.lookups;
        // A preview puts nothing on paper and so does not fill `made`. After a preview alone,
        // output finds nothing to confirm and no invoice is marked.
        if (output != PrintOutput::Preview) {
            made = made_of(std::move(now));
            printed_pages = pages;
        }
        return true;
    });
    tiskw(kh_, std::move(job));
    if (made)
        kh_.inform("Bylo vytištěno " + QString::number(printed_pages) + " stran příkazů.");
    return made;
}

// Writes down that the output went to the bank. The rows for the copy are gathered first; then the
// invoices are marked and the typed-in payments removed in one transaction, so that both take
// effect together. Messages and the copy file follow after the commit.
void CrownOrders::confirm(const Made& made, bool printed) {
    MemoryRows copy(PRIKAZY_KOPIE::columns);
    const auto keep = [&](const Row& payment) {
        Row row = copy.blank();
        copy_by_name(payment, row);
        copy.append(row);
    };
    for (const Row& row : made.invoices)
        keep(row);
    made.batch.scan([&](const Row& row) {
        // The ticked invoices were kept above, so only the typed-in payments are taken from the
        // batch; otherwise the invoices would stand in the copy twice.
        if (row[PRIKAZY::SBOFA] == 0 && row[PRIKAZY::ID].trimmed().isEmpty())
            keep(row);
    });

    // Decided under the transaction, told once it has ended.
    QStringList not_found;
    QStringList paid_meanwhile;
    {
        Transaction transaction(kh_.session());
        Table& invoices = kh_.table(FAKTURY::table);
        Table& staged = kh_.table(FAKTURYD::table);
        for (const Row& row : made.invoices) {
            using namespace PRIKAZYF;
            const QString symbol = QString::number(row[CISFA]);
            if (!row[RUCNI]) {
                auto invoice = invoices.find(FAKTURY::ID, row[ID]);
                if (!invoice) {
                    not_found << "Nepodařilo se označit fakturu VS: " + symbol + "\njako zaplacenou !";
                    continue;
                }
                // Another station may have paid it while the user looked at the print or the file.
                const auto listed = offered_.find(row[ID]);
                // For an invoice without a remembered state its present remainder is used, so that
                // it counts as unchanged.
                const OrderMark mark = order_mark(
                    kh_, *invoice, listed != offered_.end() ? listed->second.open : invoice_remainder.of(*invoice),
                    row[ZBYFA], printed);
                if (!mark.withdraw.isEmpty())
                    paid_meanwhile << mark.withdraw;
                // Ordered in full, with no part beside the mark, as the foreign orders mark it too.
                if (mark.in_full)
                    invoice->set(FAKTURY::PLCFA, true).set(FAKTURY::CPLFA, 0);
                else
                    // A part ordered here leaves no mark of an order in full beside it.
                    invoice->set(FAKTURY::PLCFA, false)
                        .add(FAKTURY::CPLFA, row[SMEFA] == "D" ? row[ZBYFA] : -row[ZBYFA]);
                // The payment date is stored for a part as well as for an order in full.
                invoices.update(invoice->set(FAKTURY::SPLFA, row[SPLFA]));
            } else {
                auto invoice = staged.find(FAKTURYR::ID, row[ID]);
                if (!invoice) {
                    // The loop goes on after a missing invoice, so the others are still marked;
                    // the user is told once the transaction has ended.
                    not_found << "Nepodařilo se označit fakturu VS: " + symbol +
                                     "\nv ručním zadání jako zaplacenou !\n\nID: " + row[ID];
                    continue;
                }
                // It may have been changed at another station while the user looked at the print or the file.
                const auto listed = staged_.find(row[ID]);
                const OrderMark mark = staged_order_mark(
                    kh_, *invoice, staged_named(row),
                    listed != staged_.end() ? listed->second : staged_to_order(*invoice), row[ZBYFA], printed);
                if (!mark.withdraw.isEmpty())
                    paid_meanwhile << mark.withdraw;
                // Read before CPLFA is changed below, since afterwards the first part could not be
                // told from a later one.
                const bool in_parts = !(*invoice)[FAKTURYR::CPLFA].is_zero();
                // Here the mark is set for a part too, and CPLFA tells the cases apart. Of 1000,
                // an order of 400 leaves CPLFA at 400 and a second one of 600 brings it to 1000,
                // while a single order of 1000 leaves it at 0.
                invoice->set(FAKTURYR::PLCFA, true).set(FAKTURYR::SPLFA, row[SPLFA]);
                // Ordered in full at once it keeps no part; the last of its parts brings them to its amount.
                if (!mark.in_full)
                    invoice->add(FAKTURYR::CPLFA, row[ZBYFA]);
                else if (in_parts)
                    invoice->set(FAKTURYR::CPLFA, (*invoice)[FAKTURYR::CASFA]);
                staged.update(*invoice);
            }
        }
        Table& kept = others();
        // All typed-in payments go, also those without an amount; the next opening puts a blank
        // row back.
        for (const Row& row : kept.rows())
            kept.remove(row);
        transaction.commit();
    }
    for (const QString& warning : not_found)
        kh_.warn(warning);
    if (!paid_meanwhile.isEmpty())
        kh_.warn(paid_meanwhile.join("\n\n"));

    const QString folder = kh_.paths().resolve("#PRIKAZY");
    if (QDir().mkpath(folder)) {
        const QString day = kh_.today().to_text("yyMMdd");
        QString name = day + ".pkb";
        // The first copy of a day is named yyMMdd.pkb and the next ones yyMMdd01.pkb to
        // yyMMdd99.pkb. When all of these exist, the test after the loop keeps the last from being
        // overwritten, and no copy is saved.
        for (int next = 1; next < 100 && QFileInfo::exists(folder + "/" + name); ++next)
            name = day + zero_padded(next, 2) + ".pkb";
        if (!QFileInfo::exists(folder + "/" + name)) {
            try {
                // A failure here costs only the copy and is reported; the marks are committed
                // already and stay.
                create_table(folder + "/" + name, copy, TableFormat::Plain);
            } catch (const FileError& error) {
                kh_.chyba(error_code(error), error.message());
                kh_.warn("Kopie příkazu nebyla uložena.\n" + error.message());
            }
        }
    }
    kh_.inform("Vybrané faktury byly označeny jako uhrazené");
}

void CrownOrders::print_list() {
    // The list shows the batch as ticked at the moment, sorted by payment date. It neither checks
    // the invoices nor marks them.
    const MemoryRows batch = napln();
    tiskw(kh_, PrintJob("r1pfakt", batch.schema(), batch.rows({}, {PRIKAZY::SPLFA})));
}

}

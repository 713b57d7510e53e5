/*
 * Turns open foreign-currency invoices into a list of payments held in memory, and from the ticked
 * ones writes a bank file and marks the invoices as ordered. The constructor takes the lock first
 * and fills the list only when it got it. `tick` and `join` then change nothing but the list in
 * memory. `generuj` runs the rest in a fixed order: find the payer, re-read the invoices, ask,
 * re-read again, renew the lock, write the file, mark. A joined payment carries its invoices as
 * fixed-width text lines in PL_FAKTURY, which both the re-reading and the marking parse back.
 */
#include "payments/foreign_orders.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "dictionary/uhradyk.h"
#include "frame/error_log.h"
#include "frame/tiskw.h"
#include "payments/export_settings.h"
#include "payments/formats/foreign_file.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"
#include "posting/chosen_invoice.h"
#include "posting/remainder.h"
#include "vat/bank_account.h"

#include <numeric>
#include <variant>

namespace vorn {
namespace {

using namespace PRIK_CM;

// The width of PL_VSYMB; `join` cuts the text it builds to this length.
constexpr int longest_remittance = 120;
// PL_FAKTURY ends with CR, so splitting it at CR leaves an empty last piece. Pieces of this length
// or shorter are skipped as no invoice line; a real line has 27 characters.
constexpr int shortest_list_line = 10;

// A row joined into another stays in the list with PL_HROMADNE set, because its ID and CISFA are
// still looked up later.
bool is_listed(const Row& row) {
    return !row[PL_HROMADNE];
}

// Joining leaves ANO at "A" on the absorbed rows, so the second condition is needed: without it
// their amounts would be counted once on their own and once within the target.
bool is_ticked(const Row& row) {
    return row[ANO] == "A" && is_listed(row);
}

// The values are matched to the members of ForeignPayment by position alone, so a change of order
// there must be followed here. ZBYFAM is the amount as it stands after joining and re-reading.
ForeignPayment payment_of(const Row& row) {
    return {row[DATFA],    row[ZBYFAM],    row[MENAFA],
            row[CISFA],    row[AD1FA],     row[ULIFA],
            row[OBEFA],    row[PL_STATK],  row[PL_ZEMEP],
            row[PL_ZEMEB], row[PL_SWIFT],  row[PL_BA1],
            row[PL_BA2],   row[PL_ADRB1],  row[PL_ADRB2],
            row[PL_UCET],  row[PL_VYLOHY], {row[PL_KLIC1], row[PL_KLIC2], row[PL_KLIC3], row[PL_KLIC4]},
            row[PL_OSOBA], row[PL_VSYMB]};
}

/// The payer as the file names it: the values of the setting's further dialog, and for what they leave out the account
/// on its detail page. What is still missing is refused before anything is written, naming where to fill it in.
std::variant<ForeignExportValues, QString> payer_of(const Row& setting, const QString& firm_name) {
    // The firm's name is only a default here, which the values of the setting are laid over.
    ForeignExportValues values = foreign_export_values(setting, {.n2_nazev = firm_name});
    const QString account = export_payer_account(setting).trimmed();
    // The account from the detail page is parsed only when the number or the bank code is still
    // zero. An unusable account there therefore does not stop an export whose further dialog gives
    // both.
    if (!account.isEmpty() && (values.n2_ucet == 0 || values.n2_kodb == 0)) {
        if (auto refusal = payer_account_refusal(account))
            return *refusal;
        // Prefix and number become one integer, with the number in the lowest ten digits: prefix
        // 19 and number 123456789 give 190123456789.
        constexpr qint64 number_digits = 10'000'000'000;
        const BankAccount parts = rozloz_ucet(account);
        if (values.n2_ucet == 0)
            values.n2_ucet = parts.predcis * number_digits + parts.ucet;
        if (values.n2_kodb == 0)
            values.n2_kodb = parts.banka;
    }
    // Builds the refusal text. Returning a QString instead of the values is what tells `generuj`
    // to stop, so each check below returns at the first gap it meets.
    const auto missing = [&](const QString& what, const QString& where) {
        return "Nastavení exportu \"" + setting[NASTIMP::NAZEV].trimmed() + "\" neuvádí " + what + ": vyplňte " +
               where + " v Nastavení E-plateb.\nSoubor nebyl vytvořen.";
    };
    const QString further = " v \"Další nastavení...\"";
    if (values.n2_ucet == 0)
        return missing("účet plátce", "\"Číslo účtu:\" nebo \"Předčíslí a číslo účtu:\"" + further);
    if (values.n2_kodb == 0)
        return missing("kód banky plátce", "\"Kód banky:\"" + further);
    if (is_blank(values.n2_mena))
        return missing("měnu účtu plátce", "\"Měna účtu:\"" + further);
    if (is_blank(values.n2_nazev))
        return missing("název klienta", "\"Název klienta:\"" + further);
    return values;
}

/// A line of a joined payment's list: the invoice and what of it is paid.
QString invoice_line(bool staged, const QString& id, const Decimal& amount) {
    // Characters 0 and 1 hold the mark, 2 to 12 the ID and 13 to 26 the amount. `check_payments`
    // and `mark` cut the line at these positions, so a changed width must be changed there too.
    return QString(staged ? "R " : "  ") + pad_right(id, 11) + pad_left(amount.rounded(2).to_text(), 14) + "\r";
}

/// The remittance text of a joined payment without the variable symbol of an invoice that left it.
QString without_symbol(const QString& text, qint64 symbol) {
    // `join` writes this same prefix before the first number, and the two must stay equal for that
    // number to be recognised.
    constexpr auto prefix = "INV.:";
    const QString number = QString::number(symbol);
    QStringList parts = text.split(u',');
    // The first part is left out of this search since it may carry the prefix. From
    // "INV.:101,102,103", removing 102 gives "INV.:101,103".
    if (const auto later = std::find(parts.begin() + 1, parts.end(), number); later != parts.end())
        parts.erase(later);
    else if (parts.size() > 1 && parts.front() == prefix + number) {
        // When the first number goes, the prefix moves to the next one: removing 101 from
        // "INV.:101,102" gives "INV.:102". A text with a single part stays as it is.
        parts.removeFirst();
        parts.front().prepend(prefix);
    }
    return parts.join(u',');
}

}

QString invoice_line(const Row& row) {
    return invoice_line(row[RUCNI], row[ID], row[ZBYFAM]);
}

// The lock is requested before any invoice is read, so the list is built while it is held. Without
// it the list, the partners and the exports stay empty.
ForeignOrders::ForeignOrders(Kh& kh) : dat(kh.datum()), kh_(kh), lock_(kh.z_flock(UHRADYK::table)), list_(columns) {
    if (lock_)
        build();
}

void ForeignOrders::build() {
    const Table& partners = kh_.table(AFM::table);
    // Copies the columns that the invoice and the list share by name, so a column added to the
    // list under an invoice field's name is filled without further code.
    const auto add = [&](const Row& invoice, bool staged, const Decimal& original, const Decimal& to_pay) {
        Row row = list_.blank();
        for (const Column& column : row.schema()->columns())
            if (invoice.schema()->has_field(column.name))
                row.set_value(column.name, invoice.value(column.name));
        // A refund is paid as any other payment: its amount is positive.
        row.set(ANO, "N").set(RUCNI, staged).set(CASMFA, original.abs()).set(ZBYFAM, to_pay.abs());
        // A staged invoice is known by its link code, which replaces whatever ID the copy brought.
        // RUCNI then tells which table the ID belongs to.
        if (staged)
            row.set(ID, invoice[FAKTURYR::KODFA]);
        if (const auto partner = partners.find(AFM::FCIS, row[CFMFA])) {
            for (const Column& column : row.schema()->columns())
                if (column.name.startsWith("PL_") && partner->schema()->has_field(column.name))
                    row.set_value(column.name, partner->value(column.name));
            row.set(ULIFA, (*partner)[AFM::FULI]).set(OBEFA, (*partner)[AFM::FOBE]);
        }
        // This must follow the partner copy, which would fill these three as well if the address
        // book had fields of the same names. They describe the batch and start empty; `join` takes
        // a filled PL_VSYMB as a reason to choose the row as its target.
        row.set(PL_VSYMB, "").set(PL_HROMADNE, false).set(PL_FAKTURY, "");
        list_.append(row);
    };
    // What is ordered in full is left out by `still_to_order`, by the rule that the crown orders read too.
    kh_.table(FAKTURY::table).scan([&](const Row& invoice) {
        // A "D" invoice counts with a positive remainder and an "O" invoice with a negative one,
        // so an "O" invoice with -500 left is listed as a payment of 500.
        const bool open = (invoice[FAKTURY::SMEFA] == "D" && invoice[FAKTURY::ZBYFA] > 0) ||
                          (invoice[FAKTURY::SMEFA] == "O" && invoice[FAKTURY::ZBYFA] < 0);
        if (invoice[FAKTURY::ZRUFA] || !invoice[FAKTURY::CIZMFA] || !open)
            return;
        const Decimal to_pay = still_to_order(invoice);
        if (to_pay.is_zero())
            return;
        // The amount shown is reduced by what was ordered in part: of 1000 with 300 ordered, 700
        // is listed.
        add(invoice, false, invoice[FAKTURY::CASMFA] - ordered_so_far(invoice).part, to_pay);
        // Keeps the remainder as read now, against which later readings tell whether another
        // station has paid the invoice.
        listed_[invoice[FAKTURY::ID]] = {invoice_remainder.of(invoice)};
    });
    if (kh_.dod()[DOD::DPLRUC])
        kh_.table(FAKTURYD::table).scan([&](const Row& invoice) {
            if (!invoice[FAKTURYR::CIZMFA] || ordered_so_far(invoice).in_full)
                return;
            const Decimal to_pay = staged_to_order(invoice);
            add(invoice, true, invoice[FAKTURYR::CASMFA], to_pay);
            staged_[invoice[FAKTURYR::KODFA].trimmed()] = to_pay;
        });

    partners_ = {{"V Š E", 0}};
    std::vector<Partner> named;
    list_.scan([&](const Row& row) {
        // Rows without a partner number get no entry of their own and appear only under "V Š E". A
        // partner with several invoices is entered once.
        if (row[CFMFA] == 0 || std::ranges::count(named, row[CFMFA], &Partner::number))
            return;
        const auto partner = partners.find(AFM::FCIS, row[CFMFA]);
        // The name falls back to the one on the invoice when the address book has no such partner.
        named.push_back({partner ? (*partner)[AFM::FNA1].trimmed() : row[AD1FA].trimmed(), row[CFMFA]});
    });
    std::ranges::stable_sort(named, [](const Partner& a, const Partner& b) { return compare(a.name, b.name) < 0; });
    partners_.insert(partners_.end(), named.begin(), named.end());

    // Position 0 is the printed list, and `generuj` takes its choice as a position in this vector,
    // so the order must match what the window offers.
    exports_ = {{"Opis seznamu", 0}};
    kh_.table(NASTIMP::table).scan([&](const Row& setting) {
        if (is_payment_export(setting) && setting[NASTIMP::DRUHIMP] == int(ExportKind::MultiCashForeign))
            exports_.push_back({setting[NASTIMP::NAZEV].trimmed(), setting.number()});
    });
}

bool ForeignOrders::shows(const Row& row) const {
    return is_listed(row) && (partner == 0 || row[CFMFA] == partner);
}

Decimal ForeignOrders::total() const {
    return list_.sum(ZBYFAM, is_ticked);
}

// Ticking puts the batch date `dat` over the due date, and that date goes into the file and the
// marks. Unticking does not bring the due date back.
void ForeignOrders::tick(RecordNumber number) {
    Row row = list_.read(number);
    if (row[ANO] == "A")
        row.set(ANO, "N");
    else
        row.set(ANO, "A").set(DATFA, dat);
    list_.update(row);
}

void ForeignOrders::join() {
    // The rows are collected before the loop below changes the list, and only those visible under
    // the chosen partner take part.
    std::vector<Row> ticked = list_.rows([this](const Row& row) { return is_ticked(row) && shows(row); });
    // With all partners shown, the ticked rows could belong to different payees, so nothing is
    // joined.
    if (partner == 0 || ticked.empty())
        return;
    // The first row that already has a remittance text becomes the target, so a payment joined
    // earlier can take in more invoices and a text typed by the user is kept. Otherwise the first
    // ticked row is the target.
    const auto typed = std::ranges::find_if(ticked, [](const Row& row) { return !is_blank(row[PL_VSYMB]); });
    Row target = typed != ticked.end() ? *typed : ticked.front();
    const bool has_text = !is_blank(target[PL_VSYMB]);
    QString text = has_text ? target[PL_VSYMB].trimmed() : "INV.:" + QString::number(target[CISFA]);
    Decimal amount = target[ZBYFAM];
    // Every payment of the join names its invoices, the target too: the marking reads them from this list.
    const auto invoices_of = [](const Row& row) {
        return is_blank(row[PL_FAKTURY]) ? invoice_line(row) : row[PL_FAKTURY];
    };
    QString invoices = invoices_of(target);
    // With 101 for 1000 EUR as target, 102 for 500 EUR and 103 for 200 USD, the target becomes
    // 1500 EUR with "INV.:101,102", and 103 stays a payment of its own.
    for (Row row : ticked) {
        // Only payments in the target's currency can become one payment.
        if (row.number() == target.number() || row[MENAFA] != target[MENAFA])
            continue;
        text += "," + QString::number(row[CISFA]);
        amount += row[ZBYFAM];
        // A row that is itself a joined payment hands over its whole list, so its invoices are
        // still marked one by one.
        invoices += invoices_of(row);
        list_.update(row.set(PL_HROMADNE, true));
    }
    // Only the remittance text is cut; the invoice list is kept whole, so an invoice whose number
    // no longer fits is still re-read and marked.
    list_.update(target.set(ZBYFAM, amount).set(PL_VSYMB, text.left(longest_remittance)).set(PL_FAKTURY, invoices));
}

// The chosen partner plays no part here: ticked rows hidden by that filter are paid too, and
// `total` counts them likewise.
std::vector<Row> ForeignOrders::payments() const {
    return list_.rows(is_ticked);
}

ForeignOrders::Checked ForeignOrders::checked_payments() {
    // While the user reads what changed, another station may pay another invoice: the list is read again after each
    // message, until a reading finds nothing new.
    bool changed = false;
    while (check_payments())
        changed = true;
    // The rows are fetched after the last reading, so they carry the corrected amounts; `changed`
    // covers all the passes, not just the last.
    return {payments(), changed};
}

// Corrects the ticked rows in the list to what can still be ordered. Messages gather in `reading`
// and are shown together after the loop, and the result makes `checked_payments` read once more.
bool ForeignOrders::check_payments() {
    Reading reading;
    // What of an invoice is still to be ordered, at most `amount`.
    const auto to_order = [&](bool staged, const QString& id, const Decimal& amount) {
        if (staged) {
            const auto listed = staged_.find(id);
            if (listed == staged_.end())
                return amount;
            const auto row = list_.find(ID, id);
            return staged_order_now(kh_, kh_.table(FAKTURYD::table).find(FAKTURYR::KODFA, id),
                                    row ? staged_named(*row) : id, listed->second, amount, reading);
        }
        // An invoice with no remembered state keeps its amount, as there is nothing to compare it
        // with.
        const auto listed = listed_.find(id);
        return listed == listed_.end() ? amount : order_now(kh_, id, listed->second, amount, reading);
    };
    for (Row payment : list_.rows(is_ticked)) {
        if (is_blank(payment[PL_FAKTURY])) {
            const Decimal amount = to_order(payment[RUCNI], payment[ID].trimmed(), payment[ZBYFAM]);
            // With nothing left the row is unticked and so leaves the batch; otherwise it is paid
            // for the smaller amount, such as 600 when 400 of 1000 was paid elsewhere.
            if (amount != payment[ZBYFAM])
                list_.update(amount.is_zero() ? payment.set(ANO, "N") : payment.set(ZBYFAM, amount));
            continue;
        }
        // A joined payment is rebuilt line by line. If it holds 101 for 1000 and 102 for 500, and
        // 102 has been paid meanwhile, what remains is the line of 101, a total of 1000 and the
        // text "INV.:101".
        QString lines;
        QString text = payment[PL_VSYMB];
        Decimal total;
        for (const QString& line : payment[PL_FAKTURY].split(u'\r')) {
            if (line.size() <= shortest_list_line)
                continue;
            const bool staged = line.startsWith(u'R');
            const QString id = line.mid(2, 11).trimmed();
            const Decimal amount = number_from_text(line.mid(13, 14).trimmed());
            const Decimal ordered = to_order(staged, id, amount);
            if (ordered.is_zero()) {
                // The absorbed row is still in the list, which is how the number to strike from
                // the text is found from the ID.
                if (const auto left = list_.find(ID, id))
                    text = without_symbol(text, (*left)[CISFA]);
                continue;
            }
            lines += invoice_line(staged, id, ordered);
            total += ordered;
        }
        // Unchanged invoices give back the same fixed-width lines, so comparing the text shows
        // whether anything was dropped or reduced. An empty result unticks the whole payment.
        if (lines != payment[PL_FAKTURY])
            list_.update(lines.isEmpty()
                             ? payment.set(ANO, "N")
                             : payment.set(ZBYFAM, total).set(PL_FAKTURY, lines).set(PL_VSYMB, text.trimmed()));
    }
    if (!reading.told.isEmpty())
        kh_.warn(reading.told.join("\n\n"));
    return reading.showed();
}

void ForeignOrders::print_list() const {
    tiskw(kh_, PrintJob("r1pfakt_cm", list_.schema(), payments()));
}

bool ForeignOrders::generuj(int choice) {
    // Choice 0 and any choice outside the list of exports print instead of writing a file.
    if (choice <= 0 || choice >= int(exports_.size())) {
        print_list();
        return false;
    }
    const Table& settings = kh_.table(NASTIMP::table);
    const RecordNumber record = exports_[std::size_t(choice)].record;
    // The record number was remembered when the batch was opened, so its range and the kind of the
    // row are checked again before use.
    if (record < 1 || record > settings.record_count())
        return kh_.refuse("Nenašel záznam v NASTIMP.");
    const Row setting = settings.read(record);
    if (!is_payment_export(setting))
        return kh_.refuse("Nenašel správný záznam v NASTIMP.");
    const QString path = export_path(setting, kh_.datum());
    const Row dod = kh_.dod();
    std::vector<Row> paid = payments();
    if (paid.empty()) {
        kh_.inform("Nejsou vybrány žádné platby.");
        return false;
    }
    const auto payer = payer_of(setting, dod[DOD::DNA1].trimmed());
    if (const auto* refusal = std::get_if<QString>(&payer))
        return kh_.refuse(*refusal);
    const auto& values = std::get<ForeignExportValues>(payer);
    // A first reading before the question, so that the count and sum asked about are current. It
    // can untick rows, which is why the loop tests for an empty batch again.
    paid = checked_payments().payments;
    // The invoices are read again after the question, and the file is made of them as they are then; when another
    // station paid one meanwhile, the user is told and asked about the batch as it now stands.
    for (bool asked = false; !asked;) {
        if (paid.empty()) {
            kh_.stop("Soubor nebyl vytvořen.");
            return false;
        }
        const Decimal sum = std::accumulate(paid.begin(), paid.end(), Decimal(),
                                            [](const Decimal& sum, const Row& row) { return sum + row[ZBYFAM]; });
        if (!kh_.ask("Počet připravených plateb: " + QString::number(paid.size()) +
                     "\nNa celkovou částku bez ohledu na měnu: " + format(Value(sum), "999 999 999.99").trimmed() +
                     "\n\nVytvořit soubor ?")) {
            kh_.stop("Soubor nebyl vytvořen.");
            return false;
        }
        // Reads once more after the user agreed. If anything changed, the loop asks again about
        // the new batch, so the file is made only from a batch the user confirmed.
        Checked now = checked_payments();
        paid = std::move(now.payments);
        asked = !now.changed;
    }
    std::vector<ForeignPayment> file_payments;
    for (const Row& row : paid)
        file_payments.push_back(payment_of(row));
    // The lock is free for another station once it is five minutes old; a batch that lost it to one writes nothing.
    Lock again = kh_.z_flock(UHRADYK::table);
    if (!again) {
        kh_.stop("Soubor nebyl vytvořen.");
        return false;
    }
    // From here the batch holds the renewed lock, through the writing and the marking.
    lock_ = std::move(again);
    const QString target = kh_.paths().resolve(path);
    const QString shown = kh_.paths().shown_file(target);
    try {
        write_file(target,
                   multicash_foreign_file(file_payments, values, {dod[DOD::DNA1], dod[DOD::DULI], dod[DOD::DOBE]},
                                          QFileInfo(target).fileName()));
    } catch (const FileError& error) {
        kh_.chyba(error_code(error), error.message());
        kh_.stop("Nevytvořil jsem soubor " + shown);
        return false;
    }
    // The file exists by now whatever the answer; "Ne" only leaves the invoices unmarked and makes
    // the result false.
    const bool marks = kh_.ask("Byl vytvořen soubor:\n" + shown + "\n\nOznačit faktury jako uhrazené ?");
    if (marks)
        mark(paid);
    return marks;
}

// Takes the same rows the file was made of, so the marks match the ordered amounts rather than
// what a new reading would allow.
void ForeignOrders::mark(const std::vector<Row>& paid) {
    Table& invoices = kh_.table(FAKTURY::table);
    Table& staged = kh_.table(FAKTURYD::table);
    // Decided under the transaction, told once it has ended.
    QStringList not_found;
    QStringList paid_meanwhile;
    const auto missing = [&](const QString& id, bool is_staged) {
        // The ID means little to the user, so the message gives CISFA from the list, or 0 when the
        // row is not found there.
        const auto row = list_.find(ID, id);
        not_found << "Nepodařilo se označit fakturu VS: " + QString::number(row ? (*row)[CISFA] : 0) +
                         (is_staged ? "\nv ručním zadání jako zaplacenou !" : "\njako zaplacenou !");
    };
    const auto mark_staged = [&](const QString& code, const Decimal& amount, Date date) {
        auto invoice = staged.find(FAKTURYR::KODFA, code);
        if (!invoice)
            return missing(code, true);
        // It may have been changed at another station while the question stood.
        const auto listed = staged_.find(code);
        const auto row = list_.find(ID, code);
        const OrderMark mark =
            staged_order_mark(kh_, *invoice, row ? staged_named(*row) : code,
                              listed != staged_.end() ? listed->second : staged_to_order(*invoice), amount, false);
        if (!mark.withdraw.isEmpty())
            paid_meanwhile << mark.withdraw;
        invoice->set(FAKTURYR::PLCFA, true).set(FAKTURYR::SPLFA, date);
        // CPLFA holds the part ordered so far and is set to 0 once the invoice is ordered in full:
        // 400 ordered of 1000 adds 400, while an order for the rest resets it.
        if (mark.in_full)
            invoice->set(FAKTURYR::CPLFA, 0);
        else
            invoice->add(FAKTURYR::CPLFA, amount);
        staged.update(*invoice);
    };
    const auto mark_booked = [&](const QString& id, const Decimal& amount, Date date) {
        auto invoice = invoices.find(FAKTURY::ID, id);
        if (!invoice)
            return missing(id, false);
        // Another station may have paid it while the question stood: its order is in the file all the same.
        const auto listed = listed_.find(id);
        const OrderMark mark =
            order_mark(kh_, *invoice, listed != listed_.end() ? listed->second.open : invoice_remainder.of(*invoice),
                       amount, false);
        if (!mark.withdraw.isEmpty())
            paid_meanwhile << mark.withdraw;
        invoice->set(FAKTURY::PLCFA, true).set(FAKTURY::SPLFA, date);
        // The list holds positive amounts only, so the sign is restored here: a partial order of
        // 200 adds 200 to a "D" invoice and -200 to any other.
        if (mark.in_full)
            invoice->set(FAKTURY::CPLFA, 0);
        else
            invoice->add(FAKTURY::CPLFA, (*invoice)[FAKTURY::SMEFA] == "D" ? amount.abs() : -amount.abs());
        invoices.update(*invoice);
    };
    {
        // The marks of the whole batch share one transaction, committed after the last payment.
        // The warnings wait until the block has ended, so that no message box holds it open.
        Transaction transaction(kh_.session());
        for (const Row& payment : paid) {
            // A payment without an invoice list stands for its own row, whose RUCNI picks the
            // table; in a list, the leading "R" of each line does.
            if (is_blank(payment[PL_FAKTURY])) {
                if (payment[RUCNI])
                    mark_staged(payment[ID].trimmed(), payment[ZBYFAM], payment[DATFA]);
                else
                    mark_booked(payment[ID].trimmed(), payment[ZBYFAM], payment[DATFA]);
                continue;
            }
            for (const QString& line : payment[PL_FAKTURY].split(u'\r')) {
                if (line.size() <= shortest_list_line)
                    continue;
                const QString id = line.mid(2, 11).trimmed();
                const Decimal amount = number_from_text(line.mid(13, 14).trimmed());
                if (line.startsWith(u'R'))
                    mark_staged(id, amount, payment[DATFA]);
                else
                    mark_booked(id, amount, payment[DATFA]);
            }
        }
        transaction.commit();
    }
    for (const QString& warning : not_found)
        kh_.warn(warning);
    if (!paid_meanwhile.isEmpty())
        kh_.warn(paid_meanwhile.join("\n\n"));
}

}

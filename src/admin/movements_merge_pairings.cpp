// The merge of a package's pairings of payments and offsets with invoices.

#include "admin/movements_merge.h"

namespace vorn::movements_merge {

// Attaches the branch's payments and offsets to invoices. pairings() stores a pairing of a new
// invoice as it came, while one of an invoice already here goes through within_open(), which cuts
// it to what is still open, and then lowers the invoice's balance and has mark_last_payment() note
// who paid. A cut also scales the package's ledger lines into scaled_lines_ and corrects the
// remainder of the cash document or bank item. The payment must already be in taken_, so the
// documents have to be merged before their pairings.
void Merge::mark_last_payment(Row& invoice, const Row& pairing) {
    const QString paid_by = pairing[PLAFA::ZIDPL];
    // An empty ZPLATBA gives a null character, which like every letter but B and P falls to the
    // last branch, where the id is looked up among the offsets.
    const QChar kind = pairing[PLAFA::ZPLATBA].isEmpty() ? QChar() : pairing[PLAFA::ZPLATBA].front();
    if (kind == 'B') {
        if (const auto item = bank_items_->find(paid_by))
            invoice.set(FAKTURY::ZPUFA, "B")
                .set(FAKTURY::OZBFA, (*item)[PLATBY::BANPL])
                .set(FAKTURY::POBDFA, (*item)[PLATBY::OBDPL])
                .set(FAKTURY::ZPLFA, (*item)[PLATBY::DATPL])
                .set(FAKTURY::CVUFA, (*item)[PLATBY::CVUPL])
                .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
    } else if (kind == 'P') {
        if (const auto document = cash_documents_->find(paid_by))
            invoice.set(FAKTURY::ZPUFA, "P")
                .set(FAKTURY::OZBFA, (*document)[POKLADNA::OZNPO])
                .set(FAKTURY::POBDFA, (*document)[POKLADNA::OBDPO])
                .set(FAKTURY::ZPLFA, (*document)[POKLADNA::DATPO])
                .set(FAKTURY::CVUFA, int((*document)[POKLADNA::CVUPO]))
                .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
    } else if (const auto offset = offsets_->find(paid_by)) {
        invoice.set(FAKTURY::ZPUFA, "Z")
            .set(FAKTURY::OZBFA, QString())
            .set(FAKTURY::POBDFA, 0)
            .set(FAKTURY::ZPLFA, (*offset)[ZAPOCTY::ZUCTD])
            .set(FAKTURY::CVUFA, int((*offset)[ZAPOCTY::ZCISLO]))
            .set(FAKTURY::PCAFA, pairing[PLAFA::ZCASFA]);
    }
}

// Names the payment for an error message. Where its document is not found here, the text falls
// back to the bare id, so the result is never empty.
QString Merge::payment_named(const Row& pairing) {
    const QString paid_by = pairing[PLAFA::ZIDPL];
    if (pairing[PLAFA::ZPLATBA] == "B") {
        if (const auto item = bank_items_->find(paid_by))
            return "Chyba při zatřídění platby " + (*item)[PLATBY::BANPL] + "-" + statement_text(*item);
    } else if (pairing[PLAFA::ZPLATBA] == "P") {
        if (const auto document = cash_documents_->find(paid_by))
            return "Chyba při zatřídění platby " + (*document)[POKLADNA::OZNPO] + "-" +
                   QString::number((*document)[POKLADNA::CVUPO]);
    } else if (const auto offset = offsets_->find(paid_by)) {
        return "Chyba při zatřídění zápočtu " + QString::number((*offset)[ZAPOCTY::ZCISLO]) + "-" +
               (*offset)[ZAPOCTY::ZFNA1].trimmed();
    }
    return (pairing[PLAFA::ZPLATBA] == "Z" ? "Chyba při zatřídění zápočtu ID: " : "Chyba při zatřídění platby ID: ") +
           paid_by;
}

void Merge::pairings() {
    kh_.notice("Vybírám položky přenos pro zaúčtování - PLAFA");
    ById& invoices = *invoices_;
    Table& pairs = local(PLAFA::table);
    // Stored under the operation that its lines are taken under.
    const auto take = [&](Row pairing) {
        pairs.append(
            pairs.blank().copy_from(pairing.set(PLAFA::ID_OPERACE, operation_for(pairing[PLAFA::ID_OPERACE]))));
        return pairing;
    };
    source(PLAFA::table).scan([&](const Row& their_row) {
        const Row theirs = renamed(their_row);
        const QString kind = theirs[PLAFA::ZPLATBA].left(1);
        const QString side = theirs[PLAFA::ZSMEFA];
        const bool of_invoice = side == "O" || side == "D";
        const QString invoice_id = theirs[PLAFA::ZIDFA];
        // A pairing that is no payment or offset does not depend on taken_; it comes along with a
        // new invoice and is otherwise skipped.
        if (kind != "P" && kind != "B" && kind != "Z") {
            if (of_invoice && is_new_invoice(invoice_id))
                take(theirs);
            return;
        }
        if (!taken_.contains(theirs[PLAFA::ZIDPL]))
            return;
        // A new invoice keeps the balance it came with: lowering it here as well would count the
        // payment twice. A pairing with no invoice is stored but not remembered in
        // taken_pairings_.
        if (!of_invoice || is_new_invoice(invoice_id)) {
            const Row taken = take(theirs);
            if (of_invoice)
                taken_pairings_.push_back(taken);
            return;
        }
        auto invoice = invoices.find(invoice_id);
        if (!invoice) {
            messages_ << payment_named(theirs);
            return;
        }
        Row& paid = *invoice;
        const Row pairing = within_open(their_row, theirs, paid);
        // Nothing was left to pay, so the pairing is dropped. The operation is recorded under the
        // package's own id, from the row before renaming.
        if (pairing[PLAFA::ZCASFA].is_zero() && pairing[PLAFA::ZCASFAM].is_zero() && !theirs[PLAFA::ZCASFA].is_zero()) {
            left_out_pairings_.push_back(their_row[PLAFA::ID_OPERACE]);
            return;
        }
        taken_pairings_.push_back(take(pairing));
        // With 1000 open and 400 paired, ZBYFA becomes 600 and ZRUFA stays false; a further 600
        // makes it 0 and sets ZRUFA. An invoice in a foreign currency is settled once both its
        // crowns and its currency balance are zero, while a domestic one mirrors ZBYFA in ZBYFAM.
        paid.set(FAKTURY::ZBYFA, paid[FAKTURY::ZBYFA] - pairing[PLAFA::ZCASFA]);
        if (paid[FAKTURY::CIZMFA])
            paid.set(FAKTURY::ZBYFAM, paid[FAKTURY::ZBYFAM] - pairing[PLAFA::ZCASFAM])
                .set(FAKTURY::ZRUFA, paid[FAKTURY::ZBYFA] == 0 && paid[FAKTURY::ZBYFAM] == 0);
        else
            paid.set(FAKTURY::ZBYFAM, paid[FAKTURY::ZBYFA]).set(FAKTURY::ZRUFA, paid[FAKTURY::ZBYFA] == 0);
        mark_last_payment(paid, pairing);
        local(FAKTURY::table).update(paid);
        lowered_.insert(invoice_id);
    });
}

// Returns the pairing unchanged if it fits into the open balance, or reduced to it. It has to be
// called before the invoice is lowered, because both the limit and the message are read from the
// invoice as it stands. The invoice itself is not altered here.
Row Merge::within_open(const Row& their_row, Row pairing, const Row& invoice) {
    using namespace PLAFA;
    const bool foreign = invoice[FAKTURY::CIZMFA];
    // A foreign invoice is measured in its currency, where the open amount is exact, and its
    // crowns follow in proportion.
    const Decimal whole = pairing[foreign ? ZCASFAM : ZCASFA];
    const Decimal open = invoice[foreign ? FAKTURY::ZBYFAM : FAKTURY::ZBYFA];
    // Credit notes are compared within their own sign: -500 against an open -800 fits. With
    // opposite signs, or with nothing open, no part can be paired.
    const bool same_sign = (open < 0) == (whole < 0) && !open.is_zero();
    if (whole.is_zero() || (same_sign && open.abs() >= whole.abs()))
        return pairing;
    // With 300 open and a pairing of 1000, part is 300 and a ledger amount of 250 becomes 75. With
    // part zero all the amounts come out as zero. The division cannot be by zero, as a zero whole
    // has already returned.
    const Decimal part = same_sign ? open : Decimal();
    const auto scaled = [&](const Decimal& amount) { return mul_div(amount, part, whole, 2); };

    // Their lines of this pairing, each for its part; a rounding left over goes to a line of neither the invoice
    // nor the payment, as a difference would, or else to the payment's.
    const QString payer = pairing[ZIDPL];
    const auto cash = pairing[ZPLATBA] == "P" ? cash_documents_->find(payer) : std::nullopt;
    const auto item = pairing[ZPLATBA] == "B" ? bank_items_->find(payer) : std::nullopt;
    const std::optional<int> payment_account = cash   ? std::optional(int((*cash)[POKLADNA::ANUPO]))
                                               : item ? std::optional(int((*item)[PLATBY::ANUPL]))
                                                      : std::nullopt;
    std::vector<Row> lines;
    // The search uses the package's own operation id because the source rows are not renamed. One
    // operation may settle several invoices, so the lines are narrowed to those of this one.
    for (const Row& line : source(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, their_row[ID_OPERACE]))
        if (renamed(line)[HLAKNIF::SID] == pairing[ZIDFA])
            lines.push_back(line);
    Decimal on_payment_before;
    Decimal residual;
    for (Row& line : lines) {
        if (payment_account && line[HLAKNIF::UCET] == *payment_account)
            on_payment_before += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        line.set(HLAKNIF::MD, scaled(line[HLAKNIF::MD])).set(HLAKNIF::DAL, scaled(line[HLAKNIF::DAL]));
        residual += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
    }
    // Each line is rounded by itself, so debits of 100.01 may meet credits of 100.00. The residual
    // 0.01 is then taken off the debit of the absorbing line, or added to the credit if it has no
    // debit, and the lines balance again.
    if (!residual.is_zero() && !lines.empty()) {
        const auto on = [&](const Row& line, int account) { return line[HLAKNIF::UCET] == account; };
        auto absorbing = std::ranges::find_if(lines, [&](const Row& line) {
            return !on(line, invoice[FAKTURY::ANUFA]) && !(payment_account && on(line, *payment_account));
        });
        if (absorbing == lines.end())
            absorbing = std::ranges::find_if(
                lines, [&](const Row& line) { return payment_account && on(line, *payment_account); });
        if (absorbing == lines.end())
            absorbing = lines.begin();
        if (!(*absorbing)[HLAKNIF::MD].is_zero())
            absorbing->set(HLAKNIF::MD, (*absorbing)[HLAKNIF::MD] - residual);
        else
            absorbing->set(HLAKNIF::DAL, (*absorbing)[HLAKNIF::DAL] + residual);
    }
    Decimal on_payment_after;
    for (const Row& line : lines) {
        if (payment_account && line[HLAKNIF::UCET] == *payment_account)
            on_payment_after += line[HLAKNIF::MD] - line[HLAKNIF::DAL];
        // The scaled lines are kept by their row number in the package's table; nothing is written
        // to the ledger here.
        scaled_lines_[line.number()] = line;
    }

    // Both pairs of amounts are copied before the pairing is overwritten, as the differences below
    // are taken from them.
    const Amounts before{pairing[ZCASPL], pairing[ZCASPLM]};
    const Amounts invoice_before{pairing[ZCASFA], pairing[ZCASFAM]};
    pairing.set(ZCASFA, foreign ? scaled(pairing[ZCASFA]) : part)
        .set(ZCASFAM, foreign ? part : scaled(pairing[ZCASFAM]));
    // The payment's crowns follow its account in the scaled lines, including any rounding that it
    // absorbed. With 1000 before and a debit that went from 1000 to 300.01, the result is 300.01.
    // An offset has no payment account and is scaled directly.
    const Decimal crowns =
        payment_account ? before.crowns + on_payment_after - on_payment_before : scaled(before.crowns);
    const bool foreign_payment = cash ? (*cash)[POKLADNA::CIZMPO] : item ? (*item)[PLATBY::CIZMPL] : false;
    pairing.set(ZCASPL, crowns).set(ZCASPLM, foreign_payment ? scaled(before.currency) : crowns);
    const Amounts after{pairing[ZCASPL], pairing[ZCASPLM]};
    // Cutting 1000 to 300 passes a change of -700, the part that is no longer paired with this
    // invoice. An offset is neither cash nor bank and has no row to correct.
    if (cash) {
        Row document = *cash;
        cash_remainder.reduce(document, after - before);
        local(POKLADNA::table).update(document);
    } else if (item) {
        Row movement = *item;
        bank_remainder.reduce(movement, after - before);
        local(PLATBY::table).update(movement);
    }

    const Amounts rest = invoice_before - Amounts{pairing[ZCASFA], pairing[ZCASFAM]};
    const QString named = payment_described(payer);
    messages_ << (part.is_zero()
                      ? "Faktura " + vorn::invoice_named(invoice) + " už nemá nic k úhradě: " + named +
                            " s ní spárován nebyl a zbývá na něm zaúčtovat " + invoice_money(invoice, rest) + "."
                      : "Faktura " + vorn::invoice_named(invoice) + " měla k úhradě už jen " +
                            invoice_money(invoice, invoice_remainder.of(invoice)) + ": " + named +
                            " s ní byl spárován na tuto částku a zbývá na něm zaúčtovat " +
                            invoice_money(invoice, rest) + ".") +
                     posting_in_closed_period(payer, invoice);
    return pairing;
}

// Adds the partner or purpose and the date to the document's name, so that the user can find it.
// An id in none of the three indexes gets what document_named() returns.
QString Merge::payment_described(const QString& id) const {
    const auto described = [&](const QString& text, const Date& date) {
        return document_named(id) + " (" + (text.trimmed().isEmpty() ? QString() : text.trimmed() + ", ") +
               date.to_text() + ")";
    };
    if (const auto document = cash_documents_->find(id))
        return described((*document)[POKLADNA::NAZPO], (*document)[POKLADNA::DATPO]);
    if (const auto item = bank_items_->find(id))
        return described((*item)[PLATBY::ADRPL], (*item)[PLATBY::DATPL]);
    if (const auto offset = offsets_->find(id))
        return described((*offset)[ZAPOCTY::ZFNA1], (*offset)[ZAPOCTY::ZDATUM]);
    return document_named(id);
}

// Returns a further paragraph for the message when the rest of the payment belongs to a period
// closed here, and an empty text otherwise. The closing limit is taken from the journal in which
// the document posts.
QString Merge::posting_in_closed_period(const QString& id, const Row& invoice) const {
    const Row dod = kh_.dod();
    int period = 0;
    int closed = 0;
    QString journal;
    if (const auto document = cash_documents_->find(id)) {
        period = (*document)[POKLADNA::OBDPO];
        closed = dod[DOD::DOBDZP];
        journal = "Pokladny";
    } else if (const auto item = bank_items_->find(id)) {
        period = (*item)[PLATBY::OBDPL];
        closed = dod[DOD::DOBDZB];
        journal = "Bankovní účty";
    } else if (const auto offset = offsets_->find(id)) {
        // An offset posts in the book of the invoice that it settles.
        period = period_of((*offset)[ZAPOCTY::ZUCTD]);
        const bool received = invoice[FAKTURY::SMEFA] == "D";
        closed = dod[received ? DOD::DOBDZD : DOD::DOBDZO];
        journal = received ? "Dodavatelské faktury" : "Odběratelské faktury";
    }
    // An id that was not found leaves the period at 0 and adds nothing. With a closing limit of
    // 202402, period 202403 is open and adds nothing, while 202402 itself is closed and brings the
    // advice.
    if (period == 0 || period > closed)
        return {};
    const QString when = format(period, "9999/99");
    return "\nDoklad patří do období " + when +
           ", které je zde uzavřeno, a jeho zaúčtování je uzamčeno. Zbytek na něm zaúčtujete, až v DPH - Účetní "
           "deník - Odemčení / uzamčení položek odemknete deník " +
           journal + " od období " + when + "; po zaúčtování jej zase uzamkněte.";
}

}

// The statements whose readers match the firm's accounts themselves: the MultiCash files and the Citibank CSV.

#include "bank/statement_parsing.h"

namespace vorn::bank::parsing {
namespace {

/// The lines of a file one at a time, with one line handed back to be read again.
class LineSource {
public:
    LineSource(Context& context, const Lines& lines) : context_(context), lines_(lines) {}

    std::optional<QByteArray> next() {
        if (next_ >= lines_.size())
            return {};
        context_.line = int(next_) + 1;
        return trimmed(lines_[next_++]);
    }
    // Valid only after a next() that returned a line, and once for each such call. context.line is
    // left as it is, and the following next() sets it to the same number again.
    void hand_back() { --next_; }

private:
    Context& context_;
    const Lines& lines_;
    qsizetype next_ = 0;
};

// Takes what stands between the first "999" and the next "?": from "999PLATBA?30" it gives
// "PLATBA". Without a "?" the rest of the block is taken, without "999" nothing.
QByteArray description_after_999(const QByteArray& block) {
    const qsizetype start = block.indexOf("999");
    if (start < 0)
        return {};
    const QByteArray rest = block.mid(start + 3);
    const qsizetype stop = rest.indexOf('?');
    return stop < 0 ? rest : rest.left(stop);
}

}

namespace {

/// What a MultiCash file has told so far of the statement being read.
struct MultiCashStatement {
    // Empty until a :25: record matches an account of the firm. While it is empty, balances and
    // movements are passed over.
    std::optional<OwnAccount> account;
    int number = 0;
    QString currency = "CZK";
    bool foreign = false;
    Decimal rate = 1;
    Decimal opening;
    Decimal closing;
    Date last_value_date;
};

/// Takes a line of the statement's own records; false for any other line.
bool read_statement_record(const QByteArray& line, const MultiCashLayout& layout, const ReaderQuestions& ask,
                           MultiCashStatement& statement) {
    if (line.startsWith(":25:")) {
        // Each :25: replaces the account, even by none, so the movements of an unmatched account
        // are not booked to the one before it.
        const qint64 number = whole(at(line, 10, 19));
        statement.account = ask.own_account ? ask.own_account(0, number) : std::nullopt;
    } else if (line.startsWith(layout.statement_tag) ||
               (QByteArrayView(layout.statement_tag) == statement_number_tag && line.startsWith(":28:"))) {
        // Some banks write the statement number's record without its C: ":28:00005".
        const int from = line.startsWith(":28:") ? 5 : layout.statement_from;
        // Positions count from 1 and include both ends: in ":28:00005" the places 5 to 9 give the
        // number 5.
        if (statement.account || !layout.number_needs_account)
            statement.number = int(whole(at(line, from, from + 4)));
    } else if (line.startsWith(":60") && statement.account) {
        // In ":60F:C240101CZK" the currency stands at 13 to 15, after the tag, the sign and the
        // six digits of the date.
        statement.currency = text(at(line, 13, 15));
        if (layout.balances)
            statement.opening = tagged_balance(line);
        statement.foreign = statement.currency != "CZK";
        if (statement.foreign) {
            const std::optional<Decimal> listed = ask.listed_rate ? ask.listed_rate(statement.currency) : std::nullopt;
            // Without a listed rate the proposal is the rate last used in this file, which is 1 at
            // the start. The answer to ask.rate replaces the proposal where that question can be
            // asked.
            const Decimal proposal = listed.value_or(statement.rate);
            statement.rate = ask.rate ? ask.rate(statement.currency, statement.last_value_date, proposal) : proposal;
        }
    } else if (layout.balances && line.startsWith(":62") && statement.account) {
        statement.closing = tagged_balance(line);
    } else {
        return false;
    }
    return true;
}

/// ČSOB's information: one line may stand between a movement and it, but never another record; the symbols follow
/// on a line of their own.
void read_csob_information(LineSource& source, ImportItem& item) {
    // Up to three lines are read: an optional line between, the :86: line and the symbols. Each
    // line that turns out to belong to something else is handed back, or the main loop would miss
    // a movement that follows at once.
    std::optional<QByteArray> information = source.next();
    if (information && !information->startsWith(":86:")) {
        if (information->startsWith(":")) {
            source.hand_back();
            return;
        }
        information = source.next();
    }
    if (!information)
        return;
    if (!information->startsWith(":86:")) {
        source.hand_back();
        return;
    }
    const QByteArray block = information->mid(4);
    item.uctpl = text(xucet(xsubst(block, "?20")));
    item.adrpl = text(xsubst(block, "?00"));
    if (const auto symbols = source.next()) {
        if (!symbols->startsWith("?")) {
            source.hand_back();
            return;
        }
        item.cispl = whole(xsubst(*symbols, "?21VS:"));
        item.spepl = whole(xsubst(*symbols, "?22SS:"));
        // The remainder keeps the last four digits, so 10308 is stored as 308.
        item.konpl = int(whole(xsubst(*symbols, "?23KS:")) % 10000);
    }
}

/// The structured information: a `:86:` line and its continuations, up to the next record.
void read_structured_information(LineSource& source, ImportItem& item, const MultiCashLayout& layout,
                                 const ReaderQuestions& ask) {
    QByteArray block;
    if (const auto next = source.next()) {
        if (next->startsWith(":86:")) {
            block = *next;
            // Continuations are joined with nothing between them, so a field broken across lines
            // is whole again: "?20PLA" and "TBA" make "?20PLATBA". The line that starts the next
            // record is handed back for the main loop. If no :86: follows, the block stays empty.
            while (const auto more = source.next()) {
                if (more->startsWith(":")) {
                    source.hand_back();
                    break;
                }
                block += *more;
            }
        } else {
            source.hand_back();
        }
    }
    const QByteArray bank = xsubst(block, "?30");
    const QByteArray number_text = xsubst(block, "?31");
    // The bank code goes behind the number: 1234567890 in ?31 and 0300 in ?30 give
    // "1234567890/0300" to xucet. Without a code the number goes alone, without a slash.
    item.uctpl = text(xucet(bank.isEmpty() ? number_text : number_text + "/" + bank));
    // The description is taken from ?32, then for the UniCredit layout from behind "999", and last
    // from ?20. The first that is not empty wins.
    QByteArray description = xsubst(block, "?32");
    if (description.isEmpty() && layout.unicredit_description)
        description = description_after_999(block);
    if (description.isEmpty())
        description = xsubst(block, "?20");
    // Done after the choice, so that the text is converted whichever of the places it came from.
    if (layout.unicredit_description)
        description = utf8_1250_by_table(description, ask.table_character);
    item.adrpl = text(description);
    item.cispl = whole(xsubst(block, "?22VS"));
    item.spepl = whole(xsubst(block, "?23SS"));
    item.konpl = int(whole(xsubst(block, "?21KS")) % 10000);
}

/// The item of a `:61:` line, without its information; none for an amount of 0.
std::optional<ImportItem> movement_item(const QByteArray& line, MultiCashStatement& statement) {
    // The caller must have made sure that statement.account is set, as it is read below without a
    // check. The value date is noted before the test for 0, so a movement of 0 still moves
    // last_value_date on.
    const std::optional<TaggedMovement> movement = tagged_movement(line);
    if (!movement)
        return {};
    statement.last_value_date = movement->value_date;
    if (movement->amount.is_zero())
        return {};
    ImportItem item;
    item.cvupl = statement.number;
    item.caspl = movement->amount;
    item.datpl = movement->value_date;
    item.anupl = statement.account->account;
    item.strpl = statement.account->centre;
    item.banpl = statement.account->code;
    // For a statement in crowns these three fields keep the defaults of ImportItem.
    if (statement.foreign) {
        item.cizmpl = true;
        item.menapl = statement.currency;
        item.kurspl = statement.rate;
    }
    return item;
}

}

void read_multicash(Context& context, const Input& input, const FormatRow& format) {
    const Lines lines = tagged_records(input, context);
    const MultiCashLayout& layout = format.multicash;
    const ReaderQuestions& ask = context.ask;
    MultiCashStatement statement;
    LineSource source(context, lines);
    while (const auto read = source.next()) {
        if (ask.cancelled && ask.cancelled())
            break;
        const QByteArray& line = *read;
        // The order of the tests matters: read_statement_record must see each line first, because
        // it also updates the statement. Only a :61: line under a matched account gets past this
        // point.
        if (read_statement_record(line, layout, ask, statement) || !line.startsWith(":61:") || !statement.account)
            continue;
        std::optional<ImportItem> item = movement_item(line, statement);
        if (!item)
            continue;
        const int movement_line = context.line;
        if (layout.csob_information)
            read_csob_information(source, *item);
        else
            read_structured_information(source, *item, layout, ask);
        // A number too wide for its field is told on the movement's own line.
        const int reached = context.line;
        context.line = movement_line;
        context.add(std::move(*item));
        context.line = reached;
    }
    if (layout.balances) {
        ImportHeader header;
        // The date and the account code come from the first item taken. Without items the header
        // is still added, with the balances alone.
        if (!context.out.items.empty()) {
            header.datuc = context.out.items.front().datpl;
            header.druuc = context.out.items.front().banpl;
        }
        header.szustuc = statement.opening;
        header.nzustuc = statement.closing;
        context.out.headers.push_back(header);
    }
}

namespace {

/// The number of fields of a line at commas outside double quotes; -1 where a quote is left open.
qsizetype citibank_field_count(const QByteArray& line) {
    // One more than the commas found: 2,"a,b",c has two commas outside quotes and so three fields.
    qsizetype fields = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            ++fields;
    }
    return quoted ? -1 : fields;
}

/// The last field of a line as it stands, its quotes kept.
QByteArray last_citibank_field(const QByteArray& line) {
    // The start moves behind each comma outside quotes, so a line that ends with such a comma
    // gives an empty field.
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            start = i + 1;
    }
    return line.mid(start);
}

/// Fields at commas, but a comma inside double quotes belongs to its field.
Lines citibank_fields(const QByteArray& line, int count) {
    Lines fields;
    QByteArray current;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        // Quotes are copied into the field and taken off afterwards, so 2,"a,b",c becomes 2 and
        // a,b and c. Only one outer pair is removed, and a field holding a single quote mark is
        // left alone thanks to the test of the size.
        if (c == ',' && !quoted) {
            fields.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    fields.append(current);
    for (QByteArray& field : fields) {
        field = trimmed(field);
        if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
            field = field.mid(1, field.size() - 2);
    }
    if (fields.size() > count)
        fields.resize(count);
    return fields;
}

}

// A line starting with 1 opens an account and the lines starting with 2 that follow are its
// movements; other lines are counted and skipped. `account` therefore carries over from one line
// to the next.
void read_citibank(Context& context, const Input& input, const FormatRow&) {
    const Lines& lines = input.lines;
    const ReaderQuestions& ask = context.ask;
    std::optional<OwnAccount> account;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        ++context.line;
        if (ask.cancelled && ask.cancelled())
            return;
        const bool account_record = line.startsWith('1');
        const bool movement_record = line.startsWith('2');
        if (input.open_at(i) && (account_record || movement_record)) {
            // The last line, open at its end, must hold every field that its record has.
            const qsizetype needed = account_record ? 10 : 15;
            const qsizetype count = citibank_field_count(line);
            // An open quote gives -1, which is reported as 0 fields.
            if (count < needed)
                refuse_cut_line(std::max<qsizetype>(count, 0), needed);
            // A movement's text ends it: only its closing quote, or a field behind it, tells that it is whole.
            const QByteArray text_field = account_record ? QByteArray() : trimmed(last_citibank_field(line));
            // With more fields than needed, the comma behind the text has already closed it, so
            // the quotes are checked only when the text is the last field.
            if (!account_record && count == needed &&
                !(text_field.size() >= 2 && text_field.startsWith('"') && text_field.endsWith('"')))
                throw Error("Poslední řádek souboru nekončí celým textem pohybu, soubor je neúplný.");
        }
        if (account_record) {
            const Lines fields = citibank_fields(line, 15);
            account = ask.own_account ? ask.own_account(0, whole(field(fields, 2))) : std::nullopt;
            ImportHeader header;
            const Decimal opening = parsing::amount(field(fields, 7), "Počáteční zůstatek");
            const Decimal closing = parsing::amount(field(fields, 9), "Konečný zůstatek");
            // The sign stands in a field of its own behind the amount: 100 followed by "-" becomes
            // -100.
            header.szustuc = field(fields, 8) == "-" ? -opening : opening;
            header.nzustuc = field(fields, 10) == "-" ? -closing : closing;
            if (!account) {
                // An account of another firm: its movements are not taken, yet they must make its balances too.
                context.figures.open(context.line,
                                     {.line = context.line, .opening = header.szustuc, .closing = header.nzustuc});
                continue;
            }
            header.druuc = account->code;
            header.nazuc = account->name;
            header.uctuc = account->account;
            context.add(header);
        } else if (movement_record) {
            const Lines fields = citibank_fields(line, 45);
            const Decimal amount = parsing::amount(field(fields, 7), "Částka");
            // A "1" in field 8 marks money going out, so 250 becomes -250; any other mark leaves
            // the amount positive.
            const Decimal signed_amount = field(fields, 8) == "1" ? -amount : amount;
            const Date date = stated_date(ddmmrr, field(fields, 6), "Datum pohybu");
            if (!account) {
                context.figures.movement(signed_amount);
                continue;
            }
            ImportItem item;
            item.datpl = date;
            // The statement number is made from the day in the year, so movements of 1 February
            // get 32.
            item.cvupl = day_of_year(item.datpl);
            item.caspl = signed_amount;
            const QByteArray number_text = field(fields, 10);
            if (whole(number_text) != 0) {
                const qint64 prefix = whole(field(fields, 9));
                // The last three digits are split off and the rest loses its leading zeros: prefix
                // 19, number 0000123457 and bank 0800 give "19-123-457/0800". With the prefix 0 it
                // is "123-457/0800". A number of 0 leaves uctpl unset.
                const QByteArray front = number_text.left(std::max<qsizetype>(0, number_text.size() - 3));
                item.uctpl = (prefix != 0 ? QString::number(prefix) + "-" : QString()) + QString::number(whole(front)) +
                             "-" + text(number_text.right(3)) + "/" + text(field(fields, 11));
            }
            item.konpl = int(whole(field(fields, 12)) % 10000);
            item.cispl = whole(field(fields, 13));
            item.spepl = whole(field(fields, 14));
            item.adrpl = text(field(fields, 15));
            item.anupl = account->account;
            item.strpl = account->centre;
            item.banpl = account->code;
            context.add(std::move(item));
        }
    }
}

}

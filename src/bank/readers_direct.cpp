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
    void hand_back() { --next_; }

private:
    Context& context_;
    const Lines& lines_;
    qsizetype next_ = 0;
};

/// The amount of a `:61:` line of MultiCash; 0 when its mark or amount is not where it belongs.
Decimal movement_amount(const QByteArray& body) {
    qsizetype position = std::min<qsizetype>(6, body.size());
    while (position < body.size() && body[position] >= '0' && body[position] <= '9')
        ++position;
    const QByteArray rest = body.mid(position);
    int sign = 0;
    qsizetype length = 0;
    if (rest.startsWith("RD"))
        sign = 1, length = 2;
    else if (rest.startsWith("RC"))
        sign = -1, length = 2;
    else if (rest.startsWith('C'))
        sign = 1, length = 1;
    else if (rest.startsWith('D'))
        sign = -1, length = 1;
    if (sign == 0 || length >= rest.size() || rest[length] < '0' || rest[length] > '9')
        return {};
    const Decimal amount = number(rest.mid(length));
    return sign < 0 ? -amount : amount;
}

Decimal signed_balance(const QByteArray& line) {
    const Decimal balance = number(at(line, 16, 35));
    return at(line, 6, 6) == "D" ? -balance : balance;
}

QByteArray description_after_999(const QByteArray& block) {
    const qsizetype start = block.indexOf("999");
    if (start < 0)
        return {};
    const QByteArray rest = block.mid(start + 3);
    const qsizetype stop = rest.indexOf('?');
    return stop < 0 ? rest : rest.left(stop);
}

}

void read_multicash(Context& context, const Lines& lines, int format) {
    const ReaderQuestions& ask = context.ask;
    std::optional<OwnAccount> account;
    int statement_number = 0;
    QString currency = "CZK";
    bool foreign = false;
    Decimal rate = 1;
    Decimal opening;
    Decimal closing;
    Date last_value_date;
    const auto table = ask.table_character;
    LineSource source(context, lines);
    while (const auto read = source.next()) {
        if (ask.cancelled && ask.cancelled())
            break;
        const QByteArray& line = *read;
        if (line.startsWith(":25:")) {
            const qsizetype number_of_account = whole(at(line, 10, 19));
            account = ask.own_account ? ask.own_account(0, number_of_account) : std::nullopt;
        } else if (format != 14 && line.startsWith(":28C:")) {
            if (format == 17 || account)
                statement_number = int(whole(at(line, 6, 10)));
        } else if (format == 14 && line.startsWith(":21:")) {
            statement_number = int(whole(at(line, 5, 9)));
        } else if (line.startsWith(":60") && account) {
            currency = text(at(line, 13, 15));
            if (format == 17)
                opening = signed_balance(line);
            foreign = currency != "CZK";
            if (foreign) {
                const std::optional<Decimal> listed = ask.listed_rate ? ask.listed_rate(currency) : std::nullopt;
                const Decimal proposal = listed.value_or(rate);
                rate = ask.rate ? ask.rate(currency, last_value_date, proposal) : proposal;
            }
        } else if (format == 17 && line.startsWith(":62") && account) {
            closing = signed_balance(line);
        } else if (line.startsWith(":61:") && account) {
            const QByteArray body = line.mid(4);
            const Date value_date = make_date(at(body, 5, 6), at(body, 3, 4), "20" + at(body, 1, 2));
            last_value_date = value_date;
            const Decimal amount = movement_amount(body);
            if (amount.is_zero())
                continue;
            ImportItem item;
            item.cvupl = statement_number;
            item.caspl = amount;
            item.datpl = value_date;
            item.anupl = account->account;
            item.strpl = account->centre;
            item.banpl = account->code;
            if (foreign) {
                item.cizmpl = true;
                item.menapl = currency;
                item.kurspl = rate;
            }
            const int movement_line = context.line;
            if (format == 6) {
                // One line may stand between a movement and its information, but never another record.
                std::optional<QByteArray> information = source.next();
                if (information && !information->startsWith(":86:")) {
                    if (information->startsWith(":")) {
                        source.hand_back();
                        information.reset();
                    } else {
                        information = source.next();
                    }
                }
                if (information && information->startsWith(":86:")) {
                    const QByteArray block = information->mid(4);
                    item.uctpl = text(xucet(xsubst(block, "?20")));
                    item.adrpl = text(xsubst(block, "?00"));
                    if (const auto symbols = source.next()) {
                        if (symbols->startsWith("?")) {
                            item.cispl = whole(xsubst(*symbols, "?21VS:"));
                            item.spepl = whole(xsubst(*symbols, "?22SS:"));
                            item.konpl = int(whole(xsubst(*symbols, "?23KS:")) % 10000);
                        } else {
                            source.hand_back();
                        }
                    }
                } else if (information) {
                    source.hand_back();
                }
            } else {
                QByteArray block;
                if (const auto next = source.next()) {
                    if (next->startsWith(":86:")) {
                        block = *next;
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
                item.uctpl = text(xucet(bank.isEmpty() ? number_text : number_text + "/" + bank));
                QByteArray description = xsubst(block, "?32");
                if (description.isEmpty() && format == 17)
                    description = description_after_999(block);
                if (description.isEmpty())
                    description = xsubst(block, "?20");
                if (format == 17)
                    description = utf8_1250_by_table(description, table);
                item.adrpl = text(description);
                item.cispl = whole(xsubst(block, "?22VS"));
                item.spepl = whole(xsubst(block, "?23SS"));
                item.konpl = int(whole(xsubst(block, "?21KS")) % 10000);
            }
            const int reached = context.line;
            context.line = movement_line;
            context.add(std::move(item));
            context.line = reached;
        }
    }
    if (format == 17) {
        ImportHeader header;
        if (!context.out.items.empty()) {
            header.datuc = context.out.items.front().datpl;
            header.druuc = context.out.items.front().banpl;
        }
        header.szustuc = opening;
        header.nzustuc = closing;
        context.out.headers.push_back(header);
    }
}

namespace {

/// Fields at commas, but a comma inside double quotes belongs to its field.
Lines citibank_fields(const QByteArray& line, int count) {
    Lines fields;
    QByteArray current;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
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

Decimal pointed(const QByteArray& text) {
    QByteArray copy = text;
    return number(copy.replace('.', ','));
}

}

void read_citibank(Context& context, const Lines& lines) {
    const ReaderQuestions& ask = context.ask;
    std::optional<OwnAccount> account;
    for (const QByteArray& line : lines) {
        ++context.line;
        if (ask.cancelled && ask.cancelled())
            break;
        if (line.startsWith('1')) {
            const Lines fields = citibank_fields(line, 15);
            account = ask.own_account ? ask.own_account(0, whole(field(fields, 2))) : std::nullopt;
            if (!account)
                continue;
            ImportHeader header;
            header.druuc = account->code;
            header.nazuc = account->name;
            header.uctuc = account->account;
            header.szustuc = field(fields, 8) == "-" ? -pointed(field(fields, 7)) : pointed(field(fields, 7));
            header.nzustuc = field(fields, 10) == "-" ? -pointed(field(fields, 9)) : pointed(field(fields, 9));
            context.out.headers.push_back(header);
        } else if (line.startsWith('2') && account) {
            const Lines fields = citibank_fields(line, 45);
            ImportItem item;
            item.datpl = ddmmrr(field(fields, 6));
            item.cvupl = day_of_year(item.datpl);
            const Decimal amount = pointed(field(fields, 7));
            item.caspl = field(fields, 8) == "1" ? -amount : amount;
            const QByteArray number_text = field(fields, 10);
            if (whole(number_text) != 0) {
                const qint64 prefix = whole(field(fields, 9));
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

// A bank statement file: the first byte chooses one of the formats, and the rest of the input is the file. The reader
// must read it or refuse it with an error that names the file, and whatever it reads must fit the import list.

#include "bank/statement_reader.h"

namespace {

using namespace vorn;
using namespace vorn::bank;

void require(bool holds) {
    if (!holds)
        std::abort();
}

void check(const StatementRow& row) {
    require(row.kl_nazev.size() <= 30 && row.text1.size() <= 30 && row.text2.size() <= 30);
    require(row.kl_ucet.size() <= 23 && row.ps_ucet.size() <= 23 && row.mena.size() <= 3);
    require(row.castka.abs() < Decimal(100'000'000'000LL) && row.vs < 10'000'000'000LL && row.ks < 10'000);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int format = first_format + data[0] % (last_format - first_format + 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    ReaderQuestions ask;
    ask.partner_name = [](const QString&) { return QString(); };
    ask.inform = [](const QString&) {};
    ask.note = [](const QString&) {};
    ask.own_account = [](qint64 prefix, qint64 number) {
        return std::optional(OwnAccount{QString::number(prefix) + "-" + QString::number(number), {}, 22100, 1});
    };
    ask.listed_rate = [](const QString& currency) {
        return currency == "EUR" ? std::optional(Decimal(25)) : std::nullopt;
    };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    try {
        const ReadStatement read = read_statement(format, bytes, "VYPIS.STA", ask);
        // A file read is never one in which nothing was found.
        require(!read.rows.empty() || !read.items.empty() || !read.headers.empty());
        // The formats whose movements follow their statement's header begin with one.
        const bool headed = format == 1 || format == 2 || format == 7 || format == 11 || format == 19;
        require(!headed || read.rows.front().hlavicka);
        // An MT940 movement is never kept without its day.
        const bool tagged = format == 6 || format == 14 || format == 16 || format == 17;
        for (const StatementRow& row : read.rows) {
            check(row);
            require(!tagged || row.hlavicka || !row.d_vypisu.is_empty());
        }
        for (const ImportItem& item : read.items) {
            require(item.adrpl.size() <= 20 && item.uctpl.size() <= 23 &&
                    item.caspl.abs() < Decimal(1'000'000'000'000LL));
            require(!tagged || !item.datpl.is_empty());
        }
    } catch (const StatementError& error) {
        require(error.message().startsWith("Soubor VYPIS.STA: "));
    }
    return 0;
}

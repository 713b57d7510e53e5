/*
 * Turns the first sheet of a workbook into cash documents in two stages. The preview stage
 * converts cells to trimmed texts, reads numbers and dates back out of those texts, and works out
 * document numbers and running balances for the chosen desk. The saving stage checks the previewed
 * rows against the desk's period and stores them all inside one transaction. The preview rows are
 * the only data passed between the stages, so a preview has to be made before saving.
 */
#include "cash/sheet_import.h"

#include "cash/desk_import.h"

#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/xbase/transaction.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"

#include <QDate>

#include <unordered_map>

namespace vorn {
namespace {

using namespace IPOKL1;

// The columns of the sheet, counted from 0.
enum Column { row_number, date_column, first_text, receipt_column, expense_column, second_text, reference_column };

/// The texts of cells trimmed and cut as the import keeps them. Cells that show one shared text share its characters,
/// so each such text is trimmed once however many cells show it, and no more of a text is copied than is kept.
class KeptTexts {
public:
    // The key is the address of the characters, not their content. The cells must therefore
    // outlive this object, since the address of a freed text could return with other characters.
    QString of(const QString& text) {
        const auto found = kept_.find(text.constData());
        if (found != kept_.end())
            return found->second;
        // Trimming comes before cutting, so leading blanks do not use up the limit: three blanks
        // and 25 letters keep the first 20 letters.
        return kept_.emplace(text.constData(), QStringView(text).trimmed().left(SheetImport::longest_cell).toString())
            .first->second;
    }

private:
    std::unordered_map<const QChar*, QString> kept_;
};

/// What counts as no value in the first cell: nothing, blanks, a zero, a false or an empty date.
bool is_empty_cell(const Value& cell, KeptTexts& texts) {
    // A text "0" counts as a value; only a numeric zero counts as empty.
    if (cell.is_text())
        return texts.of(cell.to_text()).isEmpty();
    if (cell.is_number())
        return cell.to_decimal().is_zero();
    if (cell.is_logical())
        return !cell.to_bool();
    return cell.is_blank();
}

QString cell_text(const Value& cell, int row, int column, KeptTexts& texts) {
    if (cell.is_number()) {
        // A heading row may carry numbers, but the amounts keep their hellers there too.
        const bool whole = column == row_number || (row == 0 && column != receipt_column && column != expense_column);
        // The decimal comma is what leading_number() expects when it reads the text back. In the
        // first column 12.4 is written as a whole number, while an amount keeps up to four places.
        return cell.to_decimal().rounded(whole ? 0 : 4).to_string().replace(u'.', u',');
    }
    if (cell.is_text())
        return texts.of(cell.to_text());
    // fill_preview() passes this text to day_of(), so the format written here must be one that
    // day_of() can read.
    if (cell.is_date())
        return cell.to_date().to_text();
    if (cell.is_date_time())
        return cell.to_date_time().date().to_text();
    return {};
}

/// The number that a text begins with: a sign, digits and a decimal comma, up to the first character that cannot go on
/// with it.
Decimal leading_number(const QString& text) {
    // "1250,50 Kč" gives 1250.50. Reading stops at a second comma, a dot or a space, so "12.5"
    // gives 12.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    bool comma = false;
    while (end < trimmed.size() && (trimmed[end].isDigit() || (trimmed[end] == u',' && !comma))) {
        comma = comma || trimmed[end] == u',';
        ++end;
    }
    QString digits = trimmed.left(end).replace(u',', u'.');
    // A comma with nothing after it, as in "12,", would leave a trailing dot, which is dropped
    // before parsing.
    if (digits.endsWith(u'.'))
        digits.chop(1);
    // A text that does not parse counts as zero, which is how fill_preview() recognises headings.
    const auto parsed = Decimal::parse(digits.toStdString());
    return parsed.value_or(Decimal());
}

// Accepts both 05.03.2024 and 5.3.2024. Anything else gives an empty date, which ulozit() later
// finds to be outside the desk's period.
Date day_of(const QString& text) {
    for (const char* pattern : {"dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), pattern);
        if (date.isValid())
            return Date::from_qdate(date);
    }
    return {};
}

// March 2024 becomes 202403, the form in which periods are compared; an empty date becomes 0.
int period_of(const Date& day) {
    return day.is_empty() ? 0 : day.year() * 100 + day.month();
}

}

SheetImport::SheetImport(Kh& kh) : kh_(kh), obdobi_(kh.dod()[DOD::DOBDP]) {}

std::vector<QStringList> SheetImport::as_texts(const std::vector<std::vector<Value>>& cells) {
    KeptTexts kept;
    std::vector<QStringList> texts;
    for (int row = 0; row < std::min(int(cells.size()), longest_sheet); ++row) {
        const std::vector<Value>& cells_of_row = cells[row];
        // The first row without a value in its first cell ends the sheet, even if filled rows
        // follow it.
        if (cells_of_row.empty() || is_empty_cell(cells_of_row.front(), kept))
            break;
        QStringList line;
        // Short rows are padded with empty texts to the full count of columns, so fill_preview()
        // can index any column it uses without checking.
        for (int column = 0; column < columns_read; ++column)
            line << (column < int(cells_of_row.size()) ? cell_text(cells_of_row[column], row, column, kept) : QString())
                        .left(longest_cell);
        texts.push_back(line);
    }
    return texts;
}

int SheetImport::rows_left(const Sheet& sheet) {
    KeptTexts kept;
    const auto ends = [&](const std::vector<Value>& row) { return row.empty() || is_empty_cell(row.front(), kept); };
    // If the sheet is shorter than the limit, or as_texts() would stop at an empty first cell
    // within it, the limit cut nothing off.
    if (int(sheet.rows.size()) < longest_sheet || std::ranges::any_of(sheet.rows, ends))
        return 0;
    const auto& below = sheet.first_cells_below;
    // Applies the same stopping rule below the limit: five filled first cells, an empty one and
    // two more filled give 5.
    return int(std::ranges::find_if(below, [&](const Value& cell) { return is_empty_cell(cell, kept); }) -
               below.begin());
}

QString SheetImport::left_notice(int left) {
    return "Načteno je jen prvních " + QString::number(longest_sheet) + " řádků listu. Řádky od řádku " +
           QString::number(longest_sheet + 1) +
           " dál nebyly načteny, počet nenačtených řádků: " + QString::number(left) + ".";
}

bool SheetImport::nahled(const QString& desk) {
    const auto chosen = kh_.prompts().choose_file(
        {.title = kh_.tx("Vyberte soubor XLS"), .filter = "XLS,XLSX (*.xls *.xlsx *.XLS *.XLSX)"});
    if (!chosen)
        return false;
    try {
        // Reading finishes before the preview is touched, so a failure here leaves the earlier
        // preview in place.
        const auto sheet = read_first_sheet(*chosen, longest_sheet, columns_read);
        if (!sheet)
            return false;
        fill_preview(desk, sheet->rows);
        if (const int left = rows_left(*sheet); left > 0)
            kh_.inform(left_notice(left));
        return true;
    } catch (const FileError& error) {
        kh_.stop(error.message());
        return false;
    }
}

void SheetImport::fill_preview(const QString& desk, const std::vector<std::vector<Value>>& cells) {
    const std::vector<QStringList> texts = as_texts(cells);
    if (!texts.empty())
        kh_.notice("Řádek: " + QString::number(texts.size()));
    preview.clear();
    const auto stored = kh_.table(POKL::table).find(POKL::DRUPO, desk);
    // A stored counter of zero starts at 1. A desk that is not found is previewed as one series
    // from 1 with a zero balance.
    qint64 next_receipt = stored ? std::max((*stored)[POKL::CISPOP], 1) : 1;
    qint64 next_expense = stored ? std::max((*stored)[POKL::CISPOV], 1) : 1;
    const bool one_series = stored ? bool((*stored)[POKL::CISPO]) : true;
    Decimal balance = stored ? (*stored)[POKL::ZUSTPO] : Decimal();

    for (const QStringList& line : texts) {
        const qint64 number = leading_number(line[row_number]).to_int64();
        const Decimal receipt = leading_number(line[receipt_column]).rounded(2);
        const Decimal expense = leading_number(line[expense_column]).rounded(2);
        // Skipped before any counter moves, so headings use up no document number.
        if (number == 0 && receipt == 0 && expense == 0)
            continue; // a heading
        QString second = line[second_text];
        QString reference = line[reference_column];
        qint64 symbol = 0;
        // A reference that only repeats the second text is dropped, otherwise the description
        // would carry it twice.
        if (reference.compare(second, Qt::CaseInsensitive) == 0) {
            reference.clear();
        } else if (reference.startsWith("DD", Qt::CaseInsensitive) || reference.startsWith("FA", Qt::CaseInsensitive)) {
            // "FA 20240015" gives the symbol 20240015, and the prefix is also removed from the
            // description.
            symbol = leading_number(reference.mid(2, 11)).to_int64();
            reference = reference.mid(2).trimmed();
        } else {
            // Spaces are removed from a copy, so "2024 0015" gives 20240015 while the description
            // keeps its spacing.
            symbol = leading_number(QString(reference).remove(u' ')).to_int64();
        }
        if (!reference.isEmpty())
            second = second.isEmpty() ? reference : second + ", " + reference;
        if (receipt != 0 && expense != 0)
            kh_.inform("Řádek: " + QString::number(number) + " vyplněn příjem i výdej!");

        // A numbered row with no amounts counts as a receipt.
        const bool is_receipt = receipt != 0 || expense == 0;
        // A reference, so the increment reaches the chosen counter. With separate series at 5 and
        // 3, a receipt, an expense and a receipt get 5, 3 and 6; with one series from 5 they get
        // 5, 6 and 7.
        qint64& counter = one_series || is_receipt ? next_receipt : next_expense;
        const qint64 document_number = counter++;
        Row row = preview.blank()
                      .set(OZNPO, desk)
                      .set(CVUPO, document_number)
                      .set(IRADEK, number)
                      .set(RRADEK, int(document_number - number))
                      .set(TYPPO, symbol != 0 ? payment_type::invoice : payment_type::universal)
                      .set(CASPOP, receipt)
                      .set(CASPOV, expense)
                      .set(DATPO, day_of(line[date_column]))
                      .set(NAZPO, line[first_text])
                      .set(NAZ2PO, second)
                      .set(CISPO, symbol)
                      .set(CASPOZ, balance);
        // Changed between the two balance columns: from 1000, a receipt of 200 shows 1000 before
        // and 1200 after, and the next row starts from 1200.
        balance += receipt - expense;
        preview.append(row.set(CASPOK, balance));
    }
}

SheetImport::Saved SheetImport::ulozit(const QString& desk) {
    Table& desks = kh_.table(POKL::table);
    const auto stored_desk = desks.find(POKL::DRUPO, desk);
    if (!stored_desk) {
        kh_.stop("Nenašel pokladnu '" + desk + "'.");
        kh_.prompts().message("Vyberte pokladnu.", {}, Icon::None);
        return Saved::Refused;
    }
    // Fetched again at saving, because the constructor's value is the firm's cash period and not
    // this desk's.
    obdobi_ = aktualni_obdobi::pokladny(kh_, desk, PeriodFor::Entry);
    const std::vector<Row> rows = preview.rows();
    // One row from another period refuses the whole import, before any transaction is begun here.
    if (std::ranges::any_of(rows, [&](const Row& row) { return period_of(row[DATPO]) != obdobi_; })) {
        kh_.stop("Některé pohyby neodpovídají období v pokladně.");
        return Saved::Refused;
    }

    const DeskImport stored = import_into_desk(
        kh_, "SheetImport::ulozit", desk,
        [&](const PostingLocks&, Transaction& transaction, const Row&) { return write(transaction, desk, rows); });
    if (stored != DeskImport::Stored)
        return stored == DeskImport::Abandoned ? Saved::Abandoned : Saved::Refused;
    kh_.inform("Počet nahraných řádků do pokladny: " + QString::number(rows.size()) + ".");
    return Saved::Done;
}

// The preview's document numbers and balances are not passed on; each document is stored through
// zapsat_novy().
Verdict SheetImport::write(Transaction& transaction, const QString& desk, const std::vector<Row>& rows) {
    Pokladna document(kh_);
    for (const Row& row : rows) {
        // A row of both a receipt and an expense is saved as the one movement that they make together.
        const Decimal net = row[CASPOP] - row[CASPOV];
        // The same document object serves every row, so it is emptied first to keep values of the
        // previous row out.
        document.prazdna();
        // A receipt of 500 with an expense of 200 is stored as a receipt of 300 and an expense of
        // zero. The currency amounts repeat the crowns, in line with the rate of 1.
        document.set(POKLADNA::OBDPO, obdobi_)
            .set(POKLADNA::OZNPO, desk)
            .set(POKLADNA::TYPPO, row[TYPPO])
            .set(POKLADNA::DATPO, row[DATPO])
            .set(POKLADNA::CASPOP, std::max(net, Decimal()))
            .set(POKLADNA::CASPOV, std::max(-net, Decimal()))
            .set(POKLADNA::CASPOPM, std::max(net, Decimal()))
            .set(POKLADNA::CASPOVM, std::max(-net, Decimal()))
            .set(POKLADNA::NAZPO, row[NAZPO])
            .set(POKLADNA::NAZ2PO, row[NAZ2PO])
            .set(POKLADNA::CISPO, row[CISPO])
            .set(POKLADNA::MENAPO, crown_currency)
            .set(POKLADNA::KURSPO, 1)
            .set(POKLADNA::ZBYKPO, 1);
        // Rows before a refused one are already written in this transaction, so the caller must
        // not commit after a refusal.
        if (Verdict stored = document.zapsat_novy(transaction); !stored)
            return stored;
    }
    return Verdict::stores();
}

}

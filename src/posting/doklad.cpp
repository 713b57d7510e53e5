/*
 * Keeps the posting lines of a document in memory until they are written to the journal. Lines
 * come from proposals, which pass through the account rules and rounding, or from stored rows,
 * which are taken as they are. zkontroluj then checks the lines that have an amount and compares
 * the two sides, leaving the reason for a failure and the line to correct.
 */
#include "posting/doklad.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "posting/currency.h"

namespace vorn {

Assignment assignment_of(const Row& line) {
    return {line[DOKLAD::UCET], line[DOKLAD::STR], line[DOKLAD::ZAK]};
}

void assign(Row& line, const Assignment& assignment) {
    line.set(DOKLAD::UCET, assignment.ucet).set(DOKLAD::STR, assignment.str).set(DOKLAD::ZAK, assignment.zak);
}

bool has_amount(const Row& line) {
    return line[DOKLAD::MD] != 0 || line[DOKLAD::DAL] != 0;
}

void Doklad::zap() {
    lines.clear();
}

void Doklad::pridej_radek(const Assignment& assignment, const Decimal& md, const Decimal& dal, const QString& sparzn) {
    Row line = lines.blank();
    // Rounding comes before the test for an amount, so 0.004 becomes 0 and adds no line.
    line.set(DOKLAD::MD, md.rounded(heller_decimals)).set(DOKLAD::DAL, dal.rounded(heller_decimals));
    if (!has_amount(line))
        return;
    assign(line, with_account_rules(kh_, assignment));
    lines.append(line.set(DOKLAD::SPARZN, sparzn).set(DOKLAD::ANAZEV, account_name(kh_, assignment.ucet)));
}

void Doklad::pridej_radek(const Assignment& assignment, Side side, const Decimal& amount, const QString& sparzn) {
    pridej_radek(assignment, side == Side::Md ? amount : 0, side == Side::Dal ? amount : 0, sparzn);
}

void Doklad::add_own_line(const Assignment& assignment, Side side, const Decimal& amount, const QString& sparzn) {
    // An amount that rounds to 0 adds nothing, so the expected number is compared before the line
    // is marked as locked.
    const RecordNumber added = lines.record_count() + 1;
    pridej_radek(assignment, side, amount, sparzn);
    if (lines.record_count() == added)
        lines.update(lines.read(added).set(DOKLAD::ZAMK, true));
}

void Doklad::pridej_rozdil(const Assignment& assignment) {
    // With 100 on MD first and 60 on DAL, the new line puts 40 on DAL. When the sides are already
    // equal the amount is 0 and no line is added.
    const Side side = opposite(strana());
    pridej_radek(assignment, side, missing_on(side));
}

Row Doklad::add_stored_line(const Row& stored) {
    Row line = lines.blank();
    line.copy_from(stored).set(DOKLAD::ZAMK, false).set(DOKLAD::PRECN, stored.number());
    if (!kh_.dod()[DOD::ED_POZN])
        line.set(DOKLAD::POZN, {});
    return lines.append(line.set(DOKLAD::ANAZEV, account_name(kh_, line[DOKLAD::UCET])));
}

void Doklad::load_from_journal(const QString& document_id) {
    zap();
    for (const Row& stored : kh_.table(HLAKNIF::table).find_all(HLAKNIF::DID, document_id))
        add_stored_line(stored);
}

bool Doklad::zkontroluj() {
    kontrola_chyba_.clear();
    line_to_correct_ = 0;

    Kontrola kontrola(kh_);
    for (Row& line : lines.rows(has_amount)) {
        Assignment assignment = assignment_of(line);
        if (!kontrola.ok(assignment)) {
            kontrola_chyba_ = kontrola.hlaseni();
            line_to_correct_ = line.number();
            return false;
        }
        // The check may have corrected the centre or job in `assignment`, so it is written back to
        // the line.
        assign(line, assignment);
        lines.update(line);
    }

    if (rozdil().is_zero())
        return true;
    kontrola_chyba_ = "Rozdíl ve stranách MD-DAL " + rozdil().rounded(heller_decimals).to_text();
    // An empty line is offered as the place for the missing amount.
    if (const auto empty = lines.first(std::not_fn(has_amount)))
        line_to_correct_ = empty->number();
    return false;
}

Side Doklad::strana() const {
    const auto first = lines.first(has_amount);
    // A negative MD amount still counts as MD. Without any amounts the answer is Dal.
    return first && (*first)[DOKLAD::MD] != 0 ? Side::Md : Side::Dal;
}

SchemaPointer Doklad::line_schema() {
    static const SchemaPointer schema = Schema::make(DOKLAD::line_columns);
    return schema;
}

}

// Storing an issued document and staging it for the invoice book.

#include "dictionary/dodf.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nast_vf.h"
#include "dictionary/opisy_fa.h"
#include "dictionary/opisy_zb.h"
#include "frame/kh.h"
#include "frame/line_records.h"
#include "frame/periods.h"
#include "issuing/invoicing_preparation.h"
#include "issuing/tisk_fa.h"
#include "posting/currency.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/stored_rows.h"

#include <QScopeGuard>

namespace vorn {

using namespace OPISY;

namespace {

/// A staged advance below a crown is a rounding difference, not an advance.
constexpr int smallest_advance = 1;

/// The invoice kind, tax-document kind and centre under which a document is staged.
struct StagingCodes {
    QString kind;
    QString tax_kind;
    int centre = 0;
};

StagingCodes codes_of(const Row& doc, const Row& dodf, const std::optional<Row>& own) {
    const QString kind = doc[DRU];
    if (kind == issued_kind::advance)
        return {dodf[DODF::DDRZ], dodf[DODF::DDDZ], dodf[DODF::DSTZ]};
    if (kind == issued_kind::correction)
        return {dodf[DODF::DDRI], dodf[DODF::DDDI], dodf[DODF::DSTI]};
    if (kind == issued_kind::penalty)
        return {dodf[DODF::DDRP], dodf[DODF::DDDP], dodf[DODF::DSTP]};
    if (own)
        return {(*own)[NAST_VF::DRUFA], (*own)[NAST_VF::DDDFA], (*own)[NAST_VF::STR]};
    return {dodf[DODF::DDRF], dodf[DODF::DDDF], dodf[DODF::DSTF]};
}

/// A field of a line as the question shows it: a number with the decimals that the file stores, so that a line typed
/// here and the same line as stored read alike.
QString shown_value(const Row& row, const AnyField& field) {
    const Value value = row.value(field);
    return (value.is_number() ? value.to_decimal().rounded(field.decimals).to_text() : value.to_text()).trimmed();
}

/// What a row goes by: the stored row it is, was loaded from or was last written to, or for a row typed since, "+"
/// and its place in the window when the save began, which nothing stored has.
QString own_key(qint64 record) {
    return record > 0 ? QString::number(record) : "+" + QString::number(-record);
}

/// What a row of a correction shares with another of the same invoice, and a row of a penalty invoice with another
/// of the same invoice and payment (how, when and how much was paid): two stations that each add the same invoice's
/// row thus add one row. Empty for a row that names no invoice.
QString invoice_key(const Row& row, bool penalty) {
    using namespace OPISY_FA;
    QString key = row[ID_FAKT].trimmed();
    if (penalty && !key.isEmpty())
        key += " " + row[ZP_UHRADY].trimmed() + " " + shown_value(row, D_UHRADY) + " " + shown_value(row, C_UHRADY);
    return key;
}

/// A line's fields one by one: its name, quantity, unit, price, rate and amount, then its price-list number and an
/// advance's base where it has them, each empty where it has none.
QStringList line_parts(const Row& line) {
    QStringList parts;
    for (const AnyField& field : std::initializer_list<AnyField>{ZBOZI::ZNAZ, ZBOZI::ZMNO, ZBOZI::ZJME, ZBOZI::ZCEN,
                                                                 ZBOZI::ZSAZ, ZBOZI::ZCASTKA})
        parts << shown_value(line, field);
    parts << (line[ZBOZI::ZCIS] != 0 ? "č. " + QString::number(line[ZBOZI::ZCIS]) : QString());
    parts << (is_advance_line(line) ? "Z " + shown_value(line, ZBOZI::ZCASTKAB) : QString());
    return parts;
}

/// A line as the question shows it: its fields, the last two only where it has them, so that whatever a line stores
/// tells it apart.
QString shown_line(const Row& line) {
    const QStringList parts = line_parts(line);
    QStringList shown = parts.mid(0, 6);
    for (const QString& optional : parts.mid(6))
        if (!optional.isEmpty())
            shown << optional;
    return shown.join(' ');
}

/// A row of a VAT correction or a penalty invoice as the question shows it: what its kind stores of it, the amounts
/// first.
QString shown_invoice_row(const Row& row, bool penalty) {
    using namespace OPISY_FA;
    const std::initializer_list<AnyField> correction_fields = {ZBYFA, DPH_OPR1, DPH_OPR2, DUZPFA, PRIFA, DATFA, CASFA};
    const std::initializer_list<AnyField> penalty_fields = {PENALE,    C_UHRADY, D_UHRADY, DNU_PO, OPISY_FA::PROC_PEN,
                                                            ZP_UHRADY, PRIFA,    DATFA,    CASFA};
    QStringList shown;
    // A field left empty still holds its place, so that no two versions of a row read alike.
    for (const AnyField& field : penalty ? penalty_fields : correction_fields)
        shown << (shown_value(row, field).isEmpty() ? "-" : shown_value(row, field));
    shown << QString::number(row[CISFA]);
    return shown.join(' ');
}

QString plain_number(qint64 number) {
    return QString::number(number);
}

/// The amounts of the staged invoice of a document, by its kind, in crowns and in its currency.
void set_staged_amounts(Kh& kh, Faktura& invoice, const TiskFa& document, const Row& dodf) {
    using namespace FAKTURY;
    const Row& doc = document.doc;
    const QString dru = document.kind();
    const qint64 number = doc[CIS];
    const bool advance = dru == issued_kind::advance;
    if (dru == issued_kind::invoice) {
        const bool deducts = dodf[DODF::DODECTZ];
        // The advances as they were before reverse charge dropped them from the stored bases.
        const Decimal advances = document.totals.advances_crowns + document.totals.zdan1 + document.totals.zdan2;
        const Decimal amount = deducts ? document.totals.kuhrade : document.totals.kuhrade - advances;
        invoice.set(CASFA, amount)
            .set(CASFA0, doc[OCAS0])
            .set(CASFA1, doc[OCAS1])
            .set(CASFA2, doc[OCAS2])
            .set(DANFA1, doc[ODAN1])
            .set(DANFA2, doc[ODAN2])
            .set(AD2FA, "faktura " + plain_number(number));
        Decimal paid = amount - doc[OCAS0] - doc[OCAS1] - doc[OCAS2] - doc[ODAN1] - doc[ODAN2];
        invoice.set(ZALFA, paid.abs() < smallest_advance ? Decimal() : paid);
        if (!document.is_in_crowns()) {
            invoice.set(CIZMFA, true)
                .set(MENAFA, doc[ONAPMENA].trimmed().left(MENAFA.width))
                .set(KURSFA, doc[ONAPKURS])
                .set(CASMFA, deducts
                                 ? document.totals.kuhrade_cm
                                 : document.totals.kuhrade_cm - document.totals.zaloha_cm - document.totals.dphz_cm);
        }
    } else if (advance) {
        invoice.set(AD2FA, "zál.faktura " + plain_number(number));
        if (document.is_in_crowns()) {
            invoice.set(CASFA, doc[OCASTKA]);
        } else {
            // An advance in a currency is booked at its own rate.
            invoice.set(CASFA, mena_kc(kh, doc[OCASTKA], doc[ONAPMENA].trimmed(), doc[ONAPKURS]))
                .set(CIZMFA, true)
                .set(MENAFA, doc[ONAPMENA].trimmed().left(MENAFA.width))
                .set(KURSFA, doc[ONAPKURS])
                .set(CASMFA, doc[OCASTKA]);
        }
        invoice.set(CASFA0, invoice.row[CASFA]);
    } else if (dru == issued_kind::correction) {
        const bool after_payment = doc[OTYP] == 2;
        const Decimal vat = doc[ODAN1] + doc[ODAN2];
        invoice.set(CASFA, 0)
            .set(DANFA1, after_payment ? doc[ODAN1] : -doc[ODAN1])
            .set(DANFA2, after_payment ? doc[ODAN2] : -doc[ODAN2])
            .set(ZALFA, after_payment ? -vat : vat)
            .set(AD2FA, "daň.dokl. - §44 " + plain_number(number));
    } else {
        invoice.set(CASFA, doc[OCASTKA]).set(CASFA0, doc[OCASTKA]).set(AD2FA, "penal.fa " + plain_number(number));
    }
}

}

/// The amount of a penalty invoice or a VAT correction is what its rows charge or correct.
void TiskFa::sum_invoice_rows() {
    for (const auto field : {OCAS0, OCAS1, OCAS2})
        doc.set(field, 0);
    const std::vector<Row> rows = stored_invoice_rows();
    if (kind() == issued_kind::penalty) {
        Decimal total;
        for (const Row& row : rows)
            total += row[FAKT1::PENALE];
        doc.set(OCASTKA, total.rounded(2)).set(OCAS0, total.rounded(2)).set(ODAN1, 0).set(ODAN2, 0);
    } else if (doc[OTYP] == 1) {
        Decimal reduced;
        Decimal basic;
        for (const Row& row : rows) {
            reduced += row[FAKT1::DPH_OPR1];
            basic += row[FAKT1::DPH_OPR2];
        }
        doc.set(ODAN1, reduced).set(ODAN2, basic).set(OCASTKA, reduced + basic);
    } else {
        doc.set(OCASTKA, -(doc[ODAN1] + doc[ODAN2]));
    }
}

void TiskFa::derive_totals(const Row& dodf) {
    const QString dru = kind();
    if (dru == issued_kind::invoice) {
        const auto own = own_type(pom_typ);
        if (pom_typ > own_type_base) {
            doc.set(ONAST_VF, pom_typ - own_type_base);
            // A type deleted since leaves the document its own OTYP.
            if (own)
                doc.set(OTYP, std::clamp((*own)[NAST_VF::TYPD], 1, 3));
        } else {
            doc.set(ONAST_VF, 0).set(OTYP, pom_typ);
        }
        prepocet();
        doc.set(OCASTKA,
                dodf[DODF::DODECTZ] ? totals.kuhrade_cm : totals.kuhrade_cm - totals.zaloha_cm - totals.dphz_cm);
    } else if (dru == issued_kind::advance) {
        take_advance_entry();
    } else if (dru == issued_kind::correction || dru == issued_kind::penalty) {
        sum_invoice_rows();
    }
    doc.set(DAT, doc[ODATVY]).set(ADR1, doc[ONA1].left(ADR1.width));
}

QStringList TiskFa::merged_fields() const {
    std::vector<AnyField> derived = {DAT, ADR1};
    const QString dru = kind();
    if (dru == issued_kind::invoice)
        derived.insert(derived.end(), {SD1, SD2, OCAS0, OCAS1, OCAS2, ODAN1, ODAN2, OCASTKA});
    else if (dru == issued_kind::penalty || (dru == issued_kind::correction && doc[OTYP] == 1))
        derived.insert(derived.end(), {OCAS0, OCAS1, OCAS2, ODAN1, ODAN2, OCASTKA});
    else if (dru == issued_kind::correction)
        derived.insert(derived.end(), {OCAS0, OCAS1, OCAS2, OCASTKA});
    QStringList names;
    for (const Column& column : doc.schema()->columns())
        if (std::ranges::none_of(derived, [&](const AnyField& field) { return field.name == column.name; }))
            names << column.name;
    return names;
}

QString TiskFa::list_caption() const {
    return kh_.tx(kind() == issued_kind::invoice ? "Položka" : "Faktura");
}

EditState TiskFa::window_state() const {
    EditState state;
    state.add_fields(doc, merged_fields());
    if (kind() == issued_kind::invoice)
        item_lines().add_to(state, typed_lines());
    else if (kind() == issued_kind::correction || kind() == issued_kind::penalty)
        invoice_rows().add_to(state, window_invoice_rows(klic));
    return state;
}

std::optional<EditState> TiskFa::stored_state() const {
    const auto stored = kh_.table(OPISY::table).find(ID, klic);
    if (!stored)
        return std::nullopt;
    EditState state;
    state.add_fields(*stored, merged_fields());
    if (kind() == issued_kind::invoice)
        item_lines().add_to(state, stored_lines());
    else if (kind() == issued_kind::correction || kind() == issued_kind::penalty)
        invoice_rows().add_to(state, stored_invoice_rows_keyed());
    return state;
}

QString TiskFa::record_name() const {
    return kh_.tx(kind() == issued_kind::correction ? "Doklad" : "Fakturu");
}

void TiskFa::take_stored(const EditMerge& merge) {
    const auto stored = kh_.table(OPISY::table).find(ID, klic);
    if (!stored)
        return;
    merge.take_stored_fields(doc, *stored);
    pom_typ = doc[ONAST_VF] ? own_type_base + doc[ONAST_VF] : doc[OTYP];
    if (kind() == issued_kind::invoice) {
        take_stored_lines(merge);
        // The total too follows the lines taken, as the window shows it after "Ne".
        derive_totals(kh_.dodf());
    } else if (kind() == issued_kind::correction || kind() == issued_kind::penalty) {
        take_stored_invoice_rows(merge);
    } else if (kind() == issued_kind::advance) {
        set_advance_entry();
    }
}

KeyedList<Row> TiskFa::item_lines() const {
    // The file has no field for a line's identity, and its record order is the lines' order: a line goes by its
    // record, which the merge follows when a line put between others moved it.
    return {.caption = list_caption(),
            .key =
                [](const Row& line) {
                    const qint64 record = line[ZBOZI::ZREC];
                    return record != 0 ? QString::number(record) : "+" + QString::number(line.number());
                },
            .text = shown_line,
            .moves = true,
            .parts = line_parts};
}

std::vector<Row> TiskFa::stored_lines() const {
    std::vector<Row> lines;
    for (const Row& stored : kh_.table(OPISY_ZB::table).find_all(OPISY_ZB::ID_FA, klic))
        lines.push_back(typed_line(stored));
    return lines;
}

void TiskFa::take_stored_lines(const EditMerge& merge) {
    const KeyedList<Row> list = item_lines();
    const std::vector<Row> window = typed_lines();
    const std::vector<Row> stored = stored_lines();
    // Each line takes the record of the stored line that the merge knows it as.
    std::vector<Row> lines;
    std::set<QString> typed_last;
    for (auto& [key, line] : list.merged_keyed(merge, window, stored)) {
        if (!key.startsWith('+'))
            line.set(ZBOZI::ZREC, key.toLongLong());
        lines.push_back(line);
    }
    // A line added here after the last line that is still stored comes after every stored line, those that the other
    // station added included. A line added between stored lines keeps its place, and so does a line kept here that
    // the other station removed.
    const auto is_stored = [&](const Row& line) {
        return list.find(stored, merge.known_as(list.caption, list.key(line))) != nullptr;
    };
    for (auto line = window.rbegin(); line != window.rend() && !is_stored(*line); ++line)
        if ((*line)[ZBOZI::ZREC] == 0)
            typed_last.insert(list.key(*line));
    std::ranges::stable_partition(lines, [&](const Row& line) { return !typed_last.contains(list.key(line)); });
    lay_lines(lines);
}

void TiskFa::lay_lines(const std::vector<Row>& lines) {
    std::vector<Row> empty;
    for (int position = used_lines(zbozi) + 1; position <= zbozi.record_count(); ++position)
        if (const Row row = zbozi.read(position); !row.is_deleted())
            empty.push_back(row);
    zbozi.clear();
    for (const Row& line : lines)
        zbozi.append(zbozi.blank().copy_from(line));
    for (const Row& row : empty)
        zbozi.append(zbozi.blank().copy_from(row));
}

KeyedList<TiskFa::InvoiceRow> TiskFa::invoice_rows() const {
    const bool penalty = kind() == issued_kind::penalty;
    return {.caption = list_caption(),
            .key = [](const InvoiceRow& row) { return row.key; },
            .text = [penalty](const InvoiceRow& row) { return shown_invoice_row(row.row, penalty); },
            // Two booked invoices may share a symbol: a row is named by its symbol, and two rows of one symbol also by
            // their places.
            .name = [](const InvoiceRow& row) { return QString::number(row.row[OPISY_FA::CISFA]); },
            .alike = [penalty](const InvoiceRow& row) { return invoice_key(row.row, penalty); }};
}

std::vector<TiskFa::InvoiceRow> TiskFa::keyed_invoice_rows(std::vector<InvoiceRow> rows) const {
    // Each row goes by its own record, never by its invoice: of two rows of one invoice, neither takes the other's key
    // when it goes. A row typed since is known as one that another station added for the same invoice by the merge.
    for (InvoiceRow& row : rows)
        row.key = own_key(row.record);
    return rows;
}

std::vector<TiskFa::InvoiceRow> TiskFa::window_invoice_rows(const QString& id) const {
    std::vector<InvoiceRow> rows;
    const std::vector<Row> listed = stored_invoice_rows();
    const std::vector<Row> wanted = wanted_invoice_rows(id);
    for (size_t index = 0; index < listed.size(); ++index) {
        const qint64 record = listed[index][FAKT1::REC];
        rows.push_back({{}, wanted[index], listed[index].number(), record != 0 ? record : -listed[index].number()});
    }
    return keyed_invoice_rows(std::move(rows));
}

std::vector<TiskFa::InvoiceRow> TiskFa::stored_invoice_rows_keyed() const {
    std::vector<InvoiceRow> rows;
    for (const Row& row : kh_.table(OPISY_FA::table).find_all(OPISY_FA::ID_FA, klic))
        rows.push_back({{}, row, 0, row.number()});
    return keyed_invoice_rows(std::move(rows));
}

void TiskFa::mark_typed_invoice_rows() {
    for (int position = 1; position <= fakt1.record_count(); ++position)
        if (Row row = fakt1.read(position); !row.is_deleted() && row[FAKT1::REC] <= 0)
            fakt1.update(row.set(FAKT1::REC, -position));
}

void TiskFa::take_stored_invoice_rows(const EditMerge& merge) {
    const KeyedList<InvoiceRow> list = invoice_rows();
    const std::vector<InvoiceRow> window = window_invoice_rows(klic);
    // Each row goes by the key that the merge knows it as: a row typed here that another station added too takes that
    // station's stored row.
    std::vector<InvoiceRow> merged;
    for (auto& [key, row] : list.merged_keyed(merge, window, stored_invoice_rows_keyed())) {
        row.key = key;
        if (!key.startsWith('+'))
            row.record = key.toLongLong();
        merged.push_back(row);
    }
    // The rows that are not stored (a penalty invoice's rows not charged, a correction's empty rows after the last)
    // stay after the stored row that they follow here. A row that only the other station took out of the document is
    // no longer stored here either; a penalty invoice keeps it, not charged.
    std::vector<Row> rows = fakt1.rows();
    std::map<QString, std::vector<Row>> after;
    QString follows;
    for (Row& row : rows) {
        const auto listed = std::ranges::find(window, row.number(), &InvoiceRow::place);
        if (listed != window.end()) {
            if (const QString key = merge.known_as(list.caption, listed->key);
                std::ranges::find(merged, key, &InvoiceRow::key) != merged.end()) {
                follows = key;
                continue;
            }
            if (kind() != issued_kind::penalty)
                continue;
            row.set(FAKT1::VYBER, false);
        }
        after[follows].push_back(row);
    }
    fakt1.clear();
    const auto append = [&](const QString& key) {
        for (const Row& row : after[key])
            fakt1.append(fakt1.blank().copy_from(row));
    };
    append({});
    for (const InvoiceRow& row : merged) {
        const auto place = std::ranges::find(rows, row.place, &Row::number);
        Row taken = row.place != 0 && place != rows.end() ? fakt1.blank().copy_from(*place) : invoice_row(row.row);
        if (row.record > 0)
            taken.set(FAKT1::REC, row.record);
        fakt1.append(taken);
        append(row.key);
    }
    sum_invoice_rows();
}

IssuedSave TiskFa::uloz() {
    IssuedSave result;
    result.was_new = is_new();
    const Row dodf = kh_.dodf();
    derive_totals(dodf);
    Table& copies = kh_.table(OPISY::table);
    if (result.was_new) {
        // A number typed over the offered one is checked inside the transaction, where no other station stores a
        // document meanwhile; the user is told once it has ended.
        const Row typed = doc;
        const bool stored = save_and_tell(kh_, "TiskFa::uloz", [&](Transaction& transaction) {
            if (doc[CIS] != proposed_ && is_held(doc[CIS], kind()))
                return Verdict::refuses(kh_.tx("Faktura s tímto var.symbolem je již pořízena !") + "\n" +
                                        kh_.tx("Číslo") + " " + QString::number(doc[CIS]));
            const Window as_read = window();
            auto give_back = qScopeGuard([&] { lay_window(as_read); });
            dalsi_cislo();
            QString id;
            do
                id = kh_.new_id(IdKind::Staged, copies);
            while (kh_.table(FAKTURYR::table).find(FAKTURYR::ID, id));
            doc.set(ID, id);
            derive_totals(dodf);
            doc = copies.append(doc);
            if (Verdict verdict = store_lists_and_stage(result, dodf, nullptr, transaction); !verdict)
                return verdict;
            transaction.after_commit([this, id, stored = window()] {
                lay_window(stored);
                klic = id;
                kh_.row_changed(id);
            });
            give_back.dismiss();
            lay_window(as_read);
            return Verdict::stores();
        });
        if (!stored) {
            // Rolled back: the window keeps the document as it was typed.
            doc = typed;
            return result;
        }
        edit_.read(stored_state().value());
    } else {
        const auto write = [&](const EditMerge& merge, Transaction& transaction) {
            const Window as_read = window();
            const auto give_back = qScopeGuard([&] { lay_window(as_read); });
            // What only the other station changed comes into the document first, so that the totals are computed
            // from the lines that are written; the document's own fields are written as the merge decided.
            Row row = lock_for_update(copies, ID, klic);
            take_stored(merge);
            derive_totals(dodf);
            merge.write_fields(doc, row);
            const QStringList merged = merged_fields();
            for (const Column& column : doc.schema()->columns())
                if (!merged.contains(column.name))
                    row.set_value(column.name, doc.value(column.name));
            copies.update(row);
            doc = row;
            if (Verdict verdict = store_lists_and_stage(result, dodf, &merge, transaction); !verdict)
                return verdict;
            transaction.after_commit([this, id = klic, stored = window()] {
                lay_window(stored);
                kh_.row_changed(id);
            });
            return Verdict::stores();
        };
        // A row typed since keeps the key of its place now through the save, wherever the merge lays it.
        mark_typed_invoice_rows();
        if (!edit_.save(kh_, {.window = [this] { return window_state(); },
                              .stored = [this] { return stored_state(); },
                              .take_stored = [this](const EditMerge& merge) { take_stored(merge); },
                              .write = write,
                              .captions = captions,
                              .record = record_name()}))
            return result;
    }
    result.stored = true;
    result.number = doc[CIS];
    return result;
}

Verdict TiskFa::store_lists_and_stage(IssuedSave& result, const Row& dodf, const EditMerge* merge,
                                      Transaction& transaction) {
    const QString dru = kind();
    if (dru == issued_kind::invoice) {
        write_lines(doc[ID]);
        if (bills_prepared)
            if (Verdict billed = invoicing_preparation::mark_billed(kh_, *bills_prepared, zbozi, doc[CIS]); !billed)
                return billed;
    } else if (dru == issued_kind::correction || dru == issued_kind::penalty)
        write_invoice_rows(doc[ID], merge);

    const bool stages = dru == issued_kind::invoice || dru == issued_kind::correction ||
                        (dru == issued_kind::advance && dodf[DODF::DULOZF]) ||
                        (dru == issued_kind::penalty && dodf[DODF::DULOZFP]);
    if (!stages)
        return Verdict::stores();
    const bool staged_row = bool(kh_.table(FAKTURYR::table).find(FAKTURYR::ID, doc[ID]));
    if (result.was_new || staged_row) {
        if (Verdict staged = stage(result, transaction); !staged)
            return staged;
        result.wants_posting = result.staged && dru == issued_kind::invoice && dodf[DODF::UCTFAKT];
        if (!result.staged && result.message.isEmpty())
            result.message = "FAKTURA - uložení - chybný druh faktury.";
    } else {
        result.message = "Faktura je již uložena ve sborníku.\nOpravte ji a její zaúčtování ručně.";
    }
    return Verdict::stores();
}

std::vector<Row> TiskFa::typed_lines() const {
    std::vector<Row> lines;
    const int used = used_lines(zbozi);
    for (int position = 1; position <= used; ++position)
        if (const Row line = zbozi.read(position); !line.is_deleted())
            lines.push_back(line);
    return lines;
}

TiskFa::Window TiskFa::window() const {
    return {doc, zbozi, fakt1, totals, pom_typ, zal_zaklad, zal_dph, zal_saz};
}

void TiskFa::lay_window(const Window& window) {
    doc = window.doc;
    zbozi = window.zbozi;
    fakt1 = window.fakt1;
    totals = window.totals;
    pom_typ = window.pom_typ;
    zal_zaklad = window.zal_zaklad;
    zal_dph = window.zal_dph;
    zal_saz = window.zal_saz;
}

void TiskFa::write_lines(const QString& id) {
    // Other programs read the lines in the file's record order, so that order is the lines' order: each line keeps
    // its own record by the one rule that the merge relies on (`line_records`), and a line kept here that another
    // station removed takes its record back.
    Table& table = kh_.table(OPISY_ZB::table);
    const std::vector<Row> stored = table.find_all(OPISY_ZB::ID_FA, id);
    const std::vector<Row> lines = typed_lines();
    const auto own = [&](const Row& line) -> RecordNumber {
        const qint64 record = line[ZBOZI::ZREC];
        if (record <= 0)
            return 0;
        if (std::ranges::any_of(stored, [&](const Row& row) { return row.number() == record; }))
            return RecordNumber(record);
        if (record > table.record_count())
            return 0;
        const Row removed = table.read(RecordNumber(record));
        return removed.is_deleted() && removed[OPISY_ZB::ID_FA] == id ? RecordNumber(record) : 0;
    };
    std::vector<RecordNumber> claimed;
    for (const Row& line : lines)
        claimed.push_back(own(line));
    std::vector<RecordNumber> records;
    for (const Row& row : stored)
        records.push_back(row.number());
    const line_records::Placing placing = line_records::place(claimed, records);

    for (size_t index = 0; index < lines.size(); ++index) {
        RecordNumber record = placing.records[index];
        Row line = lines[index];
        if (record != 0) {
            if (table.read(record).is_deleted())
                table.set_deleted(record, false);
            Row row = table.read(record);
            table.update(row.copy_from(line).set(OPISY_ZB::ID_FA, id));
        } else {
            record = table.append(table.blank().copy_from(line).set(OPISY_ZB::ID_FA, id)).number();
        }
        zbozi.update(line.set(ZBOZI::ZREC, record));
    }
    for (const Row& row : stored)
        if (std::ranges::find(placing.removed, row.number()) != placing.removed.end())
            table.remove(row);
}

std::vector<Row> TiskFa::stored_invoice_rows() const {
    std::vector<Row> rows;
    if (kind() == issued_kind::penalty) {
        fakt1.scan_while([&](const Row& row) {
            if (row[FAKT1::VYBER] && !row[FAKT1::PENALE].is_zero())
                rows.push_back(row);
            return true;
        });
    } else if (doc[OTYP] == 1) {
        // A row deleted in the window is not stored.
        rows = fakt1.rows();
        const auto last = std::ranges::find_if(rows.rbegin(), rows.rend(), [](const Row& row) {
            return !row[FAKT1::ZBYFA].is_zero() || !row[FAKT1::DPH_OPR1].is_zero() || !row[FAKT1::DPH_OPR2].is_zero();
        });
        rows.erase(last.base(), rows.end());
    }
    return rows;
}

std::vector<Row> TiskFa::wanted_invoice_rows(const QString& id) const {
    const Table& stored_rows = kh_.table(OPISY_FA::table);
    std::vector<Row> wanted;
    const bool penalty = kind() == issued_kind::penalty;
    for (const Row& row : stored_invoice_rows()) {
        Row stored = stored_rows.blank().copy_from(row).set(OPISY_FA::ID_FA, id).set(OPISY_FA::ID_FAKT, row[FAKT1::ID]);
        if (penalty)
            stored.set(OPISY_FA::DUZPFA, Date())
                .set(OPISY_FA::ZBYFA, 0)
                .set(OPISY_FA::DPH_OPR1, 0)
                .set(OPISY_FA::DPH_OPR2, 0);
        else
            stored.set(OPISY_FA::ZP_UHRADY, "")
                .set(OPISY_FA::C_UHRADY, 0)
                .set(OPISY_FA::D_UHRADY, Date())
                .set(OPISY_FA::DNU_PO, 0)
                .set(OPISY_FA::PROC_PEN, 0)
                .set(OPISY_FA::PENALE, 0);
        wanted.push_back(stored);
    }
    return wanted;
}

void TiskFa::write_invoice_rows(const QString& id, const EditMerge* merge) {
    Table& table = kh_.table(OPISY_FA::table);
    const std::vector<InvoiceRow> wanted = window_invoice_rows(id);
    // A row of the window written to a stored row goes by that row from now on.
    const auto written_to = [this](const InvoiceRow& row, const Row& stored) {
        Row listed = fakt1.read(row.place);
        fakt1.update(listed.set(FAKT1::REC, stored.number()));
    };
    if (!merge) {
        for (const InvoiceRow& row : wanted)
            written_to(row, table.append(row.row));
    } else {
        // Each row is written over its own stored row, a row new here is appended, and the rows of no row go.
        const auto writes = invoice_rows().writes(*merge, wanted, stored_invoice_rows_keyed());
        for (const InvoiceRow& removed : writes.removed)
            table.remove(removed.row);
        // A row kept here that another station removed takes its record back, and with it its place.
        const auto of_this = [&](const Row& stored) { return stored[OPISY_FA::ID_FA] == id; };
        for (const auto& [row, before] : writes.written) {
            const std::optional<Row> taken_back = before ? std::nullopt : take_back(table, row.record, of_this);
            if (before || taken_back) {
                Row stored = before ? before->row : *taken_back;
                table.update(stored.copy_from(row.row));
                written_to(row, stored);
            } else {
                written_to(row, table.append(row.row));
            }
        }
    }
    if (kind() != issued_kind::penalty)
        return;
    // A charged invoice is not offered to a later penalty invoice.
    Table& book = kh_.table(FAKTURY::table);
    for (const auto& [key, row, place, record] : wanted)
        if (const auto invoice = book.find(FAKTURY::ID, row[OPISY_FA::ID_FAKT]);
            invoice && !(*invoice)[FAKTURY::PENFA]) {
            Row marked = lock_for_update(book, *invoice);
            book.update(marked.set(FAKTURY::PENFA, true));
        }
}

Verdict TiskFa::stage(IssuedSave& result, Transaction& transaction) {
    using namespace FAKTURY;
    const bool is_new = result.was_new;
    const Row dodf = kh_.dodf();
    const QString dru = kind();
    const auto own = dru == issued_kind::invoice ? own_type(pom_typ) : std::nullopt;
    const StagingCodes codes = codes_of(doc, dodf, own);
    const auto kind_row = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, codes.kind);
    result.staged = false;
    if (!kind_row)
        return Verdict::stores();

    Faktura invoice(kh_, issued_entry_file);
    if (is_new || !invoice.nacti(doc[OPISY::ID])) {
        invoice.nova(invoice_side::issued);
        invoice.set(FAKTURY::ID, doc[OPISY::ID]);
    }
    invoice.fr = true;
    invoice.doklad.zap();

    const qint64 number = doc[CIS];
    const bool advance = dru == issued_kind::advance;
    const Date sent = doc[ODATOD];
    invoice.set(SMEFA, invoice_side::issued)
        .set(DRUFA, codes.kind)
        .set(DDDFA, codes.tax_kind)
        .set(STRFA, codes.centre)
        .set(ANUFA, (*kind_row)[DRUFAKT::UCTFA])
        .set(ZALOHOVA, advance || (dru == issued_kind::invoice && (*kind_row)[DRUFAKT::ZALOHOVA]))
        .set(CISFA, number)
        .set(OBDFA, obdobi(doc[ODATPL]))
        .set(PRIFA, sent)
        .set(DUZPFA, doc[ODATPL])
        .set(DATFA, dru == issued_kind::invoice || advance ? sent + doc[OSPL] : sent)
        .set(CFMFA, doc[OCFM])
        .set(ICOFA, doc[OICO])
        .set(DIC, doc[ODIC])
        .set(AD1FA, doc[ONA1].left(AD1FA.width))
        .set(PDP_ANO, doc[REZIM_PDP]);
    for (const auto field : {CASFA0, CASFA1, CASFA2, DANFA1, DANFA2, ZALFA})
        invoice.set(field, 0);
    invoice.set(CIZMFA, false).set(MENAFA, crown_currency).set(KURSFA, 1);

    set_staged_amounts(kh_, invoice, *this, dodf);
    if (!invoice.row[CIZMFA])
        invoice.set(CASMFA, invoice.row[CASFA]);
    invoice.set(DDOBDFA, invoice.obdobi_pro_dph());
    Verdict staged = invoice.zapsat(transaction);
    result.staged = staged.is_stored();
    return staged;
}

void TiskFa::dalsi_cislo() {
    const QString dru = kind();
    Table& settings = kh_.table(DODF::table);
    if (settings.is_empty())
        settings.append(settings.blank());
    Row dodf = lock_for_update(settings, *settings.first());

    // The counter is read again under its lock: when another station took the offered number meanwhile, or the
    // book holds it, this document takes the next free one. A counter only ever moves forward.
    const bool renumbers = dru != issued_kind::proforma;
    const auto advance_counter = [this, renumbers, &dru](Table& table, Row& row, const Field<qint64>& counter) {
        if (renumbers && doc[CIS] == proposed_)
            doc.set(CIS, free_from(std::max(row[counter], proposed_), dru));
        row.set(counter, std::max(row[counter], doc[CIS] + 1));
        table.update(row);
    };
    if (dru == issued_kind::invoice) {
        dodf.set(DODF::DFA1, doc[ODFA1]);
        const auto own = own_type(pom_typ);
        if (own && (*own)[NAST_VF::VL_RADA]) {
            settings.update(dodf);
            Table& types = kh_.table(NAST_VF::table);
            Row type = lock_for_update(types, *own);
            if (doc[CIS] == proposed_)
                doc.set(CIS, free_from(std::max(type[NAST_VF::NCISLO], proposed_), dru));
            type.set(NAST_VF::NCISLO, std::max(type[NAST_VF::NCISLO], doc[CIS] + 1));
            types.update(type);
        } else {
            // A type deleted since numbers from the firm's series too.
            advance_counter(settings, dodf, DODF::DFAK);
        }
    } else if (dru == issued_kind::advance || dru == issued_kind::proforma) {
        if (dru == issued_kind::advance)
            dodf.set(DODF::DFATZ, doc[OZBOZI]);
        advance_counter(settings, dodf, DODF::DFAZ);
    } else if (dru == issued_kind::penalty) {
        dodf.set(DODF::DFA1P, doc[ODFA1]);
        advance_counter(settings, dodf, DODF::DFAP);
    } else if (dru == issued_kind::correction) {
        dodf.set(doc[OTYP] == 2 ? DODF::DFAI2 : DODF::DFAI1, doc[ODFAP1]);
        advance_counter(settings, dodf, DODF::DFAI);
    }
}

}

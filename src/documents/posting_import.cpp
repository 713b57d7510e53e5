#include "documents/posting_import.h"

#include "dictionary/dod.h"
#include "dictionary/doklad1.h"
#include "dictionary/nastimp.h"
#include "frame/kh.h"
#include "masterdata/external_program.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"
#include "platform/xbase/transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <tuple>

namespace vorn {
namespace {

/// A field of the posting file, whatever its layout: blank where the file lacks it.
Value field(const Row& row, const QString& name) {
    return row.has_field(name) ? row.value(name) : Value();
}

bool has_field_of_type(const RowSet& file, const QString& name, FieldType type) {
    const int index = file.schema()->index_of(name);
    return index >= 0 && file.schema()->columns()[index].type == type;
}

/// The centre of a row: STR when the file has it as a number, else STRED.
int centre_of(const RowSet& file, const Row& row) {
    if (has_field_of_type(file, "STR", FieldType::Number))
        return field(row, "STR").to_int();
    if (has_field_of_type(file, "STRED", FieldType::Number))
        return field(row, "STRED").to_int();
    return 0;
}

QString job_of(const RowSet& file, const Row& row) {
    if (has_field_of_type(file, "ZAK", FieldType::Text))
        return field(row, "ZAK").to_text().trimmed();
    if (has_field_of_type(file, "ZAKAZ", FieldType::Text))
        return field(row, "ZAKAZ").to_text().trimmed();
    return {};
}

/// A line of the import draft. Texts are cut to their fields when stored.
struct Line {
    int ucet = 0;
    int str = 0;
    QString zak;
    Decimal md;
    Decimal dal;
    QString pozn;
    QString sparzn;
    Date dat;
};

class Import {
public:
    Import(Kh& kh, RowSet& lines, const PostingImportSetting& setting, const PeriodQuestion& ask_period)
        : kh_(kh), lines_(lines), setting_(setting), ask_period_(ask_period), cestau_(setting.soubuc.trimmed()),
          exefile_(setting.soubex.trimmed().toUpper()) {}

    bool run() {
        if (exefile_.size() < 2 || exefile_ == "IM" || exefile_ == "MZDY" || exefile_ == "IMW" || exefile_ == "MZDYW" ||
            exefile_ == "SKLADW")
            return impucto();
        if (exefile_ == "EXPSKL")
            return sales_summary();
        if (exefile_ == "SKLAD")
            return whole_rows();
        if (exefile_ == "IMW1")
            return i_imw1();
        return program();
    }

private:
    bool not_found() {
        kh_.stop("Nenašel jsem soubor " + cestau_);
        return false;
    }

    /// The posting file, opened shared in place; nothing when it is missing or cannot be opened.
    std::shared_ptr<Table> open_file(bool report_missing = true) {
        const auto found = kh_.paths().find(cestau_);
        if (!found) {
            if (report_missing)
                not_found();
            return nullptr;
        }
        try {
            return kh_.session().open_file(*found, {.foreign = true});
        } catch (const Error& error) {
            kh_.stop(kh_.tx("Nepodařilo se otevřít soubor ") + cestau_.toUpper() + ".\n" +
                     kh_.tx("Zkuste to za chvíli.") + "\n\n" + error.message());
            return nullptr;
        }
    }

    std::optional<int> period() { return ask_period_(kh_.dod()[DOD::DOBDU]); }

    /// Replaces the draft's lines, all or nothing.
    void store(const std::vector<Line>& lines) {
        Transaction transaction(kh_.session());
        lines_.remove_where({});
        for (const Line& line : lines) {
            Row row = lines_.blank();
            lines_.append(row.set(DOKLAD1::UCET, line.ucet)
                              .set(DOKLAD1::STR, line.str)
                              .set(DOKLAD1::ZAK, line.zak)
                              .set(DOKLAD1::MD, line.md)
                              .set(DOKLAD1::DAL, line.dal)
                              .set(DOKLAD1::POZN, line.pozn)
                              .set(DOKLAD1::SPARZN, line.sparzn)
                              .set(DOKLAD1::DAT, line.dat));
        }
        transaction.commit();
    }

    static bool waiting(const Row& row, int up_to) {
        return field(row, "OBDOBI").to_int() <= up_to && !field(row, "EXPORT").to_bool();
    }

    static void mark_exported(Table& file, const std::function<bool(const Row&)>& taken) {
        for (Row& row : file.rows(taken))
            file.update(row.set_value("EXPORT", true));
    }

    bool impucto() {
        if (cestau_.isEmpty()) {
            const auto chosen =
                kh_.prompts().choose_file({.title = kh_.tx("Vyhledej importní soubor:"), .filter = "DBF (*.dbf)"});
            if (!chosen)
                return false;
            cestau_ = *chosen;
        }
        if (!QFileInfo::exists(kh_.paths().resolve(cestau_)) && !kh_.paths().find(cestau_))
            return not_found();
        const auto file = open_file();
        if (!file)
            return false;
        const auto up_to = period();
        if (!up_to)
            return false;
        kh_.notice("Exportuji položky");
        std::vector<Line> lines;
        for (const Row& row : file->rows([&](const Row& row) { return waiting(row, *up_to); }))
            lines.push_back({field(row, "UCET").to_int(), centre_of(*file, row), job_of(*file, row),
                             field(row, "MD").to_decimal(), field(row, "DAL").to_decimal(),
                             field(row, "POZN").to_text().trimmed()});
        store(lines);
        if (has_field_of_type(*file, "EXPORT", FieldType::Logical) && kh_.ask("Proběhl import bez chyb ?")) {
            kh_.notice("Označuji importované položky");
            mark_exported(*file, [&](const Row& row) { return waiting(row, *up_to); });
        }
        kh_.inform("Import byl proveden.");
        return true;
    }

    bool sales_summary() {
        const auto file = open_file();
        if (!file)
            return false;
        std::map<std::pair<int, int>, std::pair<Decimal, Decimal>> sales;
        std::vector<Line> others;
        const bool by_stred = has_field_of_type(*file, "STRED", FieldType::Number);
        file->scan([&](const Row& row) {
            const QString note = field(row, "POZN").to_text();
            const Decimal md = field(row, "MD").to_decimal();
            const Decimal dal = field(row, "DAL").to_decimal();
            if (note.startsWith("Sklad(11)")) {
                const int centre = field(row, by_stred ? "STRED" : "STR").to_int();
                auto& sum = sales[{field(row, "UCET").to_int(), centre}];
                sum.first += md;
                sum.second += dal;
            } else if (md != 0 || dal != 0) {
                others.push_back({field(row, "UCET").to_int(),
                                  centre_of(*file, row),
                                  {},
                                  md,
                                  dal,
                                  note.trimmed(),
                                  note.mid(9, 20).trimmed().left(10)});
            }
        });
        std::vector<Line> lines;
        for (const auto& [key, sum] : sales)
            if (sum.first != 0 || sum.second != 0)
                lines.push_back({key.first, key.second, {}, sum.first, sum.second, "Prodeje"});
        lines.insert(lines.end(), others.begin(), others.end());
        store(lines);
        return true;
    }

    bool whole_rows() {
        const auto found = kh_.paths().find(cestau_);
        if (!found) {
            kh_.inform("Nenašel jsem soubor " + cestau_);
            return false;
        }
        const auto file = open_file(false);
        if (!file)
            return false;
        const auto up_to = period();
        if (!up_to)
            return false;
        kh_.notice("Importuji položky");
        Transaction transaction(kh_.session());
        lines_.remove_where({});
        for (const Row& row : file->rows([&](const Row& row) { return waiting(row, *up_to); })) {
            Row line = lines_.blank();
            for (const Column& column : file->schema()->columns())
                if (lines_.has_field(column.name))
                    line.set_value(column.name, row.value(column.name));
            lines_.append(line);
        }
        transaction.commit();
        kh_.notice("Označuji exportované položky");
        mark_exported(*file, [&](const Row& row) { return waiting(row, *up_to); });
        return true;
    }

    /// A depreciation pair: period, note, both sides and their amounts.
    struct Pair {
        int obdobi = 0;
        QString note;
        int u_md = 0;
        int s_md = 0;
        int u_dal = 0;
        int s_dal = 0;
        Decimal md;
        Decimal dal;
    };
    using PairKey = std::tuple<int, int, int, int, int>;

    static void i_imwp(std::map<PairKey, std::pair<Decimal, Decimal>>& pom_uct, const Pair& pair) {
        auto& sums = pom_uct[{pair.obdobi, pair.s_dal, pair.s_md, pair.u_dal, pair.u_md}];
        sums.first += pair.md;
        sums.second += pair.dal;
    }

    bool i_imw1() {
        const auto up_to = period();
        if (!up_to)
            return false;
        const auto file = open_file();
        if (!file)
            return false;
        std::map<PairKey, std::pair<Decimal, Decimal>> pom_uct;
        std::vector<Line> lines;
        std::optional<Pair> pending;
        int count = 0;
        const auto taken = [&](const Row& row) {
            return waiting(row, *up_to) && (field(row, "MD").to_decimal() != 0 || field(row, "DAL").to_decimal() != 0);
        };
        for (const Row& row : file->rows(taken)) {
            ++count;
            const QString note = field(row, "POZN").to_text();
            const int account = field(row, "UCET").to_int();
            const int centre = field(row, "STRED").to_int();
            const Decimal md = field(row, "MD").to_decimal();
            const Decimal dal = field(row, "DAL").to_decimal();
            if (!note.contains("/účetní odpis")) {
                lines.push_back({account, centre, {}, md, dal, note.trimmed(), {}, field(row, "DATUM").to_date()});
                continue;
            }
            const int obdobi = field(row, "OBDOBI").to_int();
            const bool debit = md != 0;
            // A row completes the pending pair only on the side that the pair still lacks; otherwise the pair goes
            // on one-sided and the row opens the next one.
            if (pending && pending->obdobi == obdobi && pending->note == note.trimmed() &&
                (debit ? pending->u_md == 0 && pending->md == 0 : pending->u_dal == 0 && pending->dal == 0)) {
                if (debit)
                    pending->u_md = account, pending->s_md = centre, pending->md = md;
                else
                    pending->u_dal = account, pending->s_dal = centre, pending->dal = dal;
                i_imwp(pom_uct, *pending);
                pending.reset();
                continue;
            }
            if (pending)
                i_imwp(pom_uct, *pending);
            pending = Pair{obdobi, note.trimmed()};
            if (debit)
                pending->u_md = account, pending->s_md = centre;
            else
                pending->u_dal = account, pending->s_dal = centre;
            pending->md = md;
            pending->dal = dal;
        }
        if (pending)
            i_imwp(pom_uct, *pending);
        for (const auto& [key, sums] : pom_uct) {
            const auto& [obdobi, s_dal, s_md, u_dal, u_md] = key;
            const Date last_day = Date(obdobi / 100, std::clamp(obdobi % 100, 1, 12), 1).last_of_month();
            const QString text = "účetní odpisy " + format(obdobi, "9999/99");
            lines.push_back({u_dal, s_dal, {}, 0, sums.second, text, {}, last_day});
            lines.push_back({u_md, s_md, {}, sums.first, 0, text, {}, last_day});
        }
        store(lines);
        if (count == 0) {
            kh_.stop("Nebyly importovány žádné položky.");
            return true;
        }
        if (kh_.ask("Bylo nataženo " + QString::number(count) + " řádků.\n\nOznačit položky jako exportované ?")) {
            mark_exported(*file, [&](const Row& row) { return field(row, "OBDOBI").to_int() <= *up_to; });
            kh_.inform("Položky byly označeny jako exportované.");
        } else {
            kh_.inform("Položky nebyly označené jako exportované.\n\nPři následujícím importu se nahrají znovu.");
        }
        return true;
    }

    /// An import program reads the posting file and writes the lines into a table of the draft's layout, which is
    /// read back here. It is started without a shell, with absolute paths.
    bool program() {
        const auto found = kh_.paths().find(setting_.soubex.trimmed());
        if (!found) {
            kh_.stop("Soubor " + exefile_ + " nenalezen. Import nebyl proveden !");
            return false;
        }
        QTemporaryDir scratch;
        const QString output = scratch.filePath("DOKLAD.DBF");
        create_table(output, Schema::make(DOKLAD1::columns));
        const QString posting_file = QFileInfo(kh_.paths().resolve(cestau_)).absoluteFilePath();
        if (!run_external_program(kh_, *found, {posting_file, output}))
            return false;
        std::vector<Row> produced;
        {
            const auto result = kh_.session().open_file(output, {.read_only = true});
            produced = result->rows();
        }
        Transaction transaction(kh_.session());
        lines_.remove_where({});
        for (const Row& row : produced) {
            Row line = lines_.blank();
            line.copy_from(row);
            lines_.append(line);
        }
        transaction.commit();
        return true;
    }

    Kh& kh_;
    RowSet& lines_;
    const PostingImportSetting& setting_;
    const PeriodQuestion& ask_period_;
    QString cestau_;
    QString exefile_;
};

}

std::vector<PostingImportSetting> import_settings(Kh& kh) {
    std::vector<PostingImportSetting> settings;
    for (const Row& row : kh.table(NASTIMP::table).rows([](const Row& row) {
             return row[NASTIMP::TYPIMP] == 0 && !is_blank(row[NASTIMP::NAZEV]);
         }))
        settings.push_back({row[NASTIMP::NAZEV].trimmed(), row[NASTIMP::SOUBEX], row[NASTIMP::SOUBUC]});
    return settings;
}

bool import_postings(Kh& kh, RowSet& lines, const PostingImportSetting& setting, const PeriodQuestion& ask_period) {
    return Import(kh, lines, setting, ask_period).run();
}

}

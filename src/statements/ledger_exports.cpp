/*
 * Turns the ledgers into spreadsheet files, either one table of turnovers by account and month or
 * five journals. export_to_files() chooses by tvar, has turnovers(), journal() and
 * other_documents() build their rows in memory, and passes them to copytoxls(). The turnovers come
 * through LedgerReader, while the journals read the HLAKNIF and KNIHA tables directly. For a
 * HLAKNIF line, belongs_to() picks the journal and SourceDocuments then finds the cash document,
 * bank item or invoice behind it; these two must agree on which types count as settlements.
 * Periods are numbers such as 201403, with month 00 for the opening and a month above 12 for
 * closing.
 */
#include "statements/ledger_exports.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/ledger_reader.h"
#include "generalledger/poznden.h"
#include "platform/base/paths.h"
#include "platform/base/prompts.h"
#include "posting/account_classes.h"

#include <map>

namespace vorn {
namespace {

// Caps the months in the turnover table. The opening column comes on top of it, so the list of
// periods can reach 25 entries.
constexpr int columns_of_months = 24;

/// The next month; after December, or a closing period, January of the next year.
int next_period(int period) {
    // 201412 and 201413 both give 201501, while the opening 201400 gives 201401.
    return period % 100 >= 12 ? (period / 100 + 1) * 100 + 1 : period + 1;
}

/// A closing period counts as December of its year.
int as_month(int period) {
    // 201413 becomes 201412; an opening period such as 201400 stays as it is.
    return period % 100 > 12 ? period / 100 * 100 + 12 : period;
}

// A firm without centres, or a choice of every centre, gets the whole range from 0, so lines that
// carry no centre are kept as well.
NumberRange centre_range(Kh& kh, int centre) {
    if (!kh.firm().cfstr || centre == every_centre)
        return {0, every_centre};
    return centres_of(centre);
}

/// The document behind a journal line: its kind, number, part, date, period and record number in its own table.
struct SourceDocument {
    // Starts as the line's DTYP. A cash document found turns it into PP or PV, and a settlement
    // takes the invoice book from STYP.
    QString typ;
    // Stays empty when the document isn't found; such lines sort ahead of the others in their
    // period.
    QString druh;
    qint64 number = 0;
    // Filled for cash documents; bank items and invoices leave it 0.
    int part = 0;
    Date date;
    // Serves as a sort key in journal(), where it keeps the lines of one document together.
    RecordNumber record = 0;
};

// Holds the tables by reference, so it must not outlive them. The DOD settings are fetched once,
// at construction.
class SourceDocuments {
public:
    explicit SourceDocuments(Kh& kh)
        : cash_(kh.table(POKLADNA::table)), bank_(kh.table(PLATBY::table)), invoices_(kh.table(FAKTURY::table)),
          dod_(kh.dod()) {}

    // Takes the line as changeable because cash() may fill in its text, so the caller passes a
    // copy of its own. When no document is found, the result carries just the type.
    SourceDocument of(Row& line) const {
        using namespace HLAKNIF;
        SourceDocument found{.typ = line[DTYP]};
        // An empty type is read as a blank. This avoids front() on an empty string and lets the
        // line reach the settlement branch below.
        const QChar letter = found.typ.isEmpty() ? QChar(' ') : found.typ.front();
        if (letter == 'P')
            cash(line, found);
        else if (letter == 'B')
            bank(line[DID], found);
        else if (letter == 'F')
            invoice(line[DID], found);
        else if (line[STYP].startsWith('F') && (letter == 'U' || letter == 'Z' || letter == ' ')) {
            // Offsets and write-offs of an invoice stand in its book.
            found.typ = line[STYP];
            // The type is replaced before the lookup because invoice() carries found.typ over into
            // its result. The invoice is found by SID here, not by DID.
            invoice(line[SID], found);
        }
        return found;
    }

private:
    void cash(Row& line, SourceDocument& found) const {
        using namespace POKLADNA;
        const auto document = cash_.find(ID, line[HLAKNIF::DID]);
        if (!document)
            return;
        // Receipts become PP and the other cash documents PV, whatever the line's own type said
        // after the P.
        const bool receipt = is_cash_receipt(*document);
        found = {receipt ? "PP" : "PV", (*document)[OZNPO], (*document)[CVUPO],
                 (*document)[DPOR],     (*document)[DATPO], document->number()};
        // A text already on the line is kept; the document's name is a fallback for a blank one.
        if (line[HLAKNIF::POZN].trimmed().isEmpty()) {
            // The second name is taken when it isn't blank and a setting asks for it: DPOZNPOP for
            // receipts, or DPOZNPOV for documents whose CASPOV is not zero. Otherwise the first
            // name is used.
            const bool second_text =
                !(*document)[NAZ2PO].trimmed().isEmpty() &&
                ((receipt && dod_[DOD::DPOZNPOP]) || (!(*document)[CASPOV].is_zero() && dod_[DOD::DPOZNPOV]));
            line.set(HLAKNIF::POZN, second_text ? (*document)[NAZ2PO] : (*document)[NAZPO]);
        }
    }
    void bank(const QString& id, SourceDocument& found) const {
        using namespace PLATBY;
        if (const auto item = bank_.find(ID, id))
            found = {found.typ, (*item)[BANPL], (*item)[CVUPL], 0, (*item)[DATPL], item->number()};
    }
    void invoice(const QString& id, SourceDocument& found) const {
        using namespace FAKTURY;
        if (const auto booked = invoices_.find(ID, id)) {
            // The date is DUZPFA, or PRIFA when that is empty.
            const Date supply = (*booked)[DUZPFA];
            found = {
                found.typ,       (*booked)[DRUFA], (*booked)[SBOFA], 0, supply.is_empty() ? (*booked)[PRIFA] : supply,
                booked->number()};
        }
    }

    Table& cash_;
    Table& bank_;
    Table& invoices_;
    Row dod_;
};

// Cash and bank lines are told by the first letter of their type. D stands for book FD, and a kind
// other than P, B or D falls to FO.
bool belongs_to(const Row& line, QChar journal) {
    const QString type = line[HLAKNIF::DTYP];
    if (journal == 'P' || journal == 'B')
        return type.startsWith(journal);
    const QString book = journal == 'D' ? "FD" : "FO";
    if (type == book)
        return true;
    // These are the types that SourceDocuments::of() looks up through STYP and SID. A line of type
    // U with STYP FD thus goes to the D journal; change both places together.
    const bool settles = type.isEmpty() || type.startsWith('U') || type.startsWith('Z') || type.startsWith(' ');
    return settles && line[HLAKNIF::STYP] == book;
}

// Prefix PO and period 201412 give PO_201412.xls in the folder.
QString file_in(const QString& folder, const QString& prefix, int period) {
    return Paths::join_path(folder, prefix + "_" + QString::number(period) + ".xls");
}

}

QString nazev_obdobi(int period, int language) {
    static const QStringList czech{"POC", "LED", "UNO", "BRE", "DUB", "KVE", "CEN",
                                   "CEC", "SRP", "ZAR", "RIJ", "LIS", "PRO"};
    static const QStringList german{"BEG", "JAN", "FEB", "MAZ", "APR", "MAI", "JUN",
                                    "JUL", "AUG", "SEP", "OKT", "NOV", "DEZ"};
    static const QStringList english{"BEG", "JAN", "FEB", "MAR", "APR", "MAI", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Language 1 is German and 2 English; other numbers fall back to Czech.
    const QStringList& names = language == 1 ? german : language == 2 ? english : czech;
    const int month = period % 100;
    // The test keeps the index within the 13 names, of which number 0 is the opening. In German
    // 201403 gives MAZ_2014, and 201413 gives XXX_2014.
    return (month <= 12 ? names[month] : "XXX") + "_" + QString::number(period / 100);
}

LedgerExport LedgerExport::proposed(Kh& kh) {
    return {.obdobi1 = kh.firm().urokp, .obdobi2 = kh.dod()[DOD::DOBD]};
}

// Covers the firm's own year, urok1 to urok2 with its opening; obdobi1 and obdobi2 have no effect
// here. Sums are gathered by account and period first, since the columns depend on the last period
// that has lines. The map's order puts the accounts in ascending order.
MemoryRows LedgerExport::turnovers(Kh& kh) const {
    const Firm& firm = kh.firm();
    const bool analytic = tvar == Shape::Analytic;
    // Sums by period and account, the closing document left out.
    std::map<std::pair<int, int>, Decimal> sums;
    LedgerReader(kh).scan({.periods = {firm.urok1, firm.urok2},
                           .opening_period = firm.urokp,
                           .centres = {centre_range(kh, stredisko)},
                           .without_closing_document = true},
                          [&](const LedgerRow& line) {
                              // Dividing by cfksu cuts the analytic part off: with a cfksu of
                              // 1000, 518001 becomes 518.
                              const int account = analytic ? line.ucet : line.ucet / firm.cfksu;
                              if (account == 0)
                                  return; // no place in the table
                              // The prefix vorn:: is needed, as the variable being declared hides
                              // the function of the same name in its own initialiser.
                              const int account_class =
                                  analytic ? vorn::account_class(firm, line.ucet) : synthetic_class(account);
                              if (nakl_vyn && !is_result_class(account_class))
                                  return;
                              // Debit less credit, so costs come out positive and revenues
                              // negative in the file.
                              sums[{account, line.obdobi}] += line.md - line.dal;
                          });

    // Closing periods are folded into December here too, so they don't add a column of their own.
    int highest = firm.urokp;
    for (const auto& [key, amount] : sums)
        highest = std::max(highest, as_month(key.second));
    // The columns stop at the last month with lines: if that is 201405 and the year starts in
    // 201401, the table has the opening and five months. With opening lines alone, just the
    // opening column remains.
    std::vector<int> periods{firm.urokp};
    for (int period = firm.urok1; period <= highest && int(periods.size()) <= columns_of_months;
         period = next_period(period))
        periods.push_back(period);

    const int language = int(kh.translator().language());
    std::vector<Column> columns{{language == 1   ? "KONTO"
                                 : language == 2 ? "ACCOUNT"
                                                 : "UCET",
                                 FieldType::Number, 8},
                                {language == 0 ? "NAZEV" : "NAME", FieldType::Text, 40}};
    for (const int period : periods)
        columns.push_back({nazev_obdobi(period, language), FieldType::Number, 16, 2});
    MemoryRows file(Schema::make(columns));

    std::map<int, std::vector<Decimal>> table;
    for (const auto& [key, amount] : sums) {
        const auto [account, stored_period] = key;
        // Must fold periods the same way as the search for the highest one above, or a closing
        // amount would find no column. 201413 is looked up as 201412.
        const int period = std::min(as_month(stored_period), firm.urok2);
        const auto column = std::ranges::find(periods, period);
        // Happens for a month past the cap on columns. The user is told, that sum is left out and
        // the rest go on.
        if (column == periods.end()) {
            kh.stop("EXPORTY - chyba v přiřazení období.");
            continue;
        }
        // A new account starts with a zero in every column, so months without lines show 0.00 and
        // the row matches the schema's width.
        auto& row = table.try_emplace(account, std::vector<Decimal>(periods.size(), 0.00_d)).first->second;
        // Added, not assigned, because December and the closing periods share one column.
        row[column - periods.begin()] += amount;
    }
    const AccountNames names(kh);
    for (auto& [account, amounts] : table) {
        // Turns turnovers into balances from left to right, opening included: 100, 20, -5 becomes
        // 100, 120, 115. It has to wait until all the sums are in the table.
        if (kumulovat)
            for (std::size_t i = 1; i < amounts.size(); ++i)
                amounts[i] += amounts[i - 1];
        const AccountName name = analytic ? names.analytic(account) : names.synthetic(account);
        Row row = file.blank();
        row.set_value(0, account).set_value(1, kh.translator().jaz(name.czech, name.german, name.english));
        // The first two columns hold the account and its name, hence the offset of 2.
        for (std::size_t i = 0; i < amounts.size(); ++i)
            row.set_value(int(i) + 2, amounts[i]);
        file.append(row);
    }
    return file;
}

// Selects the lines of one sub-ledger, finds their documents, sorts, and only then numbers them,
// so PORADI follows the order in the file.
MemoryRows LedgerExport::journal(Kh& kh, QChar kind) const {
    using namespace HLAKNIF;
    const NumberRange centres = centre_range(kh, stredisko);
    // An end that isn't after the start means the single period obdobi1: 201405 with 201403
    // exports just 201405.
    const NumberRange periods = obdobi1 >= obdobi2 ? NumberRange{obdobi1, obdobi1} : NumberRange{obdobi1, obdobi2};
    const SourceDocuments sources(kh);
    struct Found {
        Row line;
        SourceDocument document;
    };
    std::vector<Found> found;
    kh.table(HLAKNIF::table).scan([&](const Row& stored) {
        if (!periods.contains(stored[OBDOBI]) || !centres.contains(stored[HLAKNIF::STR]) || !belongs_to(stored, kind))
            return;
        // A copy, as of() may write the document's name into POZN. It has to be called before the
        // line is stored in found, or that text would be lost.
        Row line = stored;
        SourceDocument document = sources.of(line);
        found.push_back({line, document});
    });
    // Orders by period, then by cash desk, bank account or invoice kind, then by document and by
    // line.
    std::ranges::stable_sort(found, [](const Found& a, const Found& b) {
        return std::tuple(a.line[OBDOBI], a.document.druh, a.document.record, a.line.number()) <
               std::tuple(b.line[OBDOBI], b.document.druh, b.document.record, b.line.number());
    });

    const AccountNames names(kh);
    MemoryRows file(DENIK_XLS::columns);
    int poradi = 0;
    for (const Found& each : found) {
        const Row& line = each.line;
        const SourceDocument& document = each.document;
        file.append(file.blank()
                        .set(DENIK_XLS::PORADI, ++poradi)
                        .set(DENIK_XLS::OBDOBI, line[OBDOBI])
                        .set(DENIK_XLS::DATUM, datum_dokladu ? document.date : line[DAT])
                        .set(DENIK_XLS::TYP, document.typ)
                        .set(DENIK_XLS::DRUH, document.druh)
                        .set(DENIK_XLS::INTCIS, int(document.number))
                        .set(DENIK_XLS::DPOR, document.part)
                        .set(DENIK_XLS::DOKLAD, poznden(document.typ, document.druh, document.number, document.part))
                        .set(DENIK_XLS::UCET, line[UCET])
                        .set(DENIK_XLS::NAZ_UCT, names.analytic(line[UCET]).czech)
                        .set(DENIK_XLS::STR, line[HLAKNIF::STR])
                        .set(DENIK_XLS::NAZ_STR, names.centre(line[HLAKNIF::STR]))
                        .set(DENIK_XLS::ZAK, line[ZAK])
                        .set(DENIK_XLS::MD, line[MD])
                        .set(DENIK_XLS::DAL, line[DAL])
                        .set(DENIK_XLS::POZN, line[POZN])
                        .set(DENIK_XLS::SPARZN, line[SPARZN]));
    }
    return file;
}

// Unlike journal(), this needs no search for source documents, as the KNIHA line itself holds the
// document's kind and number.
MemoryRows LedgerExport::other_documents(Kh& kh) const {
    using namespace KNIHA;
    const Firm& firm = kh.firm();
    const NumberRange centres = centre_range(kh, stredisko);
    const bool from_opening = obdobi1 % 100 == 0;
    // When obdobi1 is an opening period, the firm's own opening is taken together with urok1 up to
    // obdobi2, and periods between urokp and urok1 are left out. Otherwise it is a plain range
    // with both ends included.
    const auto in_range = [&](int period) {
        return from_opening ? period == firm.urokp || (firm.urok1 <= period && period <= obdobi2)
                            : obdobi1 <= period && period <= obdobi2;
    };
    std::vector<Row> lines = kh.table(KNIHA::table).rows([&](const Row& line) {
        return in_range(line[OBDOBI]) && centres.contains(line[KNIHA::STR]);
    });
    // Lines of one document stay together, in the order of their record numbers.
    std::ranges::stable_sort(lines, [](const Row& a, const Row& b) {
        return std::pair(a[DOKLAD], a.number()) < std::pair(b[DOKLAD], b.number());
    });
    const AccountNames names(kh);
    MemoryRows file(OST_XLS::columns);
    for (const Row& line : lines)
        file.append(file.blank()
                        .set(OST_XLS::OBDOBI, line[OBDOBI])
                        .set(OST_XLS::DATUM, line[DAT])
                        .set(OST_XLS::DRUH, line[DDRUH])
                        .set(OST_XLS::DOKLAD, line[DOKLAD])
                        .set(OST_XLS::UCET, line[UCET])
                        .set(OST_XLS::NAZ_UCT, names.analytic(line[UCET]).czech)
                        .set(OST_XLS::STR, line[KNIHA::STR])
                        .set(OST_XLS::NAZ_STR, names.centre(line[KNIHA::STR]))
                        .set(OST_XLS::ZAK, line[ZAK])
                        .set(OST_XLS::MD, line[MD])
                        .set(OST_XLS::DAL, line[DAL])
                        .set(OST_XLS::POZN, line[POZN])
                        .set(OST_XLS::SPARZN, line[SPARZN]));
    return file;
}

// The two turnover shapes give one file that the user names. The journals go as five files with
// fixed names into a chosen folder.
bool LedgerExport::export_to_files(Kh& kh) const {
    const XlsStyle style = pres_excel ? XlsStyle::Formatted : XlsStyle::Plain;
    if (tvar != Shape::Journals) {
        const MemoryRows rows = turnovers(kh);
        const auto file = ulozxls(kh, "Název souboru:");
        if (!file)
            return false;
        if (!copytoxls(kh, rows, *file, style)) {
            kh.stop("Export nebyl proveden.");
            return false;
        }
        kh.inform(kh.tx("Uloženo do souboru") + " " + *file);
        return true;
    }
    const auto folder = kh.prompts().choose_folder("Vyberte složku pro export souborů", "EXPORT");
    if (!folder) {
        kh.stop("Export nebyl proveden.");
        return false;
    }
    const auto progress = kh.prompts().progress({});
    const int last = obdobi2;
    bool written = true;
    for (const auto& [kind, text, prefix] : {std::tuple{QChar('P'), "Exportuji deník pokladny", "PO"},
                                             {QChar('B'), "Exportuji deník banky", "BA"},
                                             {QChar('D'), "Exportuji deník dodavatelů", "DF"},
                                             {QChar('O'), "Exportuji deník odběratelů", "OF"}}) {
        progress->set_text(kh.tx(text));
        // The call stands before "&& written" so that one failed file doesn't keep the later ones
        // from being written. The failure is still remembered.
        written = copytoxls(kh, journal(kh, kind), file_in(*folder, prefix, last), style) && written;
    }
    progress->set_text(kh.tx("Exportuji deník ostatní doklady"));
    written = copytoxls(kh, other_documents(kh), file_in(*folder, "OST", last), style) && written;
    // One failure is enough for the message and false; files already written are left in the
    // folder.
    if (!written) {
        kh.stop("Export nebyl proveden.");
        return false;
    }
    kh.inform(kh.tx("Bylo vytvořeno 5 souborů ve složce") + "\n" + *folder + ".");
    return true;
}

}

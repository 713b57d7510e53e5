/*
 * Shows the internal documents of one year in a modal window and gives back the ID of the one
 * picked, with a flag for the year it came from. load_year copies the documents into rows in
 * memory and builds the choice of kinds from them, and show_kind narrows the grid to the kind
 * chosen. Ticking the box for the previous year runs load_year again on the tables in that year's
 * folder, so one list and one grid serve both years.
 */
#include "ui/dialogs/vyberdok.h"

#include "dictionary/dod.h"
#include "dictionary/drudokl.h"
#include "dictionary/idoklady.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/memory_rows.h"
#include "ui/lists.h"

namespace vorn {
namespace {

using namespace IDOKLADY;

/// The opening balance has the number 0, and the closing entries this one.
constexpr int closing_document = 99'999;

class VyberDok final : public FrmModal {
public:
    explicit VyberDok(Kh& kh) : FrmModal(kh, "vyberdok", "Výběr interního dokladu") {
        add({
            row({kinds_,
                 check_box("Z minulého roku", &previous_year_).enabled_if(has_previous_year()).on_change([this] {
                     change_year();
                 })}),
            grid(list_, {column("Období", OBDOBI, "9999/99"), column("Druh", DRUH),
                         column("Doklad", IDOKLADY::DOKLAD, "99999"), column("Obrat", OBRAT, amount_picture),
                         column("Popis", POZN), column("Počet", POC)})
                .fixed_columns()
                .on_pick([this] { accept(); })
                .named("IDOKLADY"),
            buttons({ok_button(" VYBER").tip("Vybrat aktuální doklad").enabled_when([this] { return list_.has_row(); }),
                     cancel_button(" konec").tip("Konec bez výběru")}),
        });
        // The list is filled before the seek, because load_year leaves the cursor on the first
        // row.
        load_year(kh.table(IDOKLADY::table), kh.table(DRUDOKL::table));
        list_.seek(OBDOBI, kh.dod()[DOD::DOBDU]);
    }

    ChosenDocument chosen() const { return {list_[ID], previous_year_}; }

private:
    QString previous(const TableDeclaration& declaration) const { return Paths::join_path(folder_, declaration.file); }

    // Both tables are needed, as the names of the kinds come from the second one. With an empty
    // folder name there is no previous year to offer.
    bool has_previous_year() const {
        return !folder_.isEmpty() && kh.session().exists(previous(IDOKLADY::table)) &&
               kh.session().exists(previous(DRUDOKL::table));
    }

    void change_year() {
        if (!previous_year_)
            return load_year(kh.table(IDOKLADY::table), kh.table(DRUDOKL::table));
        try {
            // Both files are opened before load_year starts. If either cannot be opened, the
            // current year's list is still in place and clearing the flag is enough.
            load_year(*kh.session().open_file(previous(IDOKLADY::table), {.read_only = true}),
                      *kh.session().open_file(previous(DRUDOKL::table), {.read_only = true}));
        } catch (const Error&) {
            previous_year_ = false;
            kh.stop("Data z mnulého roku nebyla nalezena.");
        }
    }

    void load_year(const RowSet& documents, const RowSet& kinds) {
        // Numbers 1 to 99998 pass, which leaves out the opening balance and the closing entries.
        const std::vector<Row> listed = documents.rows(
            [](const Row& row) { return row[IDOKLADY::DOKLAD] > 0 && row[IDOKLADY::DOKLAD] < closing_document; });
        Choices choices{{"Vše", Value()}};
        for (const std::vector<Row>& group : group_rows(listed, {DRUH})) {
            const QString code = group.front()[DRUH];
            // A kind that is missing from the table of kinds is still offered, by its code alone:
            // code A1 shows as "A1-".
            const auto kind = kinds.find(DRUDOKL::DRUH, code);
            choices.emplace_back(code + "-" + (kind ? (*kind)[DRUDOKL::NAZEV] : QString()), code);
        }
        documents_.clear();
        for (const Row& document : listed)
            documents_.append(document);
        // Back to all kinds, because the kind chosen before need not occur in the year just
        // loaded.
        kind_ = {};
        kinds_.set_choices(std::move(choices));
        show_kind();
    }

    void show_kind() {
        list_.set_filter([this](const Row& row) { return kind_.is_empty() || row[DRUH] == kind_.to_text(); });
        list_.move_to(0);
    }

    const QString folder_ = kh.dod()[DOD::DCKNIHAS].trimmed();
    // The order of these members matters: the cursor refers to the rows, and the combo box at the
    // end takes the address of kind_.
    MemoryRows documents_{columns};
    Cursor list_{documents_};
    Value kind_;
    bool previous_year_ = false;
    ComboBox& kinds_ = choice("Řada dokladů:", &kind_).skip_tab().on_change([this] { show_kind(); });
};

}

std::optional<ChosenDocument> vyberdok(Kh& kh) {
    VyberDok dialog(kh);
    return dialog.run() ? std::optional(dialog.chosen()) : std::nullopt;
}

}

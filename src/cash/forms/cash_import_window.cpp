#include "cash/forms/cash_import_window.h"

#include "cash/cash_import.h"
#include "cash/exchange_settings.h"
#include "platform/xbase/memory_rows.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_parent.h"

namespace vorn {
namespace {

namespace PSOUBORY {
// clang-format off
#define VORN_LIST(F) \
    F(CESTA, text, 40) /* the cash file's name */ \
    F(DATUM, date)     /* its date in the folder */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

constexpr int folder_width = 60;

/// Offers the cash files of the import folder; "Import" takes the chosen one, or the DALK program's, into the desk
/// that it names and then offers to pair what pays invoices.
class FmImpPo final : public FrmParent {
public:
    FmImpPo(Station& station, const QString& mode)
        : FrmParent(station), source_(mode == "DALKW" ? CashImportSource::Dalk : CashImportSource::Exchange) {
        const QString stored = cash_exchange_paths(kh).import_folder;
        folder_ = source_ == CashImportSource::Exchange ? folder_prefix(stored) : stored;
        for (const ExchangeFile& file : import_files(kh, source_, stored))
            files_.append(files_.blank().set(PSOUBORY::CESTA, file.name).set(PSOUBORY::DATUM, file.date));
        list_.move_to(0);
        add({
            grid(list_, {column("Název souboru pokladny", PSOUBORY::CESTA).stretch(),
                         column("Datum vytvoření", PSOUBORY::DATUM)})
                .named("soubory")
                .lines(10)
                .grow(),
            shown("Nastavená cesta:", &folder_).named("cesta").width(folder_width),
            buttons({gap(), button("Import", [this] { run(); }).named("import"),
                     button("Zpět", [this] { release(); }).named("zpet").cancels()}),
        });
    }

private:
    void run() {
        if (import_cash(kh, source_, list_.has_row() ? list_[PSOUBORY::CESTA] : QString()))
            release();
    }

    CashImportSource source_;
    QString folder_;
    MemoryRows files_{PSOUBORY::columns};
    Cursor list_{files_};
};

}

void register_cash_import(FormRegister& forms) {
    forms.add("FMIMPPO", [](Station& station, const FormArguments& arguments) -> std::unique_ptr<FrmParent> {
        return std::make_unique<FmImpPo>(station, arguments.argument.to_text().trimmed());
    });
}

}

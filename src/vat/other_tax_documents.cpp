#include "vat/other_tax_documents.h"

#include "dictionary/danej.h"
#include "frame/detail_merge.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/xbase/transaction.h"
#include "posting/kinds.h"
#include "posting/tax_fields.h"

namespace vorn {

const SharedEditor other_tax_document_editor("other_tax_document");

Row new_other_tax_document(Kh& kh) {
    const int period = obdobi(kh.datum());
    return kh.table(DANEJ::table).blank().set(DANEJ::OBDOBI1, period).set(DANEJ::OBDOBI2, period);
}

bool store_other_tax_document(Kh& kh, Row& document, const FieldCaption& captions) {
    using namespace DANEJ;
    enter_telling_save(kh, "store_other_tax_document");
    if (document[OBDOBI1] != document[OBDOBI2] && document[DDPRIZ] != vat_return::own_period)
        return kh.refuse(kh.tx("Pro interval měsíců lze nastavit pouze řádné daňové přiznání."));
    if (document[DDPRIZ] == vat_return::other_period && document[DDOBD] == document[OBDOBI1])
        document.set(DDPRIZ, vat_return::own_period);
    if (document[DDPRIZ] == vat_return::own_period)
        document.set(DDOBD, 0);
    Table& table = kh.table(DANEJ::table);
    if (document.number() != 0)
        // Another station may have changed or deleted the document meanwhile.
        return save_row(kh, other_tax_document_editor, table, document, captions, kh.tx("Doklad")) == RowSave::Stored;
    // The dialog takes the record once it is stored: one that failed to commit must not send the next save to it.
    Transaction transaction(kh.session());
    const Row stored = table.append(document);
    transaction.after_commit([&document, stored] { document = stored; });
    transaction.commit();
    return true;
}

}

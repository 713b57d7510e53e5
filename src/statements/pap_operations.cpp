/*
 * Copies the descriptive fields between operation rows and writes an edited row back to the table
 * by its ID.
 */
#include "statements/pap_operations.h"

#include "dictionary/pap_operace.h"
#include "frame/kh.h"

namespace vorn {

using namespace PAP_OPERACE;

void copy_pap_description(const Row& from, Row& to) {
    for (const AnyField& field :
         {AnyField(ZKRATKA), AnyField(NAZEV), AnyField(UCET), AnyField(POHYB), AnyField(ICO_AP), AnyField(ICO_TRAN)})
        to.set_value(field, from.value(field));
}

bool store_pap_operation(Kh& kh, Row& edited, bool is_new) {
    Table& operations = kh.table(table);
    // The appended row is assigned back to edited, so the caller goes on with the new ID.
    if (is_new)
        edited = operations.append(edited.set(ID, kh.unique_name()));
    else if (operations.find(ID, edited[ID]))
        operations.update(edited);
    else
        return kh.refuse("Změny nebyly uloženy.");
    return true;
}

}

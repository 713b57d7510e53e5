/*
 * Keeps a list table by record number: a new row starts blank, and storing or removing reads the
 * row afresh first, so a caller passes nothing but the number and the new texts.
 */
#include "masterdata/other_actions.h"

#include "dictionary/ost_akce.h"
#include "frame/kh.h"

namespace vorn {

using namespace OST_AKCE;

RecordNumber add_other_action(Kh& kh) {
    Table& actions = kh.table(OST_AKCE::table);
    return actions.append(actions.blank()).number();
}

void store_other_action(Kh& kh, RecordNumber action, const QString& name, const QString& program) {
    Table& actions = kh.table(OST_AKCE::table);
    actions.update(actions.read(action).set(NAZEV, name).set(PRG, program));
}

void remove_other_action(Kh& kh, RecordNumber action) {
    Table& actions = kh.table(OST_AKCE::table);
    actions.remove(actions.read(action));
}

}

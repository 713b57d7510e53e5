#pragma once

namespace vorn {

class FormRegister;
class Kh;
class MemoryRows;

void register_admin_forms(FormRegister& forms);
/// The transfer of books between installations over FTP.
void register_transfer_forms(FormRegister& forms);
/// A unit's turnovers for its parent unit, and a parent's import of them.
void register_parent_unit_forms(FormRegister& forms);
/// Shows the postings, or with `vat_records` the VAT records, that a purge would delete; true for " Vyčistit".
bool fmcistit(Kh& kh, MemoryRows& listed, bool vat_records);
/// The administrator's repair tasks.
void register_administrator_forms(FormRegister& forms);
/// The users' own copies of built-in layouts.
void register_user_layout_forms(FormRegister& forms);

}

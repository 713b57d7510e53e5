#pragma once

namespace vorn {

class FormRegister;

/// The windows of the ledger that stand on their own: the automatic pairing.
void register_ledger_forms(FormRegister& forms);
/// The browse of every pairing of a payment with an invoice.
void register_pairings_browse(FormRegister& forms);
/// The customers sought in a page of the insolvency register.
void register_insolvency_check(FormRegister& forms);
/// The reminders to all customers at once.
void register_bulk_reminders(FormRegister& forms);
/// The reminders to one customer.
void register_reminders(FormRegister& forms);
/// The report of unpaid invoices.
void register_unpaid_invoices(FormRegister& forms);
/// The booking of open invoices off the ledger.
void register_booking_off(FormRegister& forms);
/// The moving of open invoices to another ledger account.
void register_reposting(FormRegister& forms);
/// The list of offsets and the offset editor.
void register_offsets(FormRegister& forms);
/// The opening state of unpaid invoices and its invoice editor.
void register_opening_state(FormRegister& forms);
/// The carry-over of unpaid invoices from the previous year.
void register_carry_over(FormRegister& forms);

}

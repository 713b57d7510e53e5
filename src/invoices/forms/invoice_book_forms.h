#pragma once

namespace vorn {

class FormRegister;

/// The windows over the booked invoices: the browsers, the booked invoice, revaluation, the kinds, the import settings,
/// the receivable blocks and the prints of the books.
void register_invoice_book_forms(FormRegister& forms);

// Each window's own part of it.
void register_invoice_browser(FormRegister& forms);
void register_booked_invoice(FormRegister& forms);
void register_revaluation(FormRegister& forms);
void register_book_prints(FormRegister& forms);
void register_other_reports(FormRegister& forms);
void register_routing_reprint(FormRegister& forms);
void register_invoice_kinds(FormRegister& forms);
void register_receivable_blocks(FormRegister& forms);
void register_import_settings(FormRegister& forms);

}

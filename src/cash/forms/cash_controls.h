#pragma once

#include "ui/lists.h"

/// What the entry window's pages and the editor of a split document have in common. A `document` is a head or a line,
/// and must live as long as the form.
namespace vorn {

/// "DPH" for a VAT payer, and "Univ.".
Choices posted_line_types(Kh& kh);

/// The partner's number, name and VAT id. Tab stops at the VAT id only after a tax document's expense was left without
/// a partner from the address book.
Control& partner_boxes(Row& document, const QString& name_caption);
/// The account, centre and job of a line, under these three captions.
Control& line_account_boxes(Row& line, const QString& account_caption, const QString& centre_caption,
                            const QString& job_caption);

/// The users who may sign a document, by name, after `first`, which stands for 0. A retired user is offered only when
/// he is one of `signed_by`, the persons that a stored document names.
Choices user_choices(Kh& kh, const QString& first, const std::vector<int>& signed_by = {});

/// The read-only list of a split document's lines.
KhGrid& split_grid(Kh& kh, Cursor& lines);

// The buttons of a list of lines. Tab passes them by, and a half-typed code does not stand in their way.
Button& line_up_button(Action action);
Button& line_down_button(Action action);
Button& insert_line_button(Action action);
Button& remove_line_button(Action action);

}

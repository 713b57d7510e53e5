#pragma once

#include "platform/xbase/row.h"

/// The dialogs in which the lookups let the user name a code.
namespace vorn {

class Kh;
class PlainBox;

/// Also sets whether the account's synthetic account takes cost centres and jobs.
void name_account(Kh& kh, Row account);
void name_centre(Kh& kh, Row centre);
void name_job(Kh& kh, Row job);

/// Gives a box the partner lookup, from which it takes the company number.
PlainBox& picks_company_number(PlainBox& box);

}

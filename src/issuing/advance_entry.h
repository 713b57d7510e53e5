#pragma once

namespace vorn {

struct Firm;
class TiskFa;

/// The VAT and the total of an advance invoice from its base and rate. A rate that is none of the firm's becomes
/// the basic rate; the VAT is always on top of the base.
void advance_amounts(TiskFa& document, const Firm& firm);

}

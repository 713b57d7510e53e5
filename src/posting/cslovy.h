#pragma once

#include "platform/base/decimal.h"

namespace vorn {

/// An amount in Czech words, written together as on a voucher: 1 200,50 is "jedentisícdvěstě50/100".
QString cslovy(const Decimal& amount);

}

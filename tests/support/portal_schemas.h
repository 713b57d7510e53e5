#pragma once

#include <QString>

namespace vorn {

/// What the tax portal would refuse in a filing, by our schema of its rules for the filing's form (tests/support/
/// filings), as xmllint reports it; empty when it would take the file. A form without a schema is reported too.
QString portal_refusals(const QString& path);

}

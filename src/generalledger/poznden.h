#pragma once

#include <QString>

namespace vorn {

/// The label of a document in listings: "PP-01-125/2" for a part of a cash document, "BA-01-12/5" for an item of a bank
/// statement, "FD-10-345" for the rest.
QString poznden(const QString& type, const QString& kind, qint64 number, int part = 0);

}

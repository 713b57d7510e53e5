#pragma once

#include "platform/xbase/table.h"

namespace vorn {

/// A part of a document's tax base under the reverse charge, by kind of supply.
struct ReverseChargeLine {
    int id_pln = 0;
    Decimal zaklad = {};
    Decimal mnozst = {};
    /// The stored record, which stays with the line through edits and merges; 0 for a line not stored yet.
    RecordNumber record = 0;

    /// The same supply, base and quantity, wherever stored.
    bool operator==(const ReverseChargeLine& other) const {
        return id_pln == other.id_pln && zaklad == other.zaklad && mnozst == other.mnozst;
    }
};
using ReverseChargeLines = std::vector<ReverseChargeLine>;

/// The stored reverse-charge lines of one document, in PDP_ZAZ or in the file of staged invoices.
class ReverseChargeRecords {
public:
    // DRUH
    static constexpr auto of_invoice = "F";
    static constexpr auto of_cash_document = "P";

    ReverseChargeRecords(Table& table, QString kind, QString document)
        : table_(table), kind_(std::move(kind)), document_(std::move(document)) {}

    ReverseChargeLines load() const;
    /// Stores the lines, whose bases and quantities are whole numbers: each line over its own record, a line without
    /// one as a new record; the records of no line go.
    void store(const ReverseChargeLines& lines) const;

private:
    std::vector<Row> stored() const;

    Table& table_;
    QString kind_;
    QString document_;
};

/// Only these lines are reported, and only these are kept with a booked document.
ReverseChargeLines lines_with_base(ReverseChargeLines lines);

}

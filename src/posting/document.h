#pragma once

#include "posting/doklad.h"
#include "posting/reverse_charge.h"

namespace vorn {

class Transaction;

/// One cash document, bank item, invoice or offset in memory, while it is entered, corrected or posted.
///
/// Loading one makes it a stored document, and saving that writes back only the fields changed since. Saving a new one
/// adds a row and leaves the object new, so that an import can fill it and save again.
class Document {
public:
    virtual ~Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    template <class T>
    T operator[](const Field<T>& field) const {
        return row[field];
    }
    template <class T>
    Row& set(const Field<T>& field, const std::type_identity_t<T>& value) {
        return row.set(field, value);
    }

    QString id() const;
    bool is_stored() const { return loaded_ != nullptr; }
    /// Starts a new document with all fields empty. The posting lines stay.
    void prazdna();

    /// The fields, for a form to bind to.
    Row row;
    Doklad doklad;
    ReverseChargeLines pdp;
    /// Why the last check failed.
    QString kontrola_chyba;

protected:
    Document(Kh& kh, Row blank);

    void load(const Row& stored);
    /// Takes the fields as they are for the stored ones.
    void attach() { loaded_ = std::make_shared<Row>(row); }
    /// Keeps the fields but makes the next save add a row.
    void detach() { loaded_.reset(); }
    /// The fields as they were loaded or last saved; null for a new document.
    const Row* as_loaded() const { return loaded_.get(); }
    /// Lays the changed fields over the row as it is stored now. Nothing when the row is gone.
    std::optional<Row> store_changes(Transaction& transaction, Table& table);
    /// Takes over what a posting or a pairing has changed in the stored row.
    void take_changes(const Row& before, const Row& after);
    /// Commits, and then tells this station's lists.
    void commit(Transaction& transaction) const;
    bool fail_check(const QString& message);

    Kh& kh_;

private:
    std::shared_ptr<Row> loaded_;
};

/// Tells this station's lists of a changed document once the save is committed.
void announce_after(Kh& kh, Transaction& transaction, const QString& document_id);

}

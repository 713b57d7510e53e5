#pragma once

#include "frame/edit_conflicts.h"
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

    /// Before a stored document is saved, and before its save takes locks: when another station stored other values in
    /// the fields changed here since it was loaded, asks whether to write over them. No takes the document as it is
    /// stored now with the other changes laid over it, and answers false. A save that then finds, under its lock, a
    /// conflict not asked about writes nothing and throws ChangedMeanwhile, for `save_asking` to ask again.
    /// `listed` are the conflicts in the lists that the save writes with the document, asked about with its fields.
    bool settle_conflicts(const std::vector<EditConflict>& listed = {});
    /// How that question names the fields; a window gives the captions of its boxes.
    FieldCaption captions;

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
    /// The table that holds the stored document.
    virtual const TableDeclaration& home() const = 0;
    /// Lays the changed fields over the row as it is stored now. Nothing when the row is gone.
    std::optional<Row> store_changes(Transaction& transaction, Table& table);
    /// Lays over the stored row the fields of `wanted` that differ from the document as loaded, as `store_changes`
    /// does with the whole document.
    void store_fields(const Row& wanted, Row& stored);
    /// Takes over what a posting or a pairing has changed in the stored row.
    void take_changes(const Row& before, const Row& after);
    /// Inside the save, before the lists are written: throws ChangedMeanwhile when they now hold a conflict that the
    /// user was not asked about.
    void check_listed(const std::vector<EditConflict>& now) const { question_.check(now); }
    /// Commits, and then tells this station's lists.
    void commit(Transaction& transaction) const;
    bool fail_check(const QString& message);

    Kh& kh_;

private:
    /// The loaded document with `wanted` laid over it, so that its changes count as changed.
    Row edited(const Row& wanted) const;

    std::shared_ptr<Row> loaded_;
    /// The question about other stations' values and what the user chose to write over.
    ConflictQuestion question_;
};

/// Tells this station's lists of a changed document once the save is committed.
void announce_after(Kh& kh, Transaction& transaction, const QString& document_id);

}

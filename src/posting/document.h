#pragma once

#include "frame/edit_conflicts.h"
#include "frame/rollback.h"
#include "posting/doklad.h"
#include "posting/reverse_charge.h"

namespace vorn {

class Transaction;

/// One cash document, bank item, invoice or offset in memory, while it is entered, corrected or posted.
///
/// Loading one makes it a stored document, and saving that writes back only the fields changed since. Saving a new one
/// adds a row and leaves the object new, so that an import can fill it and save again.
///
/// A stored document saves through the three-way merge (`store_merged`): what it loaded, what it holds now and what is
/// stored now, for its fields and for the lists that it saves with them. What only another station changed comes into
/// the document, what only this one changed is written, and what both changed is asked about.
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

    /// How that question names the fields; a window gives the captions of its boxes.
    FieldCaption captions;
    /// Whether the last save that stored nothing did so because the user kept another station's values ("Ne"): the
    /// document then holds what is stored with the user's other edits laid over it.
    bool kept_theirs() const { return edit_.kept_theirs(); }
    /// The fields as they were loaded or last saved, or as they were stored when the user kept another station's
    /// values; null for a new document.
    const Row* as_loaded() const { return loaded_.get(); }

    /// How a stored document saves through the three-way merge.
    struct StoredSave {
        /// The fields as this save would store them: the whole document unless it writes only some of them, such as
        /// the tax of a document that is only looked at.
        std::function<Row()> wanted;
        /// Inside the transaction, with the row as stored before and as it is about to be stored (what the merge
        /// writes laid over it): writes what follows from the change, such as balances. A refusal answers its words,
        /// told once the save is rolled back.
        std::function<Verdict(const EditMerge& merge, const Row& before, Row& after)> follow;
        /// The words that tell that the row is gone or that another station holds its lock; by default the correction
        /// was not stored.
        std::function<Verdict()> refused;
    };

    /// The fields, for a form to bind to.
    Row row;
    Doklad doklad;
    ReverseChargeLines pdp;
    /// Why the last check failed.
    QString kontrola_chyba;

protected:
    /// Its saves are those of `editor`.
    Document(Kh& kh, Row blank, const SharedEditor& editor);

    void load(const Row& stored);
    /// Takes the fields as they are for the stored ones.
    void attach();
    /// Keeps the fields but makes the next save add a row.
    void detach() { loaded_.reset(); }
    /// The table that holds the stored document.
    virtual const TableDeclaration& home() const = 0;
    /// What a refusal calls the document when another station removed it, as the object of the sentence.
    virtual QString record_name() const { return "Doklad"; }

    /// Saves a stored document as the merge decides, asking about what both this document and another station
    /// changed; the lists of `lists` go with it. After "Ne" the document holds what is stored with its other edits laid
    /// over it, and answers false with `kept_theirs`; after a save it holds what is stored. Every other false has been
    /// told: a row that is gone or locked, a refusal of `follow`, another station that kept changing the row.
    bool store_merged(const StoredSave& how = {});
    /// The same inside the caller's transaction, for a stored document that another document's save writes with it
    /// and that is not used after it: nothing can be asked there, so a change of another station since the read
    /// refuses the save; it shows nothing, and a refusal answers its words.
    Verdict write_merged(Transaction& transaction, const StoredSave& how = {});
    /// Lays into stored fields what the document derives from them when it is loaded, such as the currency fields of a
    /// document in crowns, so that the merge compares what the document holds with what was stored alike.
    virtual void derive(Row& fields) const;
    /// The lists that a stored document saves with its fields, each by its caption: as this document would store them,
    /// or as they are stored now (`stored`).
    virtual std::map<QString, EditState::Entries> lists(bool stored) const;
    /// Lays into the document the entries of its lists that the merge keeps as stored.
    virtual void take_stored_lists(const EditMerge& merge);
    /// Inside the save: writes the lists as the merge decided.
    virtual void write_lists(const EditMerge& merge);

    /// The reverse-charge lines as the merge sees them: each by its record, one typed since the read by its place.
    static EditState::Entries reverse_charge_entries(const QString& caption, const ReverseChargeLines& lines);
    /// The lines that the merge of the list `caption` decided, from those of this document and those stored.
    static ReverseChargeLines merged_reverse_charge(const EditMerge& merge, const QString& caption,
                                                    const ReverseChargeLines& ours, const ReverseChargeLines& stored);
    /// Takes over what a posting or a pairing has changed in the stored row.
    void take_changes(const Row& before, const Row& after);
    /// Commits, and then tells this station's lists.
    void commit(Transaction& transaction) const;
    /// Inside the save of a new document, before it draws its identity and number into the fields: when the save does
    /// not commit, the document is laid back as it is now, so that the window bound to it shows what was typed and the
    /// next save draws them anew. Whoever saves it may go on using them inside the same transaction.
    void keep_until_commit(Transaction& transaction);
    bool fail_check(const QString& message);

    Kh& kh_;

private:
    Verdict refusal(const StoredSave& how) const;
    /// How the merge sees and writes this document; `last` holds the row as the merge last read it.
    MergedSave merged_save(const StoredSave& how, std::optional<Row>& last);

    std::shared_ptr<Row> loaded_;
    RollbackRestore kept_;
    /// What the document counts as read for the merge: the fields follow `loaded_`, the lists are kept here.
    ThreeWayEdit edit_;
};

/// Tells this station's lists of a changed document once the save is committed.
void announce_after(Kh& kh, Transaction& transaction, const QString& document_id);

}

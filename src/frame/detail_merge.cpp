/*
 * Saves an edited row by giving the three-way merge callbacks that read the window's copy, read
 * the stored row, take over stored values and write the result. The row's original values are the
 * common base, so a field counts as the user's edit only where the copy differs from them.
 */
#include "frame/detail_merge.h"

#include "platform/xbase/transaction.h"

namespace vorn {

RowSave save_row(Kh& kh, const SharedEditor& editor, Table& table, Row& row, const FieldCaption& captions,
                 const QString& record_name) {
    // Kept apart because take_stored assigns the row anew, while every read and the lock must go
    // to the same record.
    const RecordNumber number = row.number();
    ThreeWayEdit edit(editor);
    edit.read(EditState().add_fields(row.original()));
    const bool stored =
        edit.save(kh, {
                          .window = [&] { return EditState().add_fields(row); },
                          .stored = [&]() -> std::optional<EditState> {
                              const Row now = table.read(number);
                              if (now.is_deleted())
                                  return std::nullopt;
                              return EditState().add_fields(now);
                          },
                          .take_stored = [&](const EditMerge& merge) { row = merge.rebased(row, table.read(number)); },
                          .write =
                              [&](const EditMerge& merge, Transaction&) {
                                  // The lock is held until this callback returns, so the row read
                                  // next cannot be changed by another station before the update.
                                  const Lock lock = table.lock_record(number);
                                  if (!lock)
                                      return kh.busy(table);
                                  Row now = table.read(number);
                                  // Only the merged fields go into the fresh row; writing the
                                  // window's copy whole would undo other stations' changes.
                                  merge.write_fields(row, now);
                                  table.update(now);
                                  return Verdict::stores();
                              },
                          .captions = captions,
                          .record = record_name,
                      });
    // Tells a user who kept the stored values from a save that failed.
    return stored ? RowSave::Stored : edit.kept_theirs() ? RowSave::KeptTheirs : RowSave::Failed;
}

}

// A work area: one open table under an alias, the index orders of the index
// files opened with it, a record pointer and the current record.
//
// Order 0 is the natural record order; orders 1.. are the tags of the index
// files in the order the files were added. Records marked deleted are passed
// over by seek, skip, top and bottom while the session hides them, and are
// still reached by go_to and counted by record_count. Past the last record
// the area is at its end: eof, record number count + 1, every field blank.
//
// Changes go into the current record and reach the file on commit(), which
// also moves the record's keys in every order whose expression uses a
// changed field; moving the record pointer or unlocking commits first. On a
// shared table a record must be locked (lock_record, or append_blank which
// leaves the new record locked) before it is changed. What other processes
// commit is seen from the next seek, top, bottom, go_to or lock on; a scan
// by skip may read ahead in blocks.
//
// A commit that moves keys, and an append until its first commit, are one
// change under the write marks of the compound index files (write_mark.h).
// A dead writer's mark is healed, by rebuilding the index file from the
// table, when the area opens the index file, takes the numbering lock,
// begins a change or moves (a skip in an order: when a step reads the index
// file, which a step in the leaf in memory does not): a reader never walks a
// tree a writer left half changed, and a number is never taken below a
// record the writer stored.
//
// An index whose character keys follow another order than this engine's
// (require_engine_key_order) is read as it stands, but the first change or
// append through the area is refused with a TableError before anything is
// written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/dbf_table.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/file_locks.h"
#include "platform/tables/index_order.h"
#include "platform/tables/record_reader.h"

namespace dz::tables {

class Session;

class Area {
 public:
  Area(Session& session, std::unique_ptr<DbfTable> table, std::shared_ptr<FileLocks> locks,
       std::string alias, bool shared);
  ~Area();
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;

  const std::string& alias() const { return alias_; }
  const std::string& full_file_name() const { return full_file_name_; }
  bool shared() const { return shared_; }
  const Schema& schema() const { return table_->schema(); }
  const DbfTable& table() const { return *table_; }
  // Field names ignore case.
  std::optional<size_t> field_index(std::string_view name) const { return table_->field_index(name); }

  // Opens a compound index file (".CDX" added when the name has no
  // extension) with all its tags; the first becomes current, at the top, when
  // the area had no order. False after a sharing violation on the file.
  bool add_index_file(const std::string& path);
  // Opens a single-key index file (".NTX" added when the name has no
  // extension) as one more order; made current as above.
  bool add_ntx_file(const std::string& path);
  // Builds a new compound index file holding one tag over every record, and
  // makes it the current order, at the top. False after a sharing violation
  // on an existing file of that name.
  bool index_on(const std::string& expression, const std::string& cdx_path, const std::string& tag);

  int order() const { return order_; }
  void set_order(int order);  // the record pointer stays
  int order_count() const { return int(orders_.size()); }
  // Full path of the index file holding the order; "" for order 0.
  std::string order_file(int order) const;
  std::string order_expression(int order) const;

  // Seeks in the current order: a text by prefix (an empty text finds the
  // first key), numbers and dates by value. Not found: at the end, or with
  // soft on the first greater key.
  bool seek(const Value& key, bool soft = false);
  bool found() const { return found_; }
  void go_top();
  void go_bottom();
  void skip(long n = 1) {
    if (n != 1 || !skip_in_hand()) skip_by(n);
  }
  // skip(1) on to the first visible record that `wanted` accepts (at the
  // end, none). In an index order `wanted` may first see a record's fields,
  // number and deleted mark straight in the table's shared view, so that
  // the records it turns down are never copied; the record it accepts is
  // copied and asked again. It reads the record through the accessors,
  // not through record().
  void skip_to(const std::function<bool(const Area&)>& wanted);
  void go_to(uint32_t recno);
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  uint32_t recno() const { return recno_; }
  uint32_t record_count();  // deleted records included; read afresh
  bool deleted() const { return current_bytes()[0] == kDeletedMark; }
  // The current record as stored, deleted mark first.
  const std::string& record() const { return record_; }

  // Values of the current record. Throw TableError for an unknown field.
  Value value(std::string_view field) const;
  // The same by the field's position, found once with field_or_throw, for
  // loops over many records.
  size_t field_or_throw(std::string_view name) const;
  Value field_value(size_t field) const;
  std::string_view field_text(size_t field) const { return stored(field); }
  double field_number(size_t field) const {
    const char type = schema()[field].type;
    return type == 'N' || type == 'F' ? decode_number(stored(field)) : 0.0;
  }
  std::string text(std::string_view field) const;  // as stored, blank padded
  // The stored bytes, valid until the record pointer moves.
  std::string_view text_view(std::string_view field) const;
  double number(std::string_view field) const;
  Date date(std::string_view field) const;
  bool logical(std::string_view field) const;

  // A text longer than the field is cut. Throws TableError for a value that
  // does not suit the field, at the end, or on an unlocked shared record.
  void replace(std::string_view field, const Value& value);
  void commit() {
    if (dirty_ || keys_pending_) write_pending();
  }
  // One attempt; the area holds at most one record lock, so locking another
  // record releases the previous one. The record is read afresh once locked.
  bool lock_record();
  void unlock();
  // Appends a blank record, current and locked. Its keys go into every order
  // at its first commit, from what it then holds, so that a reader of an
  // order sees it from that commit on. False when the header lock is refused
  // (the session's network-error flag is then set).
  bool append_blank();
  void mark_deleted();

  // The lock two workstations take around "read the highest key, append" so
  // that they number new records apart. Waits for other processes; false only
  // when another work area of this process holds it.
  bool lock_numbering();
  void unlock_numbering();

  // Commits, then gives up every lock and open of the area's files.
  void close();

 private:
  struct IndexFile;
  using OpenOrders = std::function<std::vector<std::unique_ptr<IndexOrder>>(const std::string& full_path)>;

  IndexOrder* active() const { return order_ == 0 ? nullptr : orders_[size_t(order_ - 1)]; }
  std::string_view stored(size_t field) const {
    return std::string_view(current_bytes() + table_->field_offset(field), size_t(schema()[field].width));
  }
  void write_pending();  // the changes commit() writes
  std::string key_of(const IndexOrder& order, const std::string& record) const;
  void check_writable();
  void check_key_order();
  bool uses_changed_field(const IndexOrder& order) const;
  bool move_keys(IndexOrder& order, bool appended);
  void start_change();
  void release_record_lock();
  bool open_index_file(const std::string& path, bool compound, const OpenOrders& open_orders);
  ForEachRecord every_record();  // every record, as the table now counts them
  // Write marks of the index files (see write_mark.h): a dead writer's mark
  // healed by rebuilding the index file; a change begun and ended.
  void heal(IndexFile& file);
  void heal_index_files();
  void mark_change();
  void unmark_change(bool done);
  bool moves_some_key() const;
  void attach(std::unique_ptr<IndexFile> file);

  // Moves: each leaves the area on a record or at its end.
  bool load(uint32_t recno);
  bool visible() const;
  std::optional<IndexEntry> first_visible(std::optional<IndexEntry> entry, bool forward);
  uint32_t first_visible(uint32_t recno, bool forward);  // 0 when none
  bool step_entry(IndexOrder& order, bool forward);
  bool read_stepped_record(IndexOrder& order, bool forward);
  bool step_to_visible(IndexOrder& order, bool forward);
  bool skip_in_hand();  // skip(1) when it is a walk's common case
  void skip_by(long n);
  bool turned_down_in_view(uint32_t recno, const std::function<bool(const Area&)>& wanted);
  const char* current_bytes() const { return looked_at_ ? looked_at_ : record_.data(); }
  // Every move starts here: the pending changes written, and the marks of
  // dead writers healed, or, with heal_at_steps (a walk by steps in an
  // order), left to the steps that read the index file.
  void start_move(bool explicit_positioning, bool heal_at_steps = false);
  void stand_on(uint32_t recno, std::optional<IndexEntry> entry);
  void stand_on_current();  // recomputes the entry of the active order
  void stand_at_end();
  void move_from_end_backwards();

  Session& session_;
  std::unique_ptr<DbfTable> table_;
  std::shared_ptr<FileLocks> locks_;
  RecordReader reader_;
  std::string alias_;
  std::string full_file_name_;
  bool shared_;

  std::vector<std::unique_ptr<IndexFile>> index_files_;
  std::vector<IndexOrder*> orders_;
  int order_ = 0;

  uint32_t recno_ = 0;
  std::optional<IndexEntry> entry_;  // position in the active order
  bool eof_ = true;
  bool bof_ = false;
  bool found_ = false;
  std::string record_;    // the current record as changed
  const char* looked_at_ = nullptr;  // while skip_to tests a record in the view: its bytes
  std::string original_;  // as it was before the pending changes
  std::vector<bool> changed_;
  bool dirty_ = false;
  bool keys_pending_ = false;  // appended, and in no order yet
  bool marked_ = false;        // in a change under the write marks
  uint32_t locked_recno_ = 0;
  bool closed_ = false;
};

}  // namespace dz::tables

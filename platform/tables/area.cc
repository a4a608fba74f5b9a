#include "platform/tables/area.h"

#include "platform/base/text.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/key_order.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "platform/tables/write_mark.h"

namespace dz::tables {
namespace {

// A walk in an order has the processor fetch the record this many entries
// on while it reads the current one, so that the record is in its cache by
// the time the walk reaches it (records in key order lie apart in memory).
constexpr size_t kFetchAhead = 4;

}  // namespace

// An index file open in the area: its orders, its open lock and, for a
// compound index file, its write mark.
struct Area::IndexFile {
  std::string path;
  std::shared_ptr<FileLocks> locks;
  bool shared = true;
  std::unique_ptr<WriteMark> mark;
  std::vector<std::unique_ptr<IndexOrder>> orders;
  bool key_order_known = false;  // checked before the first write through this area

  ~IndexFile() {
    // The orders go first, so none of them outlives the hold on its file.
    orders.clear();
    if (!locks) return;
    // An exception leaving a destructor would end the process.
    try {
      locks->close(shared);
    } catch (const TableError&) {
      // the descriptor goes away with the last user; so does the lock
    }
  }
};

// table_ is declared before reader_, full_file_name_, record_ and changed_, which are built from
// it; the order of declaration in the class decides this, not the order of this list.
Area::Area(Session& session, std::unique_ptr<DbfTable> table, std::shared_ptr<FileLocks> locks,
           std::string alias, bool shared)
    : session_(session),
      table_(std::move(table)),
      locks_(std::move(locks)),
      reader_(*table_),
      alias_(std::move(alias)),
      full_file_name_(absolute_path(table_->path())),
      shared_(shared),
      record_(table_->blank_record()),
      changed_(table_->schema().size(), false) {
  // A new area stands at its end until its first move: with 10 records, recno_ is 11.
  recno_ = table_->record_count() + 1;
}

Area::~Area() {
  if (closed_) return;
  try {
    close();
  } catch (const TableError&) {
    // a failure here has nobody to tell; the kernel drops the locks with the file
  }
}

void Area::close() {
  if (closed_) return;
  closed_ = true;
  std::exception_ptr failure;
  try {
    commit();
  } catch (const TableError&) {
    failure = std::current_exception();  // the locks go all the same
  }
  if (marked_) unmark_change(false);  // a new record whose keys never went in
  release_record_lock();
  unlock_numbering();
  orders_.clear();
  index_files_.clear();
  locks_->close(shared_);
  if (failure) std::rethrow_exception(failure);
}

// ---- Index files and orders

void Area::attach(std::unique_ptr<IndexFile> file) {
  const bool had_order = order_ != 0;
  // Taken before the new orders are added: with two already open, the first new one is number 3.
  const int first_new = int(orders_.size()) + 1;
  for (auto& order : file->orders) orders_.push_back(order.get());
  // Read now because the move below empties file.
  const bool has_orders = !file->orders.empty();
  index_files_.push_back(std::move(file));
  if (!had_order && has_orders) {
    order_ = first_new;
    go_top();
  }
}

bool Area::add_index_file(const std::string& path) {
  return open_index_file(with_extension(path, ".CDX"), true, [&](const std::string& full_path) {
    return open_cdx_file(full_path, table_->schema());
  });
}

bool Area::add_ntx_file(const std::string& path) {
  return open_index_file(with_extension(path, ".NTX"), false, [&](const std::string& full_path) {
    std::vector<std::unique_ptr<IndexOrder>> orders;
    orders.push_back(open_ntx_file(full_path, table_->schema()));
    return orders;
  });
}

bool Area::open_index_file(const std::string& path, bool compound, const OpenOrders& open_orders) {
  session_.clear_net_error();
  const std::string full_path = absolute_path(path);
  auto locks = FileLocks::of(OsFile::open(full_path));
  if (!locks->open(shared_)) {
    session_.note_sharing_violation();
    return false;
  }
  auto file = std::make_unique<IndexFile>();
  file->path = full_path;
  file->locks = std::move(locks);  // closed again by the file if opening fails
  file->shared = shared_;
  if (compound) {
    file->mark = std::make_unique<WriteMark>(full_path);
    heal(*file);
  }
  file->orders = open_orders(full_path);
  attach(std::move(file));
  return true;
}

bool Area::index_on(const std::string& expression, const std::string& cdx_path, const std::string& tag) {
  commit();
  session_.clear_net_error();
  const std::string path = absolute_path(with_extension(cdx_path, ".CDX"));
  std::shared_ptr<FileLocks> replaced;
  if (file_exists(path)) {
    replaced = FileLocks::of(OsFile::open(path));
    if (!replaced->open(false)) {
      session_.note_sharing_violation();
      return false;
    }
  }
  try {
    create_cdx_file(path, table_->schema(), {{tag, expression}}, every_record());
  } catch (...) {
    if (replaced) replaced->close(false);
    throw;
  }
  if (replaced) replaced->close(false);
  const int previous_order = order_;
  order_ = 0;
  if (!add_index_file(path)) {
    order_ = previous_order;
    return false;
  }
  return true;
}

ForEachRecord Area::every_record() {
  table_->reread_record_count();
  return [this](const RecordVisitor& visit) {
    std::string record = table_->blank_record();
    reader_.drop();
    for (uint32_t recno = 1; recno <= table_->record_count() && reader_.read(recno, record.data()); ++recno)
      visit(recno, StoredRecord(*table_, record));
  };
}

// ---- Write marks

void Area::heal(IndexFile& file) {
  if (!file.mark || !file.mark->may_heal()) return;
  if (file.mark->heal_if_left([&] { rebuild_cdx_file(file.path, table_->schema(), every_record()); }))
    reader_.drop();
}

void Area::heal_index_files() {
  for (auto& file : index_files_) heal(*file);  // nothing to read while no mark is set
}

void Area::mark_change() {
  if (marked_) return;
  heal_index_files();
  try {
    for (auto& file : index_files_)
      if (file->mark) file->mark->begin(session_.sync_commits());
  } catch (...) {
    unmark_change(true);  // nothing written yet
    throw;
  }
  marked_ = true;
}

void Area::unmark_change(bool done) {
  marked_ = false;
  std::exception_ptr failure;
  for (auto& file : index_files_) {
    if (!file->mark) continue;
    try {
      file->mark->end(done);
    } catch (const TableError&) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void Area::set_order(int order) {
  if (order < 0 || order > order_count())
    throw TableError(table_->path(), "no existe el orden " + std::to_string(order));
  if (order == order_) return;
  // Keys move while the old order is still active; stand_on_current then works out the position in
  // the new order from record_, and recno_ stays.
  commit();
  order_ = order;
  stand_on_current();
}

std::string Area::order_file(int order) const {
  if (order < 1 || order > order_count()) return "";
  return orders_[size_t(order - 1)]->file_path();
}

std::string Area::order_expression(int order) const {
  if (order < 1 || order > order_count()) return "";
  return orders_[size_t(order - 1)]->expression().text();
}

// Takes the record as a parameter so that move_keys can get the key both before and after a
// change.
std::string Area::key_of(const IndexOrder& order, const std::string& record) const {
  return order.encode_key(order.expression().evaluate(StoredRecord(*table_, record)));
}

// ---- Moving

inline bool Area::load(uint32_t recno) {
  if (recno == 0) return false;
  if (recno > table_->record_count() && recno > table_->reread_record_count()) return false;
  return reader_.read(recno, record_.data());
}

bool Area::visible() const { return !(session_.hide_deleted() && deleted()); }

std::optional<IndexEntry> Area::first_visible(std::optional<IndexEntry> entry, bool forward) {
  // Needs an active order. Entries whose record cannot be loaded are stepped over like hidden
  // ones, and an empty entry comes back empty.
  IndexOrder& order = *active();
  while (entry && !(load(entry->recno) && visible())) entry = forward ? order.next(*entry) : order.previous(*entry);
  return entry;
}

uint32_t Area::first_visible(uint32_t recno, bool forward) {
  if (!forward) recno = std::min(recno, table_->record_count());
  // Forward, a failed load ends the scan, as it does past the last record; backward, it is passed
  // over. With records 5 and 6 hidden, a forward search from 5 returns 7.
  for (; recno >= 1; forward ? ++recno : --recno) {
    if (load(recno)) {
      if (visible()) return recno;
    } else if (forward) {
      return 0;
    }
  }
  return 0;
}

// Moves entry_ in place to the entry next to it in the order; false when
// there is none. The marks are looked at only before a step that reads the
// index file: a step in the leaf in hand reads nothing of it.
inline bool Area::step_entry(IndexOrder& order, bool forward) {
  if (order.step_in_hand(*entry_, forward)) return true;
  heal_index_files();
  return order.step(*entry_, forward);
}

// After a step of entry_: the records a few entries on fetched ahead, and
// entry_'s record read; whether it is there and visible.
inline bool Area::read_stepped_record(IndexOrder& order, bool forward) {
  reader_.fetch_ahead(order.recno_ahead(kFetchAhead, forward));
  return load(entry_->recno) && visible();
}

// Moves entry_ in place to the next visible entry of the order; false when
// there is none (entry_ then stands on the last entry it passed).
inline bool Area::step_to_visible(IndexOrder& order, bool forward) {
  while (step_entry(order, forward))
    if (read_stepped_record(order, forward)) return true;
  return false;
}

// skip(1)'s common case in a walk, without the general loop: nothing to
// write, and the next entry of the order in the leaf in hand. False, with
// nothing done, in any other case.
bool Area::skip_in_hand() {
  IndexOrder* order = active();
  if (!order || eof_ || !entry_ || dirty_ || keys_pending_ || !order->step_in_hand(*entry_, true)) return false;
  found_ = false;
  bof_ = false;
  if (read_stepped_record(*order, true) || step_to_visible(*order, true))
    recno_ = entry_->recno;
  else
    stand_at_end();
  return true;
}

void Area::start_move(bool explicit_positioning, bool heal_at_steps) {
  commit();
  if (!heal_at_steps) heal_index_files();
  found_ = false;
  bof_ = false;
  if (explicit_positioning) reader_.drop();
}

void Area::stand_on(uint32_t recno, std::optional<IndexEntry> entry) {
  recno_ = recno;
  entry_ = std::move(entry);
  eof_ = false;
}

void Area::stand_on_current() {
  entry_.reset();
  // The key is computed from record_, which must already hold record recno_.
  if (!eof_ && active()) entry_ = IndexEntry{key_of(*active(), record_), recno_};
}

void Area::stand_at_end() {
  recno_ = table_->reread_record_count() + 1;
  entry_.reset();
  eof_ = true;
  record_ = table_->blank_record();
}

void Area::go_top() {
  start_move(true);
  if (IndexOrder* order = active()) {
    auto entry = first_visible(order->first(), true);
    if (entry) return stand_on(entry->recno, entry);
  } else if (uint32_t recno = first_visible(1, true)) {
    return stand_on(recno, std::nullopt);
  }
  stand_at_end();
  // With no visible record at all, both eof_ and bof_ are set.
  bof_ = true;
}

void Area::go_bottom() {
  start_move(true);
  // Without an order the search starts from this count, which must include records other processes
  // have appended.
  table_->reread_record_count();
  if (IndexOrder* order = active()) {
    auto entry = first_visible(order->last(), false);
    if (entry) return stand_on(entry->recno, entry);
  } else if (uint32_t recno = first_visible(table_->record_count(), false)) {
    return stand_on(recno, std::nullopt);
  }
  stand_at_end();
  bof_ = true;
}

void Area::go_to(uint32_t recno) {
  start_move(true);
  if (!load(recno)) return stand_at_end();
  // Clears eof_ first, because stand_on_current leaves the entry empty at the end. Visibility is
  // not asked, so hidden records can be reached.
  stand_on(recno, std::nullopt);
  stand_on_current();
}

void Area::skip_by(long n) {
  start_move(n == 0, n != 0 && active());
  if (n == 0) {
    if (!eof_ && load(recno_)) stand_on_current();
    return;
  }
  const bool forward = n > 0;
  for (long step = forward ? n : -n; step > 0; --step) {
    if (eof_ && forward) return;
    if (eof_) {
      go_bottom();
      if (eof_) return;
      continue;
    }
    uint32_t recno = 0;
    if (IndexOrder* order = active()) {
      if (!entry_) stand_on_current();
      if (step_to_visible(*order, forward)) recno = entry_->recno;
    } else {
      recno = forward ? first_visible(recno_ + 1, true) : recno_ > 1 ? first_visible(recno_ - 1, false) : 0;
      if (recno != 0) entry_.reset();
    }
    if (recno != 0) {
      recno_ = recno;
      eof_ = false;
    } else if (forward) {
      return stand_at_end();
    } else {
      go_top();
      bof_ = true;
      return;
    }
  }
}

// Whether `wanted`, shown record recno as the view holds it, turns it down:
// false when it accepts it, or when the view does not hold it or was lost
// meanwhile (the record is then read and asked again).
bool Area::turned_down_in_view(uint32_t recno, const std::function<bool(const Area&)>& wanted) {
  looked_at_ = reader_.look_at(recno);
  if (!looked_at_) return false;
  bool turned_down;
  try {
    turned_down = (session_.hide_deleted() && deleted()) || !wanted(*this);
  } catch (...) {
    looked_at_ = nullptr;
    throw;
  }
  looked_at_ = nullptr;
  return turned_down && reader_.still_viewed();
}

void Area::skip_to(const std::function<bool(const Area&)>& wanted) {
  IndexOrder* order = active();
  if (!order || eof_) {
    for (skip(); !eof_ && !wanted(*this); skip()) {
    }
    return;
  }
  for (;;) {
    start_move(false, true);
    if (!entry_) stand_on_current();
    bool found = false;
    while (!found && step_entry(*order, true)) {
      reader_.fetch_ahead(order->recno_ahead(kFetchAhead, true));
      recno_ = entry_->recno;  // what wanted sees as the record number
      if (turned_down_in_view(recno_, wanted)) continue;
      found = load(recno_) && visible();
    }
    if (!found) return stand_at_end();
    eof_ = false;
    if (wanted(*this)) return;
  }
}

bool Area::seek(const Value& key, bool soft) {
  IndexOrder* order = active();
  if (!order) throw TableError(table_->path(), "no hay un orden activo para buscar");
  start_move(true);
  const std::string search = order->encode_search(key);
  const bool prefix = key.is_text();
  auto entry = first_visible(order->seek(search, prefix), true);
  // The entry may be a greater key, or a later one reached past a hidden match: if "ABC" is hidden
  // and "AC" follows, seeking "AB" stops at "AC" and found_ is false.
  found_ = entry && order->compare(entry->key, search, prefix) == 0;
  if (entry && (found_ || soft)) {
    stand_on(entry->recno, entry);
  } else {
    stand_at_end();
  }
  return found_;
}

uint32_t Area::record_count() { return table_->reread_record_count(); }

// ---- Values

size_t Area::field_or_throw(std::string_view name) const {
  auto index = table_->field_index(name);
  if (!index) throw TableError(table_->path(), "no existe el campo \"" + std::string(name) + "\"");
  return *index;
}

Value Area::field_value(size_t field) const { return decode_field(schema()[field], stored(field)); }
Value Area::value(std::string_view field) const { return field_value(field_or_throw(field)); }

std::string Area::text(std::string_view field) const {
  size_t index = field_or_throw(field);
  // Other field types give an empty string here, whereas text_view returns the stored bytes of any
  // type.
  return schema()[index].type == 'C' ? std::string(stored(index)) : std::string();
}

std::string_view Area::text_view(std::string_view field) const { return stored(field_or_throw(field)); }

double Area::number(std::string_view field) const { return field_number(field_or_throw(field)); }

Date Area::date(std::string_view field) const { return value(field).date(); }
bool Area::logical(std::string_view field) const { return value(field).logical(); }

// ---- Writes and locks

void Area::check_writable() {
  if (eof_) throw TableError(table_->path(), "no hay registro actual que modificar");
  if (shared_ && locked_recno_ != recno_)
    throw TableError(table_->path(), "el registro " + std::to_string(recno_) + " no esta bloqueado");
  check_key_order();
}

// Once per index file, before anything is written that would move its keys.
void Area::check_key_order() {
  for (auto& file : index_files_) {
    if (file->key_order_known) continue;
    for (const auto& order : file->orders) require_engine_key_order(*order);
    file->key_order_known = true;
  }
}

void Area::replace(std::string_view field, const Value& value) {
  size_t index = field_or_throw(field);
  check_writable();
  const FieldDef& def = schema()[index];
  // Must run before encode_field, which writes straight into record_.
  start_change();
  if (!encode_field(def, value, record_.data() + table_->field_offset(index)))
    throw TableError(table_->path(), "campo \"" + def.name + "\": un valor de tipo " + value.kind_code() +
                                         " no cabe en un campo de tipo " + std::string(1, def.type));
  changed_[index] = true;
  dirty_ = true;
}

void Area::mark_deleted() {
  check_writable();
  start_change();
  // No field is flagged as changed, so the record's keys stay in the orders and visible() does the
  // hiding.
  record_[0] = kDeletedMark;
  dirty_ = true;
}

void Area::start_change() {
  // Copied only at the first change since the last commit. If a field goes from A to B to C,
  // original_ still holds A, whose key is the one in the index.
  if (!dirty_) original_ = record_;
}

bool Area::uses_changed_field(const IndexOrder& order) const {
  for (size_t i = 0; i < changed_.size(); ++i)
    if (changed_[i] && order.expression().uses_field(i)) return true;
  return false;
}

// The record first, then its keys; when the session forces commits to
// disk, the table and every index file whose keys moved reach it in that
// order before the commit returns.
//
// A commit that moves keys is one change under the write marks of the
// index files (begun by the append for a new record): should it fail half
// way, the marks stay set and the next healer rebuilds the index files.
void Area::write_pending() {
  const bool sync = session_.sync_commits();
  const bool keyed = keys_pending_ || moves_some_key();
  if (keyed) mark_change();
  try {
    if (dirty_) {
      table_->write_record(recno_, record_.data());
      dirty_ = false;
      reader_.drop();
    }
    if (sync) table_->file()->sync();
    const bool appended = keys_pending_;
    keys_pending_ = false;
    for (auto& file : index_files_) {
      bool moved = false;
      for (auto& order : file->orders) moved = move_keys(*order, appended) || moved;
      if (moved && sync) file->locks->file().sync();
    }
  } catch (...) {
    if (keyed) unmark_change(false);
    throw;
  }
  if (keyed) unmark_change(true);
  changed_.assign(changed_.size(), false);
}

bool Area::moves_some_key() const {
  if (!dirty_) return false;
  for (const IndexOrder* order : orders_)
    if (uses_changed_field(*order)) return true;
  return false;
}

// A record appended since the last commit gets its key now, once, from what
// it holds; any other record moves its key when a changed field changed it.
// The position in the active order follows the key. False when the order
// was left as it was.
bool Area::move_keys(IndexOrder& order, bool appended) {
  if (!appended && !uses_changed_field(order)) return false;
  std::string after = key_of(order, record_);
  if (!appended) {
    std::string before = key_of(order, original_);
    if (before == after) return false;
    // Removal needs the old key and record number together: when record 7 changes from "ANA" to
    // "EVA", ("ANA", 7) goes and ("EVA", 7) comes in.
    order.remove({before, recno_});
  }
  order.insert({after, recno_});
  if (&order == active()) entry_ = IndexEntry{std::move(after), recno_};
  return true;
}

void Area::release_record_lock() {
  if (locked_recno_ == 0) return;
  // The area passes itself as the owner, which sets its locks apart from those of other work areas
  // in the process.
  locks_->unlock(record_lock_offset(locked_recno_), this);
  locked_recno_ = 0;
}

bool Area::lock_record() {
  if (eof_) return false;
  if (locked_recno_ == recno_) return true;
  // Pending changes are written while the old lock still covers them. That lock then goes before
  // the new attempt, so a refusal leaves the area with no record lock.
  commit();
  release_record_lock();
  if (!locks_->try_lock(record_lock_offset(recno_), this)) return false;
  locked_recno_ = recno_;
  // The record may have changed before the lock was granted, so it is read again along with its
  // position.
  reader_.drop();
  if (load(recno_)) stand_on_current();
  return true;
}

void Area::unlock() {
  commit();
  release_record_lock();
}

bool Area::append_blank() {
  check_key_order();
  start_move(true);
  release_record_lock();
  session_.clear_net_error();
  const bool keyed = !orders_.empty();
  if (keyed) mark_change();  // until the record's keys are in at its first commit
  if (!locks_->lock_within(kHeaderLockOffset, this, session_.append_lock_wait())) {
    if (keyed) unmark_change(true);
    session_.note_refused_append_lock();
    return false;
  }
  const std::string blank = table_->blank_record();
  uint32_t recno;
  try {
    recno = table_->append_records(blank.data(), 1);
  } catch (...) {
    locks_->unlock(kHeaderLockOffset, this);
    if (keyed) unmark_change(false);
    throw;
  }
  if (locks_->try_lock(record_lock_offset(recno), this)) locked_recno_ = recno;
  locks_->unlock(kHeaderLockOffset, this);
  record_ = blank;
  keys_pending_ = !orders_.empty();
  stand_on(recno, std::nullopt);  // in no order until its first commit
  return true;
}

// Taken before the highest key is read: whatever a dead writer left is
// healed first, so that the keys it stored count.
bool Area::lock_numbering() {
  reader_.drop();
  if (!locks_->lock_waiting(kNumberingLockOffset, this)) return false;
  heal_index_files();
  return true;
}

void Area::unlock_numbering() { locks_->unlock(kNumberingLockOffset, this); }

}  // namespace dz::tables

// Write marks of index files: slots claimed by lock bytes, set and cleared
// around a change, and the healing of what a dead writer left.
#include "platform/tables/write_mark.h"

#include <algorithm>
#include <cstring>

#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr int kSlots = 256;
constexpr unsigned char kInChange = 1;
constexpr unsigned char kDone = 0;

uint64_t slot_lock_offset(int slot) { return kHeaderLockOffset - uint64_t(slot); }
constexpr uint64_t kTurnstileOffset = kHeaderLockOffset - kSlots;

void clear_slots(OsFile& file) {
  unsigned char slots[kSlots] = {};
  const size_t n = std::min<uint64_t>(file.size(), kSlots);
  if (n > 0) file.write_at(0, slots, n);
}

}  // namespace

std::string WriteMark::path_for(const std::string& index_path) { return index_path + ".MRC"; }

// Made at its full length, so that its slots can be watched through a view
// shared with every process; lengthening never touches a slot set meanwhile.
WriteMark::WriteMark(const std::string& index_path)
    : path_(path_for(index_path)), file_(OsFile::open_or_create(path_)), locks_(FileLocks::of(file_)) {
  if (file_->size() < kSlots) file_->truncate(kSlots);
  view_ = file_->view(0, kSlots);
}

WriteMark::~WriteMark() {
  if (!in_change()) return;
  try {
    end(false);
  } catch (const TableError&) {
    // the locks go with the file description anyway; the slot stays set
  }
}

bool WriteMark::shows_a_change() const {
  if (!view_) return true;  // unmapped: let the slots be read
  return std::memchr(view_, kInChange, kSlots) != nullptr;
}

// A set slot whose writer is gone. Under the exclusive gate the lock test is
// not needed, but costs nothing.
bool WriteMark::dead_writer_left() {
  unsigned char slots[kSlots];
  const size_t n = file_->read_at(0, slots, sizeof slots);
  for (size_t k = 0; k < n; ++k) {
    if (slots[k] != kInChange) continue;
    if (!locks_->try_lock(slot_lock_offset(int(k)), this)) continue;  // its writer is alive
    locks_->unlock(slot_lock_offset(int(k)), this);
    return true;
  }
  return false;
}

void WriteMark::clear(const std::string& index_path) {
  const std::string path = path_for(index_path);
  if (!file_exists(path)) return;
  auto file = OsFile::open(path);
  clear_slots(*file);
}

bool WriteMark::heal_if_left(const std::function<void()>& rebuild, std::chrono::milliseconds wait) {
  if (in_change() || !shows_a_change() || !dead_writer_left()) return false;
  // Through the turnstile, so that writers starting meanwhile wait behind
  // this healer instead of keeping the gate shared for ever.
  if (!locks_->lock_waiting(kTurnstileOffset, this)) return false;
  const bool gate = locks_->open_exclusive_within(wait);
  try {
    bool healed = false;
    if (gate && dead_writer_left()) {
      rebuild();
      clear_slots(*file_);
      healed = true;
    }
    if (gate) locks_->close(false);
    locks_->unlock(kTurnstileOffset, this);
    return healed;
  } catch (...) {
    if (gate) locks_->close(false);
    locks_->unlock(kTurnstileOffset, this);
    throw;
  }
}

void WriteMark::begin(bool sync) {
  if (in_change()) return;
  const bool through = locks_->lock_waiting(kTurnstileOffset, this);
  try {
    locks_->open_shared_waiting();
  } catch (...) {
    if (through) locks_->unlock(kTurnstileOffset, this);
    throw;
  }
  if (through) locks_->unlock(kTurnstileOffset, this);
  int slot = 0;
  while (slot < kSlots && !locks_->try_lock(slot_lock_offset(slot), this)) ++slot;
  if (slot == kSlots) {
    locks_->close(true);
    throw TableError(path_, "demasiados puestos escribiendo a la vez en el \xEDndice");
  }
  try {
    file_->write_at(uint64_t(slot), &kInChange, 1);
    if (sync) file_->sync();
  } catch (...) {
    locks_->unlock(slot_lock_offset(slot), this);
    locks_->close(true);
    throw;
  }
  slot_ = slot;
}

void WriteMark::end(bool done) {
  if (!in_change()) return;
  const int slot = slot_;
  slot_ = -1;
  try {
    if (done) file_->write_at(uint64_t(slot), &kDone, 1);
  } catch (...) {
    locks_->unlock(slot_lock_offset(slot), this);
    locks_->close(true);
    throw;
  }
  locks_->unlock(slot_lock_offset(slot), this);
  locks_->close(true);
}

}  // namespace dz::tables

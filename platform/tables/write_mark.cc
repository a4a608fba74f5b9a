// Write marks of index files: slots claimed by lock bytes, set and cleared
// around a change; a healer that raises its flag, waits for the live
// writers and rebuilds what a dead one left.
#include "platform/tables/write_mark.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr int kSlots = 256;
constexpr uint64_t kFlagOffset = kSlots;
constexpr uint64_t kFileLength = kSlots + 1;
constexpr unsigned char kSet = 1;
constexpr unsigned char kClear = 0;
static_assert(kClear == 0, "a look at the slots ORs them together");
constexpr uint64_t kTurnstileOffset = kHeaderLockOffset - kSlots;
constexpr auto kLongestPause = std::chrono::milliseconds(5);

uint64_t slot_lock_offset(int slot) { return kHeaderLockOffset - uint64_t(slot); }

void clear_slots(OsFile& file) {
  unsigned char slots[kSlots] = {};
  const size_t n = std::min<uint64_t>(file.size(), kSlots);
  if (n > 0) file.write_at(0, slots, n);
}

}  // namespace

std::string WriteMark::path_for(const std::string& index_path) { return index_path + ".MRC"; }

// Made at its full length, so that it can be watched through a view shared
// with every process; lengthening never touches a byte set meanwhile.
WriteMark::WriteMark(const std::string& index_path)
    : path_(path_for(index_path)), file_(OsFile::open_or_create(path_)), locks_(FileLocks::of(file_)) {
  if (file_->size() < kFileLength) file_->truncate(kFileLength);
  view_ = file_->view(0, kFileLength);
}

WriteMark::~WriteMark() {
  try {
    end(false);  // a change still under way stays marked
    if (slot_ >= 0) locks_->unlock(slot_lock_offset(slot_), this);
  } catch (const TableError&) {
    // the lock goes with the file description anyway; the slot stays set
  }
}

void WriteMark::clear(const std::string& index_path) {
  const std::string path = path_for(index_path);
  if (!file_exists(path)) return;
  auto file = OsFile::open(path);
  clear_slots(*file);
}

bool WriteMark::watched() const { return view_.bytes && !view_.lost->load(std::memory_order_relaxed); }

unsigned char WriteMark::byte_at(uint64_t offset) const {
  if (watched()) return view_.bytes[offset];
  unsigned char byte = kClear;
  file_->read_at(offset, &byte, 1);
  return byte;
}

// Any slot not clear, sixteen slots at a time: a look at every slot on each
// move of the record pointer, that costs next to nothing.
bool WriteMark::shows_a_change() const {
  if (!watched()) return true;  // unmapped: let the slots be read
  using SixteenSlots = uint64_t __attribute__((vector_size(16)));
  SixteenSlots not_clear = {};
#pragma GCC unroll 16
  for (int k = 0; k < kSlots; k += int(sizeof(SixteenSlots))) {
    SixteenSlots slots;
    std::memcpy(&slots, view_.bytes + k, sizeof slots);
    not_clear |= slots;
  }
  return (not_clear[0] | not_clear[1]) != 0;
}

// What the set slots say of their writers.
WriteMark::Writers WriteMark::writers() {
  unsigned char slots[kSlots];
  const size_t n = file_->read_at(0, slots, sizeof slots);
  Writers found;
  for (size_t k = 0; k < n; ++k) {
    if (slots[k] != kSet) continue;
    if (int(k) == slot_) continue;  // this mark's own slot, not in a change
    const uint64_t lock = slot_lock_offset(int(k));
    if (locks_->held_here(lock)) found.live_here = true;
    else if (!locks_->try_lock(lock, this)) found.live = true;
    else {
      locks_->unlock(lock, this);
      found.dead = true;
    }
  }
  return found;
}

bool WriteMark::heal_if_left(const std::function<void()>& rebuild, std::chrono::milliseconds wait) {
  if (!may_heal() || !writers().dead) return false;
  if (!locks_->lock_waiting(kTurnstileOffset, this)) return false;  // one healer at a time
  bool healed = false;
  try {
    file_->write_at(kFlagOffset, &kSet, 1);  // writers that start now step aside
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::microseconds(50);
    Writers now = writers();
    while (now.live && !now.live_here && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(pause);
      pause = std::min<std::chrono::microseconds>(pause * 2, kLongestPause);
      now = writers();
    }
    if (now.dead && !now.live && !now.live_here) {
      rebuild();
      clear_slots(*file_);
      healed = true;
    }
  } catch (...) {
    let_writers_in();
    throw;
  }
  let_writers_in();
  return healed;
}

void WriteMark::let_writers_in() {
  try {
    file_->write_at(kFlagOffset, &kClear, 1);
  } catch (const TableError&) {
    // the next writer that finds the flag with nobody behind it lowers it
  }
  locks_->unlock(kTurnstileOffset, this);
}

// The slot is claimed at the first change and kept until the mark goes,
// so that a change costs two writes of one byte.
void WriteMark::begin(bool sync) {
  if (in_change()) return;
  if (slot_ < 0) {
    int slot = 0;  // a free slot, and never one a dead writer left set
    while (slot < kSlots && (byte_at(uint64_t(slot)) == kSet || !locks_->try_lock(slot_lock_offset(slot), this))) ++slot;
    if (slot == kSlots) throw TableError(path_, "demasiados puestos escribiendo a la vez en el \xEDndice");
    slot_ = slot;
  }
  for (;;) {
    file_->write_at(uint64_t(slot_), &kSet, 1);
    if (byte_at(kFlagOffset) != kSet) break;
    // A healer is at work: out of its way until it is done, then again.
    file_->write_at(uint64_t(slot_), &kClear, 1);
    wait_for_healer();
  }
  changing_ = true;
  if (sync) file_->sync();
}

// Through the turnstile, which the healer holds while it works. Found free
// with the flag still raised, the flag is a dead healer's: lowered here.
void WriteMark::wait_for_healer() {
  if (!locks_->lock_waiting(kTurnstileOffset, this)) return;
  try {
    if (byte_at(kFlagOffset) == kSet) file_->write_at(kFlagOffset, &kClear, 1);
  } catch (...) {
    locks_->unlock(kTurnstileOffset, this);
    throw;
  }
  locks_->unlock(kTurnstileOffset, this);
}

void WriteMark::end(bool done) {
  if (!in_change()) return;
  changing_ = false;
  if (done) {
    file_->write_at(uint64_t(slot_), &kClear, 1);
    return;
  }
  // Failed half way: the slot stays set for a healer, and goes, so that
  // the healer (this process's next change among others) may take it.
  locks_->unlock(slot_lock_offset(slot_), this);
  slot_ = -1;
}

}  // namespace dz::tables

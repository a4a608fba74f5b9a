#include "platform/tables/file_locks.h"

#include <thread>

namespace dz::tables {

std::shared_ptr<FileLocks> FileLocks::of(const std::shared_ptr<OsFile>& file) {
  static std::map<const OsFile*, std::weak_ptr<FileLocks>> registry;
  for (auto it = registry.begin(); it != registry.end();) {
    it = it->second.expired() ? registry.erase(it) : std::next(it);
  }
  // The registry holds weak references, so the locks live as long as their users; a live entry
  // owns its file, so that address cannot pass to another file.
  auto& slot = registry[file.get()];
  if (auto existing = slot.lock()) return existing;
  auto created = std::make_shared<FileLocks>(file);
  slot = created;
  return created;
}

bool FileLocks::open(bool shared) {
  if (exclusive_) return false;
  if (shared) {
    if (shared_opens_ == 0 && !file_->try_lock(kOpenLockOffset, 1, OsFile::LockKind::Read)) return false;
    ++shared_opens_;
    return true;
  }
  if (shared_opens_ > 0 || !file_->try_lock(kOpenLockOffset, 1, OsFile::LockKind::Write)) return false;
  exclusive_ = true;
  return true;
}

void FileLocks::close(bool shared) {
  if (shared ? shared_opens_ == 0 || --shared_opens_ > 0 : !exclusive_) return;
  exclusive_ = false;
  file_->unlock(kOpenLockOffset, 1);
}

bool FileLocks::try_lock(uint64_t offset, const void* holder) {
  auto it = byte_holders_.find(offset);
  // A holder that already has the byte succeeds again, but nothing is counted: its first unlock
  // frees the byte.
  if (it != byte_holders_.end()) return it->second == holder;
  if (!file_->try_lock(offset, 1, OsFile::LockKind::Write)) return false;
  byte_holders_[offset] = holder;
  return true;
}

bool FileLocks::lock_within(uint64_t offset, const void* holder, std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  auto pause = std::chrono::microseconds(50);
  while (!try_lock(offset, holder)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
    // Pauses double from 50 microseconds up to 5 milliseconds; a zero limit still makes one
    // attempt.
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
  return true;
}

bool FileLocks::lock_waiting(uint64_t offset, const void* holder) {
  auto it = byte_holders_.find(offset);
  if (it != byte_holders_.end()) return it->second == holder;
  file_->lock(offset, 1, OsFile::LockKind::Write);
  byte_holders_[offset] = holder;
  return true;
}

void FileLocks::unlock(uint64_t offset, const void* holder) {
  auto it = byte_holders_.find(offset);
  if (it == byte_holders_.end() || it->second != holder) return;
  byte_holders_.erase(it);
  file_->unlock(offset, 1);
}

bool FileLocks::held_here(uint64_t offset) const { return byte_holders_.count(offset) != 0; }

bool FileLocks::holds(uint64_t offset, const void* holder) const {
  auto it = byte_holders_.find(offset);
  return it != byte_holders_.end() && it->second == holder;
}

}  // namespace dz::tables

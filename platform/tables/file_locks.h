// The lock bytes of table and index files, and the locks this process holds
// on them.
//
// Every user of one file inside the process (a work area, an index file of a
// work area) goes through the one FileLocks of that file and names itself as
// the holder, so two work areas of one process exclude each other exactly as
// two processes do, although the process has a single description of the
// file. Locks lie far beyond the data, so locked records stay readable.
// Meant for one thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/tables/os_file.h"

namespace dz::tables {

// A held open: read lock (shared) or write lock (exclusive) on this byte.
inline constexpr uint64_t kOpenLockOffset = 0x7FFFFFFF;
// The header byte, locked for appends.
inline constexpr uint64_t kHeaderLockOffset = 0x7FFFFFFE;
// Record n: the byte n places below the header byte.
inline constexpr uint64_t record_lock_offset(uint32_t recno) { return kHeaderLockOffset - recno; }
// Held across "read the highest key, append" while numbering new keys.
inline constexpr uint64_t kNumberingLockOffset = 0x80000000;

class FileLocks {
 public:
  // The one lock state of file inside this process.
  static std::shared_ptr<FileLocks> of(const std::shared_ptr<OsFile>& file);

  explicit FileLocks(std::shared_ptr<OsFile> file) : file_(std::move(file)) {}
  FileLocks(const FileLocks&) = delete;
  FileLocks& operator=(const FileLocks&) = delete;

  OsFile& file() const { return *file_; }

  // Takes the open lock, shared or exclusive; false when another open (here
  // or in another process) forbids it. Each open is closed with its mode.
  bool open(bool shared);
  void close(bool shared);

  // Write lock on one byte. try_lock makes one attempt; lock_within retries
  // until the time limit; lock_waiting waits for other processes as long as
  // it takes, and is refused at once when another holder of this process has
  // the byte (it could never be released while waiting).
  bool try_lock(uint64_t offset, const void* holder);
  bool lock_within(uint64_t offset, const void* holder, std::chrono::milliseconds limit);
  bool lock_waiting(uint64_t offset, const void* holder);
  void unlock(uint64_t offset, const void* holder);
  bool holds(uint64_t offset, const void* holder) const;
  bool held_here(uint64_t offset) const;  // by any holder of this process

 private:
  std::shared_ptr<OsFile> file_;
  int shared_opens_ = 0;
  bool exclusive_ = false;
  std::map<uint64_t, const void*> byte_holders_;
};

}  // namespace dz::tables

// The update lock byte of an index file as one call of an index tree holds
// it: a reading call takes a read lock only once it must read page bytes
// from the file, an updating call holds the write lock throughout, and the
// lock is let go when the call's scope ends, however it ends.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/tables/os_file.h"

namespace dz::tables {

class IndexLock {
 public:
  IndexLock(std::shared_ptr<OsFile> file, uint64_t offset) : file_(std::move(file)), offset_(offset) {}

  bool held() const { return held_; }
  void take(OsFile::LockKind kind) {
    file_->lock(offset_, 1, kind);
    held_ = true;
  }

  // Lets the lock go at the end of a call.
  class Scope {
   public:
    explicit Scope(IndexLock& lock) : lock_(lock) {}
    ~Scope() {
      if (lock_.held_) lock_.let_go();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    IndexLock& lock_;
  };

 private:
  void let_go();

  std::shared_ptr<OsFile> file_;
  uint64_t offset_;
  bool held_ = false;
};

// Thrown inside a reading call when the index changed between its first look
// at the change counter and taking the read lock: the call runs again.
struct IndexChanged {};

}  // namespace dz::tables

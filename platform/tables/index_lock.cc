// Releasing an index lock at the end of a call.
#include "platform/tables/index_lock.h"

#include "platform/tables/table_error.h"

namespace dz::tables {

IndexLock::Scope::~Scope() {
  if (!lock_.held_) return;
  lock_.held_ = false;
  try {
    lock_.file_->unlock(lock_.offset_, 1);
  } catch (const TableError&) {
    // the lock goes with the file description anyway
  }
}

}  // namespace dz::tables

// Releasing an index lock at the end of a call.
#include "platform/tables/index_lock.h"

#include "platform/tables/table_error.h"

namespace dz::tables {

void IndexLock::let_go() {
  held_ = false;
  try {
    file_->unlock(offset_, 1);
  } catch (const TableError&) {
    // the lock goes with the file description anyway
  }
}

}  // namespace dz::tables

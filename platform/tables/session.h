// The tables one program has open.
//
// Work areas under their aliases (case ignored), the current area, the
// network-error flag (raised by a sharing violation on an open, or a refused
// append lock, and cleared when the next open or append starts), the last
// operating-system error code, and the run-long switches: hiding of deleted
// records (on), forcing each commit to stable storage (off), and how long an
// append waits for the header lock (3 seconds).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/area.h"

namespace dz::tables {

class Session {
 public:
  Session() = default;
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Opens a table (".DBF" added when the name has no extension) in a new work
  // area, shared or exclusive, and makes it current, at its first record. The
  // alias is upper-cased; empty means the table's name. Returns nullptr after
  // a sharing violation (net_error() set, last_os_error() 32); throws
  // TableError for every other failure (alias in use, missing or bad file).
  Area* open_table(const std::string& dbf_path, const std::string& alias, bool shared);

  Area* area(std::string_view alias) const;  // nullptr when not open
  Area* current() const { return current_; }
  void select(Area* area) { current_ = area; }
  void close(Area* area);
  void close_all();

  bool net_error() const { return net_error_; }
  int last_os_error() const { return last_os_error_; }
  bool hide_deleted() const { return hide_deleted_; }
  void set_hide_deleted(bool hide) { hide_deleted_ = hide; }
  bool sync_commits() const { return sync_commits_; }
  void set_sync_commits(bool sync) { sync_commits_ = sync; }
  // How long an append waits for the header lock before it is refused.
  std::chrono::milliseconds append_lock_wait() const { return append_lock_wait_; }
  void set_append_lock_wait(std::chrono::milliseconds wait) { append_lock_wait_ = wait; }

  // Writes a new table with the structure of from's table holding the
  // records, from the first of the current order to the last, that meet the
  // condition (deleted ones left out while hidden); from ends at its end.
  // False after a sharing violation on an existing file of that name.
  bool copy_to(Area& from, const std::string& path, const std::function<bool(const Area&)>& condition);
  // False when the file could not be removed.
  bool erase_file(const std::string& path);

  // Reports from the work areas.
  void clear_net_error() { net_error_ = false; }
  void note_sharing_violation();
  void note_refused_append_lock();

 private:
  std::vector<std::unique_ptr<Area>> areas_;
  Area* current_ = nullptr;
  bool net_error_ = false;
  int last_os_error_ = 0;
  bool hide_deleted_ = true;
  bool sync_commits_ = false;
  std::chrono::milliseconds append_lock_wait_{3000};
};

// path with the extension added when its name has none.
std::string with_extension(const std::string& path, const char* extension);

}  // namespace dz::tables

#include "platform/tables/session.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr int kLockViolation = 33;
constexpr uint32_t kCopyBatch = 256;

std::string base_name(const std::string& path) {
  // Either kind of slash ends the folder part, and only the last dot is cut: "data\ventas.2.DBF"
  // gives "ventas.2".
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string with_extension(const std::string& path, const char* extension) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.rfind('.');
  // A dot in a folder name does not count: in "old.d/sales" the dot is at 3 and the slash at 5, so
  // the extension is added.
  bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return has_extension ? path : path + extension;
}

Session::~Session() {
  try {
    close_all();
  } catch (const TableError&) {
    // closing at the end of the program: nobody left to tell
  }
}

Area* Session::open_table(const std::string& dbf_path, const std::string& alias, bool shared) {
  clear_net_error();
  const std::string path = with_extension(dbf_path, ".DBF");
  const std::string name = upper(alias.empty() ? base_name(path) : alias);
  // Checked before the file is opened, so a duplicate alias leaves no lock behind.
  if (area(name)) throw TableError(path, "el alias " + name + " ya esta en uso");
  auto file = OsFile::open(path);
  auto locks = FileLocks::of(file);
  if (!locks->open(shared)) {
    note_sharing_violation();
    return nullptr;
  }
  std::unique_ptr<DbfTable> table;
  try {
    table = DbfTable::open(file);
  } catch (...) {
    // No Area exists yet to give the open lock back, so it is released here before the error goes
    // on.
    locks->close(shared);
    throw;
  }
  areas_.push_back(std::make_unique<Area>(*this, std::move(table), std::move(locks), name, shared));
  current_ = areas_.back().get();
  current_->go_top();
  return current_;
}

Area* Session::area(std::string_view alias) const {
  const std::string name = upper(alias);
  for (const auto& a : areas_)
    if (a->alias() == name) return a.get();
  return nullptr;
}

void Session::close(Area* area) {
  auto it = std::find_if(areas_.begin(), areas_.end(), [&](const auto& a) { return a.get() == area; });
  if (it == areas_.end()) return;
  std::unique_ptr<Area> closing = std::move(*it);
  // The area leaves the list before its own close() runs, which may throw. close_all() relies on
  // this: an area that fails is already gone, so its loop moves on and ends.
  areas_.erase(it);
  if (current_ == area) current_ = nullptr;
  closing->close();
}

void Session::close_all() {
  std::exception_ptr first_failure;
  while (!areas_.empty()) {
    try {
      close(areas_.back().get());
    } catch (const TableError&) {
      // Later failures are dropped in favour of the first, which is rethrown once the list is
      // empty.
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

void Session::note_sharing_violation() {
  net_error_ = true;
  // clear_net_error() lowers the flag but leaves this code, so it can still be read after a later
  // open succeeds.
  last_os_error_ = kSharingViolation;
}

void Session::note_refused_append_lock() {
  net_error_ = true;
  last_os_error_ = kLockViolation;
}

bool Session::copy_to(Area& from, const std::string& path, const std::function<bool(const Area&)>& condition) {
  clear_net_error();
  const std::string target = with_extension(path, ".DBF");
  std::shared_ptr<FileLocks> locks;
  if (file_exists(target)) {
    locks = FileLocks::of(OsFile::open(target));
    if (!locks->open(false)) {
      note_sharing_violation();
      return false;
    }
  }
  DbfTable::create_like(target, from.table());
  if (!locks) {
    locks = FileLocks::of(OsFile::open(target));
    if (!locks->open(false)) {
      note_sharing_violation();
      return false;
    }
  }
  try {
    auto copy = DbfTable::open(OsFile::open(target));
    std::string batch;
    uint32_t batched = 0;
    auto flush = [&] {
      if (batched) copy->append_records(batch.data(), batched);
      batch.clear();
      batched = 0;
    };
    from.go_top();
    if (!from.eof() && !condition(from)) from.skip_to(condition);
    for (; !from.eof(); from.skip_to(condition)) {
      batch += from.record();
      if (++batched == kCopyBatch) flush();
    }
    flush();
  } catch (...) {
    locks->close(false);
    throw;
  }
  locks->close(false);
  return true;
}

bool Session::erase_file(const std::string& path) {
  std::shared_ptr<FileLocks> locks;
  try {
    if (file_exists(path)) locks = FileLocks::of(OsFile::open(path));
  } catch (const TableError&) {
    // not ours to open: let the removal itself answer
  }
  // A refused lock answers false without raising the network-error flag, unlike in copy_to.
  if (locks && !locks->open(false)) return false;
  bool erased = tables::erase_file(path);
  if (locks) locks->close(false);
  return erased;
}

}  // namespace dz::tables

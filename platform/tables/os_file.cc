// Positional I/O and open-file-description locks on table files, with one
// shared description per file inside the process.
#include "platform/tables/os_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/tables/table_error.h"
#include "platform/tables/view_guard.h"

namespace dz::tables {
namespace {

// Windows-style codes, as the rest of the engine and its messages expect.
int windows_code(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return 2;   // file (or path) not found
    case EMFILE:
    case ENFILE: return 4;    // too many open files
    case EACCES:
    case EPERM:
    case EROFS: return 5;     // access denied
    case EAGAIN:
    case EDEADLK: return kSharingViolation;
    case ENOSPC: return 112;  // disk full
    case EEXIST: return 80;
    default: return 31;       // general failure
  }
}

// Takes the error number as an argument so that callers can save errno before cleanup calls
// overwrite it.
[[noreturn]] void fail(const std::string& path, const char* what, int err) {
  throw TableError(path, std::string(what) + " (" + std::strerror(err) + ")", windows_code(err));
}

// The process's open files, keyed by device and inode so that different
// spellings of one path share a description.
struct FileId {
  dev_t dev;
  ino_t ino;
  // The ordering is what lets FileId serve as a std::map key.
  auto operator<=>(const FileId&) const = default;
};

std::mutex registry_mutex;
// Weak pointers let the registry find an open file without keeping it open. Access needs
// registry_mutex.
std::map<FileId, std::weak_ptr<OsFile>>& registry() {
  static std::map<FileId, std::weak_ptr<OsFile>> files;
  return files;
}

FileId id_of(int fd, const std::string& path) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    // close() may change errno, so it is saved first. No OsFile owns the descriptor yet, so it has
    // to be closed here.
    int err = errno;
    ::close(fd);
    fail(path, "no se puede consultar el archivo", err);
  }
  return FileId{st.st_dev, st.st_ino};
}

// A length of 0 would mean everything from offset onwards, however far the file grows.
struct flock range(short type, uint64_t offset, uint64_t length) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  // Open-file-description locks require l_pid to be 0; the kernel rejects the call otherwise.
  fl.l_pid = 0;
  return fl;
}

std::atomic<OsFile::WriteObserver> write_observer{nullptr};

short lock_type(OsFile::LockKind kind) { return kind == OsFile::LockKind::Read ? F_RDLCK : F_WRLCK; }

}  // namespace

// Shares the live description of the same file when there is one; otherwise
// wraps fd. `make` builds the OsFile (the constructor is private).
template <typename Make>
static std::shared_ptr<OsFile> share_or_adopt(int fd, const std::string& path, Make make) {
  FileId id = id_of(fd, path);
  // Held across both lookup and registration, so two threads opening one file cannot each register
  // a description.
  std::lock_guard guard(registry_mutex);
  auto& files = registry();
  if (auto it = files.find(id); it != files.end()) {
    // lock() fails when the last owner is gone but its destructor has not yet removed the entry;
    // the code below then replaces that entry.
    if (auto existing = it->second.lock()) {
      ::close(fd);
      // Closing the spare descriptor leaves the existing locks alone, because they belong to the
      // other open description. The returned OsFile keeps the path it was first opened with.
      return existing;
    }
  }
  std::shared_ptr<OsFile> file = make(fd);
  files[id] = file;
  return file;
}

std::shared_ptr<OsFile> OsFile::open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) fail(path, "no se puede abrir el archivo", errno);
  return share_or_adopt(fd, path, [&](int f) { return std::shared_ptr<OsFile>(new OsFile(path, f)); });
}

std::shared_ptr<OsFile> OsFile::create(const std::string& path) { return open_with(path, O_TRUNC); }

std::shared_ptr<OsFile> OsFile::open_or_create(const std::string& path) { return open_with(path, 0); }

std::shared_ptr<OsFile> OsFile::open_with(const std::string& path, int create_flags) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | create_flags | O_CLOEXEC, 0666);
  if (fd < 0) fail(path, "no se puede crear el archivo", errno);
  return share_or_adopt(fd, path, [&](int f) { return std::shared_ptr<OsFile>(new OsFile(path, f)); });
}

OsFile::~OsFile() {
  struct stat st;
  if (fstat(fd_, &st) == 0) {
    std::lock_guard guard(registry_mutex);
    auto& files = registry();
    auto it = files.find(FileId{st.st_dev, st.st_ino});
    if (it != files.end() && it->second.expired()) files.erase(it);
  }
  for (const Mapping& m : mappings_) {
    unguard_mapping(m.address);
    ::munmap(m.address, m.length);
  }
  ::close(fd_);
}

uint64_t OsFile::size() const {
  struct stat st;
  if (fstat(fd_, &st) != 0) fail(path_, "no se puede consultar el archivo", errno);
  return static_cast<uint64_t>(st.st_size);
}

// Loops over partial reads, so a result below n means the end of the file was reached; failures
// throw instead. Callers detect truncation by comparing the result with n.
size_t OsFile::read_at(uint64_t offset, void* buffer, size_t n) const {
  auto* out = static_cast<char*>(buffer);
  size_t done = 0;
  while (done < n) {
    // pread and pwrite take an explicit offset, so users of the shared description do not disturb
    // each other through a common file position.
    ssize_t got = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(path_, "error al leer el archivo", errno);
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

void OsFile::observe_writes(WriteObserver observer) { write_observer = observer; }

void OsFile::write_at(uint64_t offset, const void* buffer, size_t n) {
  if (WriteObserver observer = write_observer.load(std::memory_order_relaxed)) observer();
  const auto* in = static_cast<const char*>(buffer);
  size_t done = 0;
  while (done < n) {
    ssize_t put = ::pwrite(fd_, in + done, n - done, static_cast<off_t>(offset + done));
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(path_, "error al escribir el archivo", errno);
    }
    done += static_cast<size_t>(put);
  }
}

// Shrinking below a page mapped by view() makes later access through that pointer raise SIGBUS.
void OsFile::truncate(uint64_t size) {
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail(path_, "no se puede cambiar el tama\xF1o", errno);
}

void OsFile::sync() {
  if (::fdatasync(fd_) != 0) fail(path_, "no se puede asegurar el archivo en disco", errno);
}

// False means another open description holds a conflicting lock; other errors throw. Locking a
// range this description already holds converts it to the new kind rather than conflicting.
bool OsFile::try_lock(uint64_t offset, uint64_t length, LockKind kind) {
  struct flock fl = range(lock_type(kind), offset, length);
  while (fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    fail(path_, "no se puede bloquear el archivo", errno);
  }
  return true;
}

void OsFile::lock(uint64_t offset, uint64_t length, LockKind kind) {
  struct flock fl = range(lock_type(kind), offset, length);
  while (fcntl(fd_, F_OFD_SETLKW, &fl) != 0) {
    // A signal can interrupt the wait, which is then simply started again.
    if (errno == EINTR) continue;
    fail(path_, "no se puede bloquear el archivo", errno);
  }
}

// Releasing a range that is not locked succeeds, and releasing part of a locked range keeps the
// rest locked.
void OsFile::unlock(uint64_t offset, uint64_t length) {
  struct flock fl = range(F_UNLCK, offset, length);
  while (fcntl(fd_, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    fail(path_, "no se puede desbloquear el archivo", errno);
  }
}

OsFile::View OsFile::view(uint64_t offset, size_t n) {
  static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  if (offset + n > size()) return {};
  uint64_t start = offset / page * page;
  size_t length = static_cast<size_t>((offset + n - start + page - 1) / page * page);
  for (const Mapping& m : mappings_) {  // every opening of one index shares its views
    if (m.start == start && m.length == length) return {m.address + (offset - start), m.lost};
  }
  void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, static_cast<off_t>(start));
  if (address == MAP_FAILED) return {};
  const std::atomic<bool>* lost = guard_mapping(address, length);
  if (!lost) {
    ::munmap(address, length);
    return {};
  }
  mappings_.push_back({start, length, static_cast<unsigned char*>(address), lost});
  return {mappings_.back().address + (offset - start), lost};
}

void OsFile::let_go(const unsigned char* bytes, size_t n) {
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(bytes) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + n) / page * page;
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

bool file_exists(const std::string& path) {
  struct stat st;
  // Follows symbolic links; a directory, or a path that cannot be examined, counts as not
  // existing.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool erase_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void write_whole_file(const std::string& path, const void* bytes, size_t size) {
  // Sits in the same folder as the target, since rename() cannot cross file systems.
  std::string temporary = path + ".nuevo";
  try {
    // The temporary shared_ptr closes the file at the end of this statement, before the rename.
    OsFile::create(temporary)->write_at(0, bytes, size);
  } catch (const TableError&) {
    erase_file(temporary);
    throw;
  }
  // Replaces the name in one step, so readers open either the old content or the new. An OsFile
  // already open on path stays with the old file.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int err = errno;
    erase_file(temporary);
    fail(path, "no se puede reemplazar el archivo", err);
  }
}

std::string absolute_path(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  // A file not yet created: resolve its folder and keep the name.
  auto slash = path.rfind('/');
  // For "/x" the slash is at 0, so one character is kept and the folder is "/" rather than empty.
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (::realpath(dir.c_str(), resolved)) {
    std::string base = resolved;
    // A root folder already ends in a slash; joining as usual would give "//x".
    return base == "/" ? "/" + name : base + "/" + name;
  }
  // The folder cannot be resolved either, so the path goes back unchanged and may still be
  // relative.
  return path;
}

}  // namespace dz::tables

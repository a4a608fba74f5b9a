// The one unit that talks to the operating system about table files.
//
// Files are opened through a per-process registry, so that every work area
// and index of this process shares one open file description per file (Linux
// open-file-description locks would otherwise conflict inside the process).
// Byte-range locks are OFD locks with explicit lengths; a lock is "tried" once
// or waited for. Reads and writes are positional and go straight to the file.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dz::tables {

class OsFile {
 public:
  enum class LockKind { Read, Write };

  // Opens (or shares the process's existing description of) a file for
  // reading and writing. Throws TableError with the OS code on failure.
  static std::shared_ptr<OsFile> open(const std::string& path);
  // Creates or truncates a file. Throws TableError on failure.
  static std::shared_ptr<OsFile> create(const std::string& path);
  // Opens a file, creating it empty when there is none (an existing one
  // keeps its bytes). Throws TableError on failure.
  static std::shared_ptr<OsFile> open_or_create(const std::string& path);

  ~OsFile();
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  const std::string& path() const { return path_; }
  uint64_t size() const;
  // Reads up to n bytes at offset; returns the count read (short at the end).
  size_t read_at(uint64_t offset, void* buffer, size_t n) const;
  void write_at(uint64_t offset, const void* buffer, size_t n);
  // Called before every write_at of the process, so that a test can stop a
  // writer at a chosen write; none by default.
  using WriteObserver = void (*)();
  static void observe_writes(WriteObserver observer);
  void truncate(uint64_t size);
  void sync();  // forces the data to stable storage

  // One attempt; false when another holder conflicts.
  bool try_lock(uint64_t offset, uint64_t length, LockKind kind);
  // Waits until granted.
  void lock(uint64_t offset, uint64_t length, LockKind kind);
  void unlock(uint64_t offset, uint64_t length);

  // The n bytes at offset as a view shared with every process: it shows what
  // any process last wrote there, and what is stored through it reaches the
  // file as a write_at there would, without a system call (for the counters
  // and counts of file headers, read or moved on every call; SharedBytes
  // uses it). The bytes must lie inside the file. When another program cuts
  // the file short of the view, touching it raises no signal: it then reads
  // zeros, keeps what is stored only in memory, and its lost flag is set, to
  // be tested after each access. The view lives as long as this object.
  struct View {
    unsigned char* bytes = nullptr;  // none when the system cannot map them
    const std::atomic<bool>* lost = nullptr;
  };
  View view(uint64_t offset, size_t n);
  // Lets the process's memory give back the pages of bytes .. bytes + n of a
  // view (the whole pages inside it): they stay in the system's cache, and
  // the next touch maps them again with what the file holds then.
  static void let_go(const unsigned char* bytes, size_t n);

 private:
  OsFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  static std::shared_ptr<OsFile> open_with(const std::string& path, int create_flags);
  std::string path_;
  int fd_;
  struct Mapping {
    uint64_t start;
    size_t length;
    unsigned char* address;
    const std::atomic<bool>* lost;
  };
  std::vector<Mapping> mappings_;
};

bool file_exists(const std::string& path);
// Removes a file; false when it could not be removed.
bool erase_file(const std::string& path);
// Writes a new file holding the bytes and puts it in the place of path in
// one step; descriptions still open on the old file keep the old contents.
// Throws TableError.
void write_whole_file(const std::string& path, const void* bytes, size_t size);
// Absolute path of a possibly relative path, as the system reports it.
std::string absolute_path(const std::string& path);

}  // namespace dz::tables

// The write mark of an index file: a small side file (the index file's name
// with ".MRC" added) that says an index change which takes more than one
// write is under way, so that a writer that dies in the middle of one is
// found out by the next workstation, which then rebuilds the index file from
// its table before it reads or writes it.
//
// A change here is "a record and its keys": from an append (or the first
// write of a changed record) until every key of the record is in the index
// file, node splits included. The index file's own bytes are not touched:
// other programs of the family read and write it as they always did. The
// rebuild (rebuild_cdx_file) indexes every record the table counts, those
// whose keys never reached the index included, blank or not, so that a
// number is then taken above every record a dead writer stored.
//
// Layout and locks of the mark file:
//   byte k (k = 0 .. 255)   slot k: 1 while the writer holding slot k is in
//                           the middle of a change, 0 otherwise (a writer
//                           keeps its slot from its first change until it
//                           closes the index file)
//   byte 256                the healer's flag: 1 while a healer waits for
//                           the live writers to finish, and rebuilds
//   lock byte 0x7FFFFFFE-k  held (write lock) by the live writer of slot k
//   lock byte 0x7FFFFEFE    the turnstile: held by the healer at work
// A writer claims a free slot by its lock byte, sets it, then looks at the
// flag: raised, it clears its slot and waits at the turnstile until the
// healer is done. A healer takes the turnstile, raises the flag, waits
// until every set slot is a dead writer's (one whose lock byte can be
// taken: the system lets a lock go with its process), rebuilds, clears the
// slots and lowers the flag. A flag found raised at a free turnstile is a
// dead healer's, and the writer that finds it lowers it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/tables/file_locks.h"

namespace dz::tables {

class WriteMark {
 public:
  // The mark of the index file at index_path, its file made when there is
  // none. Throws TableError when it can be neither opened nor made.
  explicit WriteMark(const std::string& index_path);
  ~WriteMark();
  WriteMark(const WriteMark&) = delete;
  WriteMark& operator=(const WriteMark&) = delete;

  static std::string path_for(const std::string& index_path);
  // Clears every slot of the mark of the index file at index_path (left in
  // place, never removed, since other workstations may have it open); for a
  // caller that has just rebuilt the index file holding it exclusively.
  static void clear(const std::string& index_path);

  // Looks for the mark of a dead writer (costing no system call while no
  // slot is set, so that it can run before every move of a reader); when
  // there is one, waits for the live writers to finish their changes (at
  // most the time given), calls rebuild and clears the slots. True when
  // rebuild ran. Live writers still at work after the wait, or a writer of
  // this process in the middle of a change, leave the healing to a later
  // call.
  bool heal_if_left(const std::function<void()>& rebuild,
                    std::chrono::milliseconds wait = std::chrono::seconds(10));
  // Whether heal_if_left could find anything to heal now: false (as cheaply
  // as a look at the slots) while no slot is set or this mark is in a change.
  bool may_heal() const { return !in_change() && shows_a_change(); }

  // The start of a change: a free slot claimed and set, once no healer is
  // at work. With sync, the set slot reaches the disk before this returns.
  void begin(bool sync);
  // The end of a change: with done, the slot is cleared; without (the change
  // failed half way), it stays set and is let go, for the next healer.
  void end(bool done);
  bool in_change() const { return changing_; }

 private:
  struct Writers {
    bool dead = false, live = false, live_here = false;  // live_here: in this process
  };
  bool shows_a_change() const;  // a slot set, as cheaply as it can be seen
  Writers writers();
  // Whether the slots are read through the shared view (mapped, and the
  // file not cut short under it).
  bool watched() const;
  unsigned char byte_at(uint64_t offset) const;
  void let_writers_in();
  void wait_for_healer();

  std::string path_;
  std::shared_ptr<OsFile> file_;
  std::shared_ptr<FileLocks> locks_;
  OsFile::View view_;  // the slots; no bytes when unmappable
  int slot_ = -1;  // claimed at the first change, held until the mark goes
  bool changing_ = false;
};

}  // namespace dz::tables

// The note a save leaves beside its table while it changes several records
// of it, so that a save whose workstation dies half way is finished or taken
// back by the next save on the table, and never leaves a document with some
// of its new records missing or with the records of two saves live.
//
// A save that replaces records (the lines of an order) writes, in order:
// the records it will delete, before its first change; each record it
// appends, right after the append and before anything is stored in it; a
// line "hecho" once every new record is stored; then it deletes the old
// records, and the note goes. A dead writer's note is settled by marking
// deleted the records it appended when "hecho" is missing (the save is
// taken back: the old records stay), or else the records it was to delete
// (the save is finished). Records already deleted are passed over, so a
// settling cut short is simply done again. Other programs of the family
// see the records in between; every file stays sound throughout. Notes are
// not forced to disk (nor are commits, unless the session asks): they are
// proof against a workstation that dies, not against the file server's.
//
// The notes of a table are files beside it, the table's name with ".NOTA0",
// ".NOTA1" ... added, each one a writer's at a time: held exclusively
// (the open lock byte) by its live writer, empty when no save is under way,
// and never removed. Its text, one entry a line:
//   borrar <record>      a record the save deletes once its new ones are in
//   nuevo <record>       a record the save appended
//   hecho                every new record is stored
// A note whose file can be taken exclusively belongs to a dead writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tables/area.h"
#include "platform/tables/file_locks.h"

namespace dz::tables {

class SaveNote {
 public:
  // Settles the notes that dead writers left on the area's table; the area
  // is left at its end. Answers how many could not be settled yet (a
  // record another workstation holds locked): they are tried again by the
  // next save.
  static int settle_dead_saves(Area& area);

  // A save on the area's table: claims an empty note (a dead writer's is
  // left for settle_dead_saves, which the save calls before its locks) and
  // writes the records to delete. Throws TableError.
  SaveNote(Area& area, const std::vector<uint32_t>& to_delete);
  // Lets the note go; unless finished() was called it keeps what it says,
  // and the next save settles it as a dead writer's (a save that failed and
  // took its own changes back leaves nothing more to do there).
  ~SaveNote();
  SaveNote(const SaveNote&) = delete;
  SaveNote& operator=(const SaveNote&) = delete;

  void appended(uint32_t record);
  void appends_done();
  void finished();  // the save's last change is made: the note is emptied

 private:
  void add(const std::string& line);

  Area& area_;
  std::shared_ptr<OsFile> file_;
  std::shared_ptr<FileLocks> locks_;
  uint64_t end_ = 0;
};

}  // namespace dz::tables

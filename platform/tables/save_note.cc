// Save notes: claiming one, writing its entries, and settling a dead
// writer's by deleting the records it names.
#include "platform/tables/save_note.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr int kMostNotes = 256;
constexpr int kLockAttempts = 20;
constexpr auto kLockPause = std::chrono::milliseconds(25);

std::string note_path(const Area& area, int k) { return area.full_file_name() + ".NOTA" + std::to_string(k); }

// What a note names: the records to mark deleted to settle it.
std::vector<uint32_t> records_to_settle(OsFile& file) {
  std::string text(size_t(file.size()), '\0');
  text.resize(file.read_at(0, text.data(), text.size()));
  std::vector<uint32_t> to_delete, appended;
  bool done = false;
  std::istringstream lines(text.substr(0, text.rfind('\n') + 1));  // whole lines only
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    uint32_t record = 0;
    words >> word;
    if (word == "hecho") done = true;
    else if (word == "borrar" && words >> record) to_delete.push_back(record);
    else if (word == "nuevo" && words >> record) appended.push_back(record);
  }
  return done ? to_delete : appended;
}

bool lock_with_patience(Area& area) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    if (area.lock_record()) return true;
    std::this_thread::sleep_for(kLockPause);
  }
  return false;
}

// Marks deleted what the note of a dead writer names; true when all of it
// is. The caller holds the note exclusively.
bool settle(Area& area, OsFile& note) {
  bool settled = true;
  for (uint32_t record : records_to_settle(note)) {
    area.go_to(record);
    if (area.eof() || area.deleted()) continue;
    if (!lock_with_patience(area)) {
      settled = false;
      continue;
    }
    area.mark_deleted();
    area.unlock();
  }
  area.go_to(area.record_count() + 1);
  if (settled) note.truncate(0);
  return settled;
}

}  // namespace

int SaveNote::settle_dead_saves(Area& area) {
  int unsettled = 0;
  for (int k = 0; k < kMostNotes; ++k) {
    const std::string path = note_path(area, k);
    if (!file_exists(path)) break;  // notes are made in turn and never removed
    auto file = OsFile::open(path);
    if (file->size() == 0) continue;
    auto locks = FileLocks::of(file);
    if (!locks->open(false)) continue;  // its writer is alive
    try {
      unsettled += settle(area, *file) ? 0 : 1;
    } catch (...) {
      locks->close(false);
      throw;
    }
    locks->close(false);
  }
  return unsettled;
}

SaveNote::SaveNote(Area& area, const std::vector<uint32_t>& to_delete) : area_(area) {
  for (int k = 0; k < kMostNotes && !file_; ++k) {
    auto file = OsFile::open_or_create(note_path(area, k));
    auto locks = FileLocks::of(file);
    if (!locks->open(false)) continue;
    if (file->size() > 0) {  // a dead writer's, for the next settling
      locks->close(false);
      continue;
    }
    file_ = std::move(file);
    locks_ = std::move(locks);
  }
  if (!file_) throw TableError(note_path(area, kMostNotes), "demasiadas grabaciones a la vez en la tabla");
  try {
    std::string lines;
    for (uint32_t record : to_delete) lines += "borrar " + std::to_string(record) + "\n";
    add(lines);
  } catch (...) {
    locks_->close(false);
    throw;
  }
}

SaveNote::~SaveNote() {
  try {
    locks_->close(false);
  } catch (const TableError&) {
    // the lock goes with the file description anyway
  }
}

void SaveNote::finished() {
  file_->truncate(0);
  end_ = 0;
}

void SaveNote::add(const std::string& lines) {
  if (lines.empty()) return;
  file_->write_at(end_, lines.data(), lines.size());
  end_ += lines.size();
}

void SaveNote::appended(uint32_t record) { add("nuevo " + std::to_string(record) + "\n"); }
void SaveNote::appends_done() { add("hecho\n"); }

}  // namespace dz::tables

// The repair: exclusive opens of the whole folder first, then each index
// file rewritten in place, so that nobody can open a file half rebuilt.
#include "tools/tablecheck/index_repair.h"

#include <memory>
#include <vector>

#include "platform/base/text.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/file_locks.h"
#include "platform/tables/table_error.h"
#include "platform/tables/write_mark.h"
#include "tools/stored_records.h"
#include "tools/tablecheck/folder_tables.h"

namespace dz::tools {
namespace {

namespace fs = std::filesystem;

// A file opened exclusively, let go at the end of the repair.
class ExclusiveOpen {
 public:
  explicit ExclusiveOpen(const fs::path& path) : locks_(tables::FileLocks::of(tables::OsFile::open(path.string()))) {
    held_ = locks_->open(false);
  }
  ~ExclusiveOpen() {
    if (held_) locks_->close(false);
  }
  ExclusiveOpen(const ExclusiveOpen&) = delete;
  ExclusiveOpen& operator=(const ExclusiveOpen&) = delete;

  bool held() const { return held_; }

 private:
  std::shared_ptr<tables::FileLocks> locks_;
  bool held_ = false;
};

// The tags to build: those of the family's description, or those the file has.
std::vector<tables::TagSpec> tags_for(const FolderTable& t, const tables::DbfTable& table) {
  std::vector<tables::TagSpec> tags;
  if (t.description) {
    for (const data::IndexTag& tag : t.description->tags) tags.push_back({tag.name, tag.expression});
    return tags;
  }
  for (const auto& order : tables::open_cdx_file(t.index->string(), table.schema()))
    tags.push_back({order->tag_name(), order->expression().text()});
  return tags;
}

void rebuild(const FolderTable& t, std::ostream& out) {
  const auto table = tables::DbfTable::open(tables::OsFile::open(t.table.string()));
  const std::vector<tables::TagSpec> tags = tags_for(t, *table);
  uint32_t records = 0;
  tables::rewrite_cdx_file(t.index->string(), table->schema(), tags, [&](const tables::RecordVisitor& visit) {
    records = for_each_stored_record(*table, [&](uint32_t recno, const StoredRecord& record) { visit(recno, record); });
  });
  tables::WriteMark::clear(t.index->string());
  out << t.index->string() << ": rehecho con " << tags.size() << (tags.size() == 1 ? " etiqueta" : " etiquetas")
      << " sobre " << records << " registros\n";
}

}  // namespace

bool repair_folder(const std::string& folder, std::ostream& out) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    out << folder << ": no es una carpeta\n";
    return false;
  }
  std::vector<FolderTable> to_repair;
  std::vector<std::unique_ptr<ExclusiveOpen>> held;
  bool free = true;
  try {
    for (const FolderTable& t : tables_of_folder(folder)) {
      if (!t.index) continue;
      to_repair.push_back(t);
      for (const fs::path& path : {t.table, *t.index}) {
        held.push_back(std::make_unique<ExclusiveOpen>(path));
        if (!held.back()->held()) {
          out << path.string() << ": lo tiene abierto otro programa\n";
          free = false;
        }
      }
    }
  } catch (const tables::TableError& e) {
    out << utf8_from_cp1252(e.what()) << "\n";
    return false;
  }
  if (!free) {
    out << "No se ha reparado nada: cierre los programas que usan la carpeta y repita la reparacion\n";
    return false;
  }
  bool repaired = true;
  for (const FolderTable& t : to_repair) {
    try {
      rebuild(t, out);
    } catch (const tables::TableError& e) {
      out << t.index->string() << ": no se ha podido rehacer: " << utf8_from_cp1252(e.what()) << "\n";
      repaired = false;
    }
  }
  return repaired;
}

}  // namespace dz::tools

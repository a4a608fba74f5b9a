#include "tools/tablecheck/index_check.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "data/family_tables.h"
#include "platform/base/text.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/table_error.h"
#include "tools/stored_records.h"
#include "tools/tablecheck/folder_tables.h"

namespace dz::tools {
namespace {

namespace fs = std::filesystem;
using tables::IndexEntry;
using tables::IndexOrder;

constexpr int kShownProblems = 10;

// Collects the problems of one tag, showing the first few.
class Problems {
 public:
  Problems(std::ostream& out, std::string tag) : out_(out), tag_(std::move(tag)) {}
  void add(const std::string& text) {
    // Counting goes on after the tenth problem, so the total in the tag's summary is right
    // although the later ones are not printed.
    if (++count_ <= kShownProblems) out_ << "    " << tag_ << ": " << text << "\n";
  }
  int count() const { return count_; }

 private:
  std::ostream& out_;
  std::string tag_;
  int count_ = 0;
};

// A key as readable text: printable bytes as they are, others in hex.
std::string shown(const std::string& key) {
  std::string out = "\"";
  // The bytes are taken as unsigned so that those from 0x80 up give hex digit positions 0 to 15;
  // byte 0xE1 comes out as \xE1.
  for (unsigned char c : key) {
    if (c >= 0x20 && c < 0x7F) {
      out += char(c);
    } else {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out + "\"";
}

std::string record_name(uint32_t recno) { return "registro " + std::to_string(recno); }

// Walks the order forwards: each entry in order, its record in the table and
// seen once. Fills key_of (by record number) and the record numbers in order.
void check_forward(IndexOrder& order, uint32_t count, std::vector<std::string>& key_of,
                   std::vector<bool>& seen, std::vector<uint32_t>& in_order, Problems& problems) {
  std::optional<IndexEntry> previous;
  for (std::optional<IndexEntry> e = order.first(); e; e = order.next(*e)) {
    // Stops a chain that loops back on itself, which would otherwise be walked forever. With 3
    // records the walk ends once 5 entries have been gathered.
    if (in_order.size() > size_t(count) + 1) {
      problems.add("la cadena de hojas no termina (mas entradas que registros)");
      return;
    }
    if (previous) {
      const int c = order.compare(previous->key, e->key, false);
      // Entries with equal keys must have strictly rising record numbers, so the same entry twice
      // in a row is also out of order.
      if (c > 0 || (c == 0 && previous->recno >= e->recno))
        problems.add("entradas fuera de orden: " + shown(previous->key) + " (" + record_name(previous->recno) +
                     ") antes de " + shown(e->key) + " (" + record_name(e->recno) + ")");
    }
    // Entries with an impossible record number are listed too, so that the backward walk can be
    // compared with the whole chain.
    in_order.push_back(e->recno);
    // This test must come before the lookups below, as seen and key_of have no place for numbers
    // above count.
    if (e->recno == 0 || e->recno > count) {
      problems.add("entrada " + shown(e->key) + " de un " + record_name(e->recno) + " que la tabla no tiene");
    } else if (seen[e->recno]) {
      problems.add(record_name(e->recno) + " con mas de una entrada");
    } else {
      // The first entry met for a record gives its key; a repeated one is reported and leaves that
      // key unchanged.
      seen[e->recno] = true;
      key_of[e->recno] = e->key;
    }
    previous = e;
  }
}

// The chain read backwards must give the same entries.
void check_backward(IndexOrder& order, const std::vector<uint32_t>& in_order, Problems& problems) {
  size_t i = in_order.size();
  size_t steps = 0;
  for (std::optional<IndexEntry> e = order.last(); e; e = order.previous(*e)) {
    // The step count is tested before i is lowered, so i cannot pass below zero when the backward
    // chain is longer or loops.
    if (++steps > in_order.size() || in_order[--i] != e->recno) {
      problems.add("la cadena de hojas leida hacia atras no coincide con la leida hacia delante");
      return;
    }
  }
  // Catches a backward chain that agrees as far as it goes but ends early.
  if (steps != in_order.size())
    problems.add("la cadena de hojas leida hacia atras tiene " + std::to_string(steps) + " entradas y hacia delante " +
                 std::to_string(in_order.size()));
}

// Every key is found from the root: a seek of it lands on the first entry of
// its run of equal keys.
void check_descent(IndexOrder& order, const std::vector<std::string>& key_of, const std::vector<uint32_t>& in_order,
                   Problems& problems) {
  for (size_t i = 0; i < in_order.size(); ++i) {
    const uint32_t recno = in_order[i];
    // No key was kept for a record number outside the table, so there is nothing to seek.
    if (recno == 0 || recno >= key_of.size()) continue;
    const std::string& key = key_of[recno];
    // Only the first entry of a run is sought. With entries A/3, A/7 and B/2, the seeks are A,
    // expecting record 3, and B, expecting record 2.
    if (i > 0 && in_order[i - 1] < key_of.size() && order.compare(key_of[in_order[i - 1]], key, false) == 0) continue;
    const std::optional<IndexEntry> found = order.seek(key, false);
    if (!found || found->recno != recno)
      problems.add("la busqueda de " + shown(key) + " no llega a su entrada (" + record_name(recno) + ")");
  }
}

// Each record's key, worked out from its fields, must be the stored one.
void check_keys(const tables::DbfTable& table, IndexOrder& order, const std::vector<std::string>& key_of,
                const std::vector<bool>& seen, Problems& problems) {
  const tables::KeyExpression& expression = order.expression();
  for_each_stored_record(table, [&](uint32_t recno, const StoredRecord& record) {
    // The computed value is put through the order's own key encoding, so it can be compared byte
    // for byte with the stored key.
    const std::string expected = order.encode_key(expression.evaluate(record));
    // A record without an entry has an empty key_of, so this case is told apart first and not
    // reported as a differing key.
    if (!seen[recno]) problems.add(record_name(recno) + " sin entrada (clave " + shown(expected) + ")");
    else if (key_of[recno] != expected)
      problems.add(record_name(recno) + ": clave " + shown(key_of[recno]) + " en el indice, " + shown(expected) +
                   " segun la tabla");
  });
}

bool check_order(const tables::DbfTable& table, IndexOrder& order, std::ostream& out) {
  const uint32_t count = table.record_count();
  Problems problems(out, order.tag_name());
  // One place more than there are records, so that record numbers, which start at 1, serve
  // directly as positions.
  std::vector<std::string> key_of(size_t(count) + 1);
  std::vector<bool> seen(size_t(count) + 1, false);
  std::vector<uint32_t> in_order;
  in_order.reserve(count);
  check_forward(order, count, key_of, seen, in_order, problems);
  check_backward(order, in_order, problems);
  check_descent(order, key_of, in_order, problems);
  check_keys(table, order, key_of, seen, problems);
  out << "  " << order.tag_name() << " (" << order.expression().text() << "): " << in_order.size() << " entradas, ";
  if (problems.count() == 0) out << "correcto\n";
  else out << problems.count() << " errores\n";
  return problems.count() == 0;
}

// Lets expressions be compared without regard to spaces or case: "a + b" and "A+B" both become
// "A+B".
std::string without_blanks_upper(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return upper(out);
}

// The tags must be those of the table's description, in order.
bool check_tags_described(const data::TableDef& def, const std::vector<std::unique_ptr<IndexOrder>>& orders,
                          std::ostream& out) {
  // When the number of tags differs, the loop does not run at all, which keeps def.tags[i] within
  // bounds.
  bool same = orders.size() == def.tags.size();
  for (size_t i = 0; same && i < orders.size(); ++i)
    same = upper(orders[i]->tag_name()) == upper(def.tags[i].name) &&
           without_blanks_upper(orders[i]->expression().text()) == without_blanks_upper(def.tags[i].expression);
  if (!same) {
    out << "  las etiquetas no son las de " << def.name << ":";
    for (const data::IndexTag& tag : def.tags) out << " " << tag.name << " (" << tag.expression << ")";
    out << "\n";
  }
  return same;
}

}  // namespace

// A TableError on opening either file is written to out and gives false, so a folder check goes on
// to its next table.
bool check_index_file(const std::string& table_path, const std::string& index_path, std::ostream& out) {
  try {
    const auto table = tables::DbfTable::open(tables::OsFile::open(table_path));
    const auto orders = tables::open_cdx_file(index_path, table->schema());
    out << table_path << ": " << table->record_count() << " registros; " << index_path << ": " << orders.size()
        << " etiquetas\n";
    bool sound = true;
    if (const data::TableDef* def = described_table(fs::path(table_path).filename().string()))
      sound = check_tags_described(*def, orders, out);
    for (const auto& order : orders) {
      try {
        // The check stands to the left of && so that it runs even after an earlier tag has failed.
        sound = check_order(*table, *order, out) && sound;
      } catch (const tables::TableError& e) {
        // An error while reading one tag fails that tag alone; the loop goes on with the next. The
        // message is converted from code page 1252 to UTF-8 for output.
        out << "  " << order->tag_name() << ": " << utf8_from_cp1252(e.what()) << "\n";
        sound = false;
      }
    }
    return sound;
  } catch (const tables::TableError& e) {
    out << utf8_from_cp1252(e.what()) << "\n";
    return false;
  }
}

bool check_folder(const std::string& folder, std::ostream& out) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    out << folder << ": no es una carpeta\n";
    return false;
  }
  bool sound = true;
  for (const data::TableDef* def : data::family_tables())
    if (!find_file(folder, def->table_file)) {
      out << def->table_file << ": no esta en la carpeta\n";
      sound = false;
    }
  for (const FolderTable& table : tables_of_folder(folder)) {
    if (!table.index) {
      out << table.table.string() << ": sin archivo de indice " << table.table.stem().string() << ".CDX\n";
      if (table.description) sound = false;
      continue;
    }
    sound = check_index_file(table.table.string(), table.index->string(), out) && sound;
  }
  out << (sound ? "Todo correcto\n" : "Hay errores\n");
  return sound;
}

}  // namespace dz::tools

// Writes the seed corpora of the fuzz harnesses, made by the engine itself:
// small tables, index files of every kind of key, a memory-variable file and
// the family's key expressions, one file each under <folder>/<reader>/.
//
//   make_seeds <folder>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/mem_file.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/session.h"

namespace fs = std::filesystem;
using namespace dz;
using namespace dz::tables;

namespace {

const char* const kNames[] = {"Mu\xF1oz", "NU\xD1" "EZ", "\xC1" "lvarez", "garc\xED" "a", "OSO", "Pato", "  Blancos", ""};

// A table of n records over the seed schema; every seventh one deleted.
void make_table(const std::string& path, int n) {
  DbfTable::create(path, fuzz::seed_schema());
  Session session;
  Area* area = session.open_table(path, "SEMILLA", false);
  for (int i = 0; i < n; ++i) {
    area->append_blank();
    area->replace("SERVSL", Value(std::string(1, char('A' + i % 3))));
    area->replace("NVSL", Value(i % 5 == 4 ? -i : i));
    area->replace("FVSL", Value(i % 6 == 5 ? Date() : Date::from_ymd(2013, 3, 5) + i));
    area->replace("NOMBRE", Value(std::string(kNames[i % 8]) + " " + std::to_string(i)));
    area->replace("PRECIO", Value(i * 1.25));
    area->replace("PAGADO", Value(i % 2 == 0));
    if (i % 7 == 6) area->mark_deleted();
    area->commit();
  }
}

ForEachRecord records_of(const std::string& dbf) {
  return [dbf](const RecordVisitor& visit) {
    auto table = DbfTable::open(OsFile::open(dbf));
    std::string record = table->blank_record();
    for (uint32_t recno = 1; recno <= table->record_count(); ++recno) {
      table->read_records(recno, 1, record.data());
      visit(recno, StoredRecord(*table, record));
    }
  };
}

void write_text(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A copy of a file with the first `from` in it replaced by `to`, as long.
void write_changed(const fs::path& model, const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(model, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = bytes.find(from);
  if (at == std::string::npos || from.size() != to.size()) {
    std::fprintf(stderr, "make_seeds: no \"%s\" in %s\n", from.c_str(), model.c_str());
    std::exit(1);
  }
  write_text(file, bytes.replace(at, from.size(), to));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: make_seeds <carpeta>\n");
    return 2;
  }
  const fs::path out = argv[1];
  for (const char* reader : {"dbf", "cdx", "ntx", "mem", "key_expression"}) fs::create_directories(out / reader);
  const fs::path work = out / "work";
  fs::create_directories(work);
  const std::string small = (work / "SMALL.DBF").string(), big = (work / "BIG.DBF").string();
  make_table(small, 8);
  make_table(big, 300);
  fs::copy_file(small, out / "dbf" / "eight_records.dbf", fs::copy_options::overwrite_existing);
  DbfTable::create((out / "dbf" / "empty.dbf").string(), fuzz::seed_schema());

  create_cdx_file((out / "cdx" / "four_tags.cdx").string(), fuzz::seed_schema(),
                  {{"CLAVE", "SERVSL+IIF(NVSL<0,\"0\",\"1\")+STR(NVSL,6)"}, {"NOMBRE", "UPPER(NOMBRE)"},
                   {"FECHA", "FVSL"}, {"PRECIO", "PRECIO"}},
                  records_of(small));
  create_cdx_file((out / "cdx" / "two_levels.cdx").string(), fuzz::seed_schema(),
                  {{"NOMBRE", "NOMBRE"}, {"NUMERO", "NVSL*1000+PRECIO"}}, records_of(big));

  // Index files other programs could leave: a key expression far wider than
  // its keys, and character keys sorted by byte value ("\xD1" after "O").
  create_cdx_file((work / "WIDE.CDX").string(), fuzz::seed_schema(), {{"ANCHA", "STR(NVSL,000000008)"}},
                  records_of(small));
  write_changed(work / "WIDE.CDX", out / "cdx" / "wide_expression.cdx", "STR(NVSL,000000008)", "STR(NVSL,999999999)");
  create_cdx_file((work / "BYTES.CDX").string(), fuzz::seed_schema(), {{"NOMBRE", "NOMBRE"}}, records_of(small));
  write_changed(work / "BYTES.CDX", out / "cdx" / "byte_order.cdx", "Pato", "\xD1" "ato");

  create_ntx_file((out / "ntx" / "names.ntx").string(), fuzz::seed_schema(), "UPPER(NOMBRE)", records_of(small));
  create_ntx_file((out / "ntx" / "numbers.ntx").string(), fuzz::seed_schema(), "NVSL", records_of(big));
  create_ntx_file((out / "ntx" / "dates.ntx").string(), fuzz::seed_schema(), "FVSL", records_of(small));

  save_mem_file((out / "mem" / "k_iva.mem").string(),
                {{"K_IVA21", Value(21), 5, 2}, {"K_IVA22", Value(5.2), 5, 2}, {"EMPRESA", Value("FERRETER\xCD" "A")},
                 {"HOY", Value(Date::from_ymd(2013, 3, 5))}, {"ACTIVA", Value(true)}});

  const std::vector<std::string> expressions = {
      "SERVSL+IIF(NVSL<0,\"0\",\"1\")+STR(NVSL,6)", "UPPER(NOMBRE)", "DTOS(FVSL)+SUBSTR(NOMBRE,3,3)",
      "NVSL*1000+PRECIO/2", "FVSL+30", "LEFT(NOMBRE,4)+RIGHT(SERVSL,1)", "TRIM(NOMBRE)-SERVSL",
      "VAL(\" 12.5xyz\")+1", "NVSL>=100 .AND. .NOT. PAGADO .OR. SERVSL=\"A\"", "STR(PRECIO,8,2)",
      "ALLTRIM(NOMBRE)+LTRIM(RTRIM(SERVSL))", "[b] < 'C' .AND. -(NVSL) <= 0 # SERVSL == 'AB'",
      "FVSL-999999999-999999999-999999999", "STR(NVSL,999999999)"};
  for (size_t i = 0; i < expressions.size(); ++i)
    write_text(out / "key_expression" / ("expression_" + std::to_string(i + 1) + ".txt"), expressions[i]);
  fs::remove_all(work);
  return 0;
}

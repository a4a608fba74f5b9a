// The index checker passes a folder made by mkdata and fails, naming the
// record, when a table or its index file has been damaged: a key field
// changed behind the index, an entry removed or added, a cut index file.
// The repair rebuilds each such index file from its table, and is refused
// while another program has the folder's tables open. Also the two tools as
// programs, through their exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "data/dazazud.h"
#include "platform/tables/cdx_file.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/session.h"
#include "platform/tables/write_mark.h"
#include "tests/tools/temp_folder.h"
#include "tools/mkdata/make_data_folder.h"
#include "tools/tablecheck/index_check.h"
#include "tools/tablecheck/index_repair.h"

namespace dz::tools {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DamagedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolderOptions options;
    options.orders = 40;
    make_data_folder(folder_.path(), options);
  }
  std::string orders_table() const { return folder_.path("DAZAZUD.DBF"); }
  std::string orders_index() const { return folder_.path("DAZAZUD.CDX"); }

  // Runs the checker; returns its verdict and keeps its report.
  bool check() {
    report_.str("");
    return check_folder(folder_.path(), report_);
  }
  // Rewrites the stored NVSL of one record, leaving the index as it was.
  void overwrite_number(uint32_t recno, const char* six_chars) {
    auto file = tables::OsFile::open(orders_table());
    auto table = tables::DbfTable::open(file);
    const uint64_t at = table->header_length() + uint64_t(recno - 1) * table->record_length() +
                        table->field_offset(*table->field_index("NVSL"));
    file->write_at(at, six_chars, 6);
  }
  // Moves the first entry of the first tag to a record the table does not have.
  void move_first_entry() {
    auto orders = tables::open_cdx_file(orders_index(), data::dazazud_table().schema);
    const auto first = orders[0]->first();
    ASSERT_TRUE(first);
    orders[0]->remove(*first);
    orders[0]->insert({first->key, 5000});
  }

  TempFolder folder_;
  std::ostringstream report_;
};

TEST_F(DamagedFolder, SoundFolderPasses) {
  EXPECT_TRUE(check()) << report_.str();
  EXPECT_NE(report_.str().find("Todo correcto"), std::string::npos);
}

TEST_F(DamagedFolder, KeyFieldChangedBehindTheIndexIsNamed) {
  overwrite_number(3, "999998");
  EXPECT_FALSE(check());
  EXPECT_NE(report_.str().find("registro 3: clave"), std::string::npos) << report_.str();
}

TEST_F(DamagedFolder, MissingAndExtraEntriesAreNamed) {
  move_first_entry();
  EXPECT_FALSE(check());
  EXPECT_NE(report_.str().find("sin entrada"), std::string::npos) << report_.str();
  EXPECT_NE(report_.str().find("registro 5000 que la tabla no tiene"), std::string::npos) << report_.str();
}

TEST_F(DamagedFolder, CutIndexFileFailsWithoutCrashing) {
  fs::resize_file(orders_index(), fs::file_size(orders_index()) / 2);
  EXPECT_FALSE(check());
  EXPECT_NE(report_.str().find("DAZAZUD.CDX"), std::string::npos) << report_.str();
}

TEST_F(DamagedFolder, MissingIndexFileOfAFamilyTableFails) {
  fs::remove(folder_.path("CODIGOS.CDX"));
  EXPECT_FALSE(check());
  EXPECT_NE(report_.str().find("sin archivo de indice CODIGOS.CDX"), std::string::npos) << report_.str();
}

enum class Damage { KeyChangedBehindTheIndex, EntryMoved, IndexFileCut, DeadWritersMark };

std::string damage_name(const ::testing::TestParamInfo<Damage>& info) {
  static const char* const names[] = {"KeyChangedBehindTheIndex", "EntryMoved", "IndexFileCut", "DeadWritersMark"};
  return names[int(info.param)];
}

class RepairedFolder : public DamagedFolder, public ::testing::WithParamInterface<Damage> {};

TEST_P(RepairedFolder, TheRepairRebuildsTheIndexFromTheTableAndLeavesTheTableAsItWas) {
  switch (GetParam()) {
    case Damage::KeyChangedBehindTheIndex: overwrite_number(3, "999998"); break;
    case Damage::EntryMoved: move_first_entry(); break;
    case Damage::IndexFileCut: fs::resize_file(orders_index(), fs::file_size(orders_index()) / 2); break;
    case Damage::DeadWritersMark:
      tables::OsFile::open_or_create(tables::WriteMark::path_for(orders_index()))->write_at(5, "\1", 1);
      break;
  }
  const std::string table_before = read_bytes(orders_table());
  EXPECT_TRUE(repair_folder(folder_.path(), report_)) << report_.str();
  EXPECT_NE(report_.str().find("DAZAZUD.CDX: rehecho con 1 etiqueta sobre"), std::string::npos) << report_.str();
  EXPECT_TRUE(check()) << report_.str();
  EXPECT_EQ(read_bytes(orders_table()), table_before);
  const std::string mark = tables::WriteMark::path_for(orders_index());
  if (fs::exists(mark)) {
    EXPECT_EQ(read_bytes(mark).find('\1'), std::string::npos) << "the mark was not cleared";
  }
}

INSTANTIATE_TEST_SUITE_P(EachDamage, RepairedFolder,
                         ::testing::Values(Damage::KeyChangedBehindTheIndex, Damage::EntryMoved, Damage::IndexFileCut,
                                           Damage::DeadWritersMark),
                         damage_name);

// The executables, as a developer runs them.
TEST(ToolPrograms, ExitStatusTellsSoundFromDamaged) {
  const std::string bin = std::getenv("DZ_TEST_BINARY_DIR") ? std::getenv("DZ_TEST_BINARY_DIR") : ".";
  const std::string mkdata = bin + "/tools/mkdata", tablecheck = bin + "/tools/tablecheck";
  TempFolder root;
  const std::string data = root.path("data");
  auto run = [](const std::string& command) {
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(mkdata), 2);
  EXPECT_EQ(run(mkdata + " " + data + " --orders x"), 2);
  ASSERT_EQ(run(mkdata + " " + data + " --orders 25 --icons"), 0);
  EXPECT_TRUE(fs::exists(root.path("Ico/buscar.ico")));
  EXPECT_EQ(run(tablecheck + " " + data), 0);
  fs::resize_file(data + "/CLIENTES.CDX", 1000);
  EXPECT_EQ(run(tablecheck + " " + data), 1);
  EXPECT_EQ(run(tablecheck + " " + root.path("nowhere")), 1);
}

TEST(ToolPrograms, TheRepairIsRefusedWhileAnotherProgramHasATableOpen) {
  const std::string bin = std::getenv("DZ_TEST_BINARY_DIR") ? std::getenv("DZ_TEST_BINARY_DIR") : ".";
  TempFolder root;
  const std::string data = root.path("data");
  DataFolderOptions options;
  options.orders = 10;
  make_data_folder(data, options);
  fs::resize_file(data + "/CLIENTES.CDX", 1024 + 512);
  const std::string report = root.path("report.txt");
  const std::string repair = bin + "/tools/tablecheck --repair " + data + " >" + report + " 2>&1";
  auto run = [](const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  {
    tables::Session session;  // this process is the other program
    ASSERT_NE(session.open_table(data + "/ARTICULO.DBF", "", true), nullptr);
    EXPECT_EQ(run(repair), 1);
    EXPECT_NE(read_bytes(report).find("ARTICULO.DBF: lo tiene abierto otro programa"), std::string::npos)
        << read_bytes(report);
    EXPECT_EQ(fs::file_size(data + "/CLIENTES.CDX"), 1024u + 512u) << "changed while refused";
  }
  EXPECT_EQ(run(repair), 0) << read_bytes(report);
  EXPECT_NE(read_bytes(report).find("Todo correcto"), std::string::npos) << read_bytes(report);
}

}  // namespace
}  // namespace dz::tools

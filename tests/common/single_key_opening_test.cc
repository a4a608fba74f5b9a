/*
 * Checks `ABRIRDBF2`, which opens a table together with its single-key NTX indexes in one work
 * area. Each test writes real DBF and NTX files into a temporary folder, opens them through the
 * program and looks at the resulting area: its file, its orders and its current record. The
 * fixture makes that folder both the current folder and the program folder, so files opened
 * without a folder and the error log end up there. The tests cover the choice of index files by
 * table name, the reuse or replacement of an area already open, and a missing index.
 */
#include "common/single_key_opening.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/text.h"
#include "platform/print/recording_backend.h"
#include "platform/tables/dbf_table.h"
#include "platform/tables/ntx_file.h"
#include "platform/tables/os_file.h"
#include "tests/common/temp_tree.h"
#include "tests/window/kit_fixture.h"

namespace dz {
namespace {

using tables::Area;
using tables::Schema;

const Schema kCustomers = {{"CODIGO", 'N', 6, 0}, {"NOMBRE", 'C', 30, 0}};

// Runs in the temporary folder, which the older tables' opener takes when it
// is given no folder.
class SingleKeyOpening : public window::KitTest {
 protected:
  // `before_` takes the current folder in the initialiser list, before the body changes it; `tree`
  // already exists by then because members are built before the body runs.
  SingleKeyOpening() : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(tree.path());
    kit.errors().set_program_folder(tree.path());
  }
  // The body runs before the members are destroyed, so the tables are closed and the folder is
  // left while `tree` still exists.
  ~SingleKeyOpening() override {
    tables.close_all();
    std::filesystem::current_path(before_);
  }

  // A table with its rows (values in field order) and single-key indexes
  // (file name, key expression), all in `folder` of the tree.
  void make_table(const std::string& folder, const std::string& name, const Schema& schema,
                  const std::vector<std::vector<Value>>& rows,
                  const std::vector<std::pair<std::string, std::string>>& indexes) {
    tree.make_folder(folder);
    const std::string dbf = tree.path(folder + "/" + name + ".DBF");
    tables::DbfTable::create(dbf, schema);
    {
      // The writing session lives only in this block, so it has ended before the file is opened
      // again below to build the indexes.
      tables::Session writer;
      Area* area = writer.open_table(dbf, "MAKE", false);
      for (const auto& row : rows) {
        area->append_blank();
        // Values pair with fields by position, so a row may be shorter than the schema but not
        // longer.
        for (size_t i = 0; i < row.size(); ++i) area->replace(schema[i].name, row[i]);
        area->commit();
      }
    }
    // The indexes are built from the stored records, read directly from the file rather than
    // through a work area.
    const auto table = tables::DbfTable::open(tables::OsFile::open(dbf));
    for (const auto& [file, expression] : indexes) {
      tables::create_ntx_file(tree.path(folder + "/" + file), schema, expression,
                              [&](const tables::RecordVisitor& visit) {
                                // One buffer serves all records and is overwritten by each read;
                                // record numbers start at 1.
                                std::string record = table->blank_record();
                                for (uint32_t n = 1; n <= table->record_count(); ++n) {
                                  table->read_records(n, 1, record.data());
                                  visit(n, tables::StoredRecord(*table, record));
                                }
                              });
    }
  }
  // Records 1 to 3 hold codes 3, 1 and 2, so record order differs from both index orders. The
  // lower-case "abad" sorts first by name only because the key is upper-cased.
  void make_customers(const std::string& folder = ".") {
    make_table(folder, "CLIENTES", kCustomers, {{3, "PEREZ"}, {1, "GARCIA"}, {2, "abad"}},
               {{"CLI1.NTX", "CODIGO"}, {"CLI2.NTX", "UPPER(NOMBRE)"}});
  }
  static std::string file_name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
  }

  TempTree tree;
  // `p` is built from `tables` and `printers`, so both have to be declared before it.
  tables::Session tables;
  print::RecordingBackend printers;
  Program p{kit, tables, printers, Settings{}};

 private:
  std::filesystem::path before_;
};

TEST_F(SingleKeyOpening, OpensAFamilyTableExclusivelyWithItsIndexesForReadingAndWriting) {
  make_customers();
  ABRIRDBF2(p, "CLIENTES");
  Area* customers = tables.current();
  ASSERT_NE(customers, nullptr);
  EXPECT_EQ(customers->alias(), "CLIENTES");
  EXPECT_FALSE(customers->shared());
  ASSERT_EQ(customers->order_count(), 2);
  EXPECT_EQ(file_name(customers->order_file(1)), "CLI1.NTX");
  EXPECT_EQ(file_name(customers->order_file(2)), "CLI2.NTX");
  EXPECT_EQ(customers->order(), 1);
  // The area stands on the first key of order 1, which is record 2, not on the first record.
  EXPECT_EQ(customers->number("CODIGO"), 1);

  // Both the changed name and the appended row have to reach the indexes. By name the keys are
  // then ABAD, BAEZ, PEREZ, ZAMORA, so one skip from the top finds BAEZ.
  customers->set_order(2);
  ASSERT_TRUE(customers->seek(Value("GARCIA")));
  customers->replace("NOMBRE", Value("ZAMORA"));
  customers->commit();
  ASSERT_TRUE(customers->append_blank());
  customers->replace("CODIGO", Value(4));
  customers->replace("NOMBRE", Value("BAEZ"));
  customers->commit();
  customers->go_top();
  customers->skip();
  EXPECT_EQ(rtrim(customers->text("NOMBRE")), "BAEZ");

  customers->go_to(3);
  ABRIRDBF2(p, "CLIENTES");  // open from the same file: kept, where it stood
  EXPECT_EQ(tables.current(), customers);
  EXPECT_EQ(customers->recno(), 3u);

  // Opening again from disk shows that the index files themselves were updated, and that the
  // letter case of the name does not matter.
  tables.close_all();
  ABRIRDBF2(p, "clientes", {}, "Clientes");
  Area* again = tables.area("CLIENTES");
  ASSERT_NE(again, nullptr);
  again->set_order(2);
  EXPECT_FALSE(again->seek(Value("GARCIA")));
  ASSERT_TRUE(again->seek(Value("ZAMORA")));
  EXPECT_EQ(again->number("CODIGO"), 1);
  again->set_order(1);
  again->go_bottom();
  EXPECT_EQ(again->number("CODIGO"), 4);
  EXPECT_TRUE(exit_codes.empty());
}

// The start of the name selects the index files: FAC92 takes the FAC pair. EMPCONTA takes EMPC1
// although EMP1 lies beside it. REMESAS uses the index name passed in, with its extension replaced
// by NTX, while REMITOS and LINEAS use an index named like the table.
TEST_F(SingleKeyOpening, TheTablesNameChoosesItsIndexFiles) {
  struct Case {
    const char* table;
    std::optional<std::string> index;
    std::vector<std::string> files;        // made beside the table
    std::vector<std::string> opened;       // the work area's orders
  };
  const Case cases[] = {
      {"EMPCONTA", {}, {"EMPC1.NTX", "EMP1.NTX"}, {"EMPC1.NTX"}},
      {"EMPRESAS", {}, {"EMP1.NTX"}, {"EMP1.NTX"}},
      {"APUNTES", {}, {"APU1.NTX"}, {"APU1.NTX"}},
      {"CUENTAS", {}, {"CUE1.NTX", "CUE2.NTX"}, {"CUE1.NTX", "CUE2.NTX"}},
      {"FAC92", {}, {"FAC1.NTX", "FAC2.NTX"}, {"FAC1.NTX", "FAC2.NTX"}},
      {"ARTICULO", {}, {"ART1.NTX", "ART2.NTX"}, {"ART1.NTX", "ART2.NTX"}},
      {"ALBARAN", {}, {"ALB1.NTX"}, {"ALB1.NTX"}},
      {"REMESAS", "REMIDX.dbf", {"REMIDX.NTX"}, {"REMIDX.NTX"}},
      {"REMITOS", {}, {"REMITOS.NTX"}, {"REMITOS.NTX"}},
      {"LINEAS", {}, {"LINEAS.NTX"}, {"LINEAS.NTX"}},
  };
  const Schema schema = {{"NOMBRE", 'C', 10, 0}};
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> indexes;
    for (const std::string& file : c.files) indexes.push_back({file, "NOMBRE"});
    make_table(".", c.table, schema, {{"UNO"}}, indexes);
    ABRIRDBF2(p, c.table, c.index);
    Area* area = tables.area(c.table);
    ASSERT_NE(area, nullptr) << c.table;
    std::vector<std::string> opened;
    for (int order = 1; order <= area->order_count(); ++order)
      opened.push_back(file_name(area->order_file(order)));
    EXPECT_EQ(opened, c.opened) << c.table;
  }

  // An index with the table's own name is present here too, so it is the table's name that keeps
  // it from being opened.
  make_table(".", "OTRAS", schema, {{"UNO"}}, {{"OTRAS.NTX", "NOMBRE"}});
  ABRIRDBF2(p, "OTRAS");
  EXPECT_EQ(tables.area("OTRAS"), nullptr);  // none of the family's: nothing is opened
  EXPECT_TRUE(exit_codes.empty());
}

TEST_F(SingleKeyOpening, AnAliasOpenFromAnotherFileIsClosedFirst) {
  make_customers();
  make_customers("datos");
  ABRIRDBF2(p, "CLIENTES");
  ASSERT_NE(tables.current(), nullptr);
  EXPECT_EQ(tables.current()->full_file_name().find("/datos/"), std::string::npos);
  // The alias is the same but the file is another one, so the area has to be replaced, and its
  // indexes must come from the new folder as well.
  ABRIRDBF2(p, "CLIENTES", {}, {}, {}, "datos");
  Area* there = tables.area("CLIENTES");
  ASSERT_NE(there, nullptr);
  EXPECT_NE(there->full_file_name().find("/datos/CLIENTES.DBF"), std::string::npos)
      << there->full_file_name();
  EXPECT_EQ(file_name(there->order_file(2)), "CLI2.NTX");
  EXPECT_NE(there->order_file(2).find("/datos/"), std::string::npos);
  // A trailing slash still names the same file, so the open area is kept.
  ABRIRDBF2(p, "CLIENTES", {}, {}, {}, "datos/");
  EXPECT_EQ(tables.area("CLIENTES"), there);
}

// CLIENTES needs CLI1 and CLI2, and only the first is made. The error box has to name the missing
// one, and the log goes to the program folder, which the fixture set to `tree`.
TEST_F(SingleKeyOpening, AMissingIndexFileIsARunTimeError) {
  make_table(".", "CLIENTES", kCustomers, {{1, "GARCIA"}}, {{"CLI1.NTX", "CODIGO"}});
  ABRIRDBF2(p, "CLIENTES");
  EXPECT_EQ(exit_codes, std::vector<int>{1});
  ASSERT_FALSE(script.boxes().empty());
  EXPECT_EQ(script.boxes().back().title, "Program Error");
  EXPECT_NE(script.boxes().back().text.find("CLI2"), std::string::npos) << script.boxes().back().text;
  EXPECT_TRUE(std::filesystem::exists(tree.path("ErrorLog.htm")));
}

}  // namespace
}  // namespace dz

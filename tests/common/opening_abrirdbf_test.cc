#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "common/older_openers.h"
#include "common/routine_name.h"
#include "common/table_opening.h"
#include "platform/base/text.h"
#include "tests/common/program_fixture.h"

namespace dz {
namespace {

using tables::Area;

// The record a freshly opened area stands on: the first of order 1.
uint32_t first_in_order_1(Area& area) {
  // Order and record are saved and put back, so a test can call this in the middle of its checks
  // without moving the area it is examining.
  const int order = area.order();
  const uint32_t recno = area.recno();
  area.set_order(1);
  area.go_top();
  const uint32_t first = area.recno();
  area.go_to(recno);
  area.set_order(order);
  return first;
}

class Abrirdbf : public ProgramTest {
 protected:
  // Holds the table in another work area of this program, so that opening it
  // again is a sharing violation.
  void hold_exclusively(const std::string& table) {
    // The holder must not remain the current work area, as the tests check which one is current
    // afterwards. There may be none yet, in which case this is null.
    Area* current = test.tables.current();
    ASSERT_NE(test.tables.open_table(test.file(table + ".DBF"), "HOLDER", false), nullptr);
    test.tables.select(current);
  }
  std::vector<std::string> question_lines() const {
    std::vector<std::string> lines;
    // Splits the latest box at each line end. A text ending in a line end would add an empty last
    // line, which counts towards the size. Without a box the list is empty, so callers check the
    // size before they index it.
    const auto& boxes = test.script.boxes();
    if (boxes.empty()) return lines;
    std::string text = boxes.back().text;
    for (size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
      lines.push_back(text.substr(0, at));
    lines.push_back(text);
    return lines;
  }
};

TEST_F(Abrirdbf, NormalisesTheTableNameAndOpensSharedWithItsIndexFromTheDataFolder) {
  // With another table already current, the checks below show that the new one gets its own work
  // area and does not replace it.
  Area* other = ABRIRDBF(p, "CLIENTES");
  Area* area = ABRIRDBF(p, "dazazud.dbf   ");
  ASSERT_NE(area, nullptr);
  EXPECT_NE(area, other);
  EXPECT_EQ(area->alias(), "DAZAZUD");
  EXPECT_EQ(area->full_file_name(), test.folder() + "/DAZAZUD.DBF");
  EXPECT_EQ(area->order(), 1);
  EXPECT_EQ(area->order_file(1), test.folder() + "/DAZAZUD.CDX");
  EXPECT_TRUE(area->shared());
  EXPECT_EQ(test.tables.current(), area);
  EXPECT_EQ(area->recno(), first_in_order_1(*area));
  EXPECT_TRUE(test.script.boxes().empty());
}

TEST_F(Abrirdbf, ATableOpenTheRightWayIsOnlySelectedAndAtMostChangesItsOrder) {
  Area* area = ABRIRDBF(p, "CLIENTES");
  // Moving away from the first record makes a needless reopening visible, because that would put
  // the area back on the first record of order 1.
  area->skip(5);
  const uint32_t recno = area->recno();
  ABRIRDBF(p, "ARTICULO");
  EXPECT_EQ(ABRIRDBF(p, "CLIENTES"), area);
  EXPECT_EQ(test.tables.current(), area);
  EXPECT_EQ(area->recno(), recno);
  EXPECT_EQ(ABRIRDBF(p, "CLIENTES", 2), area);
  EXPECT_EQ(area->order(), 2);
  EXPECT_EQ(area->recno(), recno);
  // Order 0 is the natural order of the file. Asking for it changes the order of the open area and
  // keeps the record.
  EXPECT_EQ(ABRIRDBF(p, "CLIENTES", {.index = "clientes", .order = 0}), area) << "index name case ignored";
  EXPECT_EQ(area->order(), 0);
  EXPECT_EQ(area->recno(), recno);
}

TEST_F(Abrirdbf, ReopensForAnotherSharingModeAndGivesBackTheFormerOrder) {
  struct Case {
    // Letter case matters here: "SHARED" and an empty text both open exclusively, while the
    // lower-case "shared" at the end of the loop gives sharing back. A request without an order
    // gets back order 2, which was current before; one that names order 1 gets that.
    OpenRequest request;
    bool shared;
    int order;
  } cases[] = {
      {{.sharing = "Exclusive"}, false, 2},
      {{.sharing = "SHARED"}, false, 2},
      {{.sharing = "Exclusive", .order = 1}, false, 1},
      {{.sharing = ""}, false, 2},
  };
  for (const Case& c : cases) {
    Area* area = ABRIRDBF(p, "CLIENTES", 2);
    ASSERT_TRUE(area->shared());
    area->skip(3);
    area = ABRIRDBF(p, "CLIENTES", c.request);
    // The result replaces the old pointer, since the former area was closed for the reopening.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->shared(), c.shared) << c.request.sharing.value();
    EXPECT_EQ(area->order(), c.order) << c.request.sharing.value();
    // The position comes from order 1 even where order 2 is current again, so it need not be the
    // first record of the current order.
    EXPECT_EQ(area->recno(), first_in_order_1(*area)) << "reopened at the first record of order 1";
    ABRIRDBF(p, "CLIENTES", {.sharing = "shared"});  // back to shared for the next case
  }
}

TEST_F(Abrirdbf, ATableWithoutCurrentOrderIsReopenedInOrderOneOrTheOrderAsked) {
  for (int order : {-1, 2}) {
    Area* area = ABRIRDBF(p, "CLIENTES");
    // File, index and sharing mode all fit, yet having no current order is enough for a reopening.
    // Record 7 is the mark that must be lost. Here -1 gives the same result as asking for no
    // order.
    area->set_order(0);
    area->go_to(7);
    area = ABRIRDBF(p, "CLIENTES", order);
    EXPECT_EQ(area->order(), order == -1 ? 1 : order);
    EXPECT_EQ(area->recno(), first_in_order_1(*area));
  }
}

TEST_F(Abrirdbf, AnotherFileUnderTheAliasIsClosedAndTheRequestedOneOpened) {
  // Prepares an alias that belongs to the wrong file. A match on the alias alone would hand back
  // the articles as customers.
  Area* area = ABRIRDBF(p, "ARTICULO", {.alias = "CLIENTES"});
  ASSERT_NE(area, nullptr);
  area = ABRIRDBF(p, "CLIENTES", 2);
  EXPECT_EQ(area->full_file_name(), test.folder() + "/CLIENTES.DBF");
  EXPECT_EQ(area->order(), 2);
}

TEST_F(Abrirdbf, FinWithItsIndexRequestedWithoutIndexIsReopenedInNaturalOrder) {
  Area* orders = ABRIRDBF(p, "DAZAZUD");
  // Builds a table of every second order record, gives it an index file and closes it, so that the
  // calls below start with no FIN open.
  ASSERT_TRUE(test.tables.copy_to(*orders, test.file("FIN.DBF"), [](const Area& a) { return a.recno() % 2 == 0; }));
  Area* fin = test.tables.open_table(test.file("FIN.DBF"), "FIN", false);
  ASSERT_TRUE(fin->index_on("DTOS(FVSL)", test.file("FIN.CDX"), "FIN"));
  test.tables.close(fin);

  fin = ABRIRDBF(p, "FIN");
  ASSERT_EQ(fin->order(), 1);
  fin = ABRIRDBF(p, "FIN", {.index = std::string(kNoIndex)});
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ(fin->order(), 0);
  EXPECT_EQ(fin->order_count(), 0);
  EXPECT_EQ(fin->recno(), 1u);
  // An area without any index fits a request for no index, so order 0 does not force a reopening
  // here as it does for a table that has one.
  EXPECT_EQ(ABRIRDBF(p, "FIN", {.index = std::string(kNoIndex)}), fin) << "kept the second time";
}

TEST_F(Abrirdbf, AnIndexNameInAnotherCaseOpensTheSameFile) {
  Area* area = ABRIRDBF(p, "Clientes", {.index = "clientes", .alias = "clientes"});
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->alias(), "CLIENTES");
  EXPECT_EQ(area->order_file(1), test.folder() + "/CLIENTES.CDX");
}

TEST_F(Abrirdbf, WithAnEmptyFolderTheNamesAreFilesOfTheCurrentFolder) {
  const auto previous = std::filesystem::current_path();
  // The current folder belongs to the whole process, so the earlier one is kept and put back after
  // the last opening by bare name.
  std::filesystem::current_path(test.folder());
  Area* area = ABRIRDBF(p, "CLIENTES", {.folder = ""});
  ASSERT_NE(area, nullptr);
  area->skip(4);
  const uint32_t recno = area->recno();
  EXPECT_EQ(ABRIRDBF(p, "CLIENTES", {.folder = ""}), area);
  EXPECT_EQ(area->recno(), recno) << "the same file, kept";
  // Closed first, because an area of this program that is still open would simply be selected, and
  // its shared hold would also stand in the way of the exclusive one below.
  test.tables.close(area);

  hold_exclusively("CLIENTES");
  // Answering no gives up the opening, which then returns null without ending the program.
  test.script.answer_box(false);
  EXPECT_EQ(ABRIRDBF(p, "CLIENTES", {.folder = ""}), nullptr);
  std::filesystem::current_path(previous);
  const auto lines = question_lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Fichero: CLIENTES");
  EXPECT_EQ(lines[1], "Indice: CLIENTES");
  EXPECT_EQ(lines[4], "Ruta: ");
}

TEST_F(Abrirdbf, TheDataFolderWrittenAnotherWayKeepsTheOpenTable) {
  const std::filesystem::path data(test.folder());
  const std::string name = data.filename().string();
  const std::filesystem::path link = data.parent_path() / (name + "-enlace");
  std::filesystem::create_directory_symlink(data, link);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(data.parent_path());
  const std::string folders[] = {link.string(), link.string() + "/", "./" + name, name + "/./",
                                 name + "/../" + name, data.string()};
  for (const std::string& first : {data.string(), link.string()}) {
    Area* area = ABRIRDBF(p, "CLIENTES", {.folder = first});
    ASSERT_NE(area, nullptr) << first;
    area->skip(4);
    const uint32_t recno = area->recno();
    for (const std::string& folder : folders) {
      EXPECT_EQ(ABRIRDBF(p, "CLIENTES", {.folder = folder}), area) << first << " then " << folder;
      EXPECT_EQ(area->recno(), recno) << first << " then " << folder;
    }
    test.tables.close(area);
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove(link);
}

TEST_F(Abrirdbf, TheQuestionNamesWhatWasAskedFor) {
  hold_exclusively("CLIENTES");
  test.script.answer_box(false);
  // The folder ends in a slash: the file line must not double it, while the folder line shows it
  // as given. The table name appears in upper case and without an extension.
  EXPECT_EQ(ABRIRDBF(p, "clientes", {.index = std::string(kNoIndex), .alias = "CLI", .sharing = "Exclusive",
                                     .folder = test.folder() + "/"}),
            nullptr);
  const auto lines = question_lines();
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Fichero: " + test.folder() + "/CLIENTES");
  EXPECT_EQ(lines[1], "Indice: SIN_INDICE");
  EXPECT_EQ(lines[2], "Alias: CLI");
  EXPECT_EQ(lines[3], "Compartido: No");
  EXPECT_EQ(lines[4], "Ruta: " + test.folder() + "/");
  EXPECT_EQ(test.tables.area("CLI"), nullptr);
  EXPECT_EQ(test.tables.current(), nullptr);
}

TEST_F(Abrirdbf, AnyOtherFailureIsARunTimeErrorThatLeavesNothingOpen) {
  struct Case {
    const char* table;
    OpenRequest request;
    const char* logged;
  } cases[] = {
      {"NOEXISTE", {}, "NOEXISTE.DBF"},
      {"CLIENTES", {.index = "NOINDICE"}, "NOINDICE.CDX"},
      {"CLIENTES", {.folder = "/no/such/folder"}, "/no/such/folder/CLIENTES.DBF"},
      {"DAZAZUD", {.order = 2}, "DAZAZUD"},  // its index file has one order
  };
  for (const Case& c : cases) {
    // Boxes and exit codes pile up in the fixture, so both are emptied for each case; otherwise
    // the counts of one would fail from the second case on.
    test.script.clear_boxes();
    test.exit_codes.clear();
    // The exit is recorded and not carried out, so control comes back here with null. The hook
    // does the closing that belongs to the end of the program, and ARTICULO is opened beforehand
    // to prove that it ran.
    test.kit.set_shutdown_hook([this] { test.tables.close_all(); });
    ABRIRDBF(p, "ARTICULO");
    EXPECT_EQ(ABRIRDBF(p, c.table, c.request), nullptr) << c.logged;
    EXPECT_EQ(test.exit_codes, std::vector<int>{1}) << c.logged;
    ASSERT_EQ(test.script.boxes().size(), 1u) << c.logged;
    EXPECT_EQ(test.script.boxes()[0].title, "Program Error");
    EXPECT_NE(test.script.boxes()[0].text.find("Llamado por: "), std::string::npos);
    EXPECT_NE(test.error_log().find(c.logged), std::string::npos) << c.logged;
    EXPECT_EQ(test.tables.area(c.table), nullptr) << c.logged;
    EXPECT_EQ(test.tables.area("ARTICULO"), nullptr) << "the end of the program closed every table";
  }
}

TEST_F(Abrirdbf, TheErrorNamesOfTheQuestion) {
  struct Case {
    int code;
    const char* name;
  } cases[] = {
      {0, "Successful"}, {2, "File not found"}, {5, "Access denied"}, {32, "Sharing violation"},
      {33, "Lock Violation"}, {1, ""}, {7, ""}, {99, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ERROR_NOMBRE(c.code), c.name) << c.code;
}

TEST(RoutineName, IsTheBareNameInUpperCase) {
  struct Case {
    const char* function_name;
    const char* name;
  } cases[] = {
      {"void dz::orders::VSLDAT_ACTUALIZAR(dz::Program&)", "VSLDAT_ACTUALIZAR"},
      {"std::vector<int> dz::orders::Tpl(T) [with T = int]", "TPL"},
      {"void dz::orders::K::m() const", "M"},
      {"dz::orders::K::m() const::<lambda()>", "M"},
      {"static int (* dz::orders::K::fp(int))(int)", "FP"},
      {"void dz::orders::{anonymous}::anon()", "ANON"},
      {"void dz::Foo<std::pair<int, int> >::bar(int)", "BAR"},
      {"int main()", "MAIN"},
  };
  for (const Case& c : cases) EXPECT_EQ(routine_name(c.function_name), c.name) << c.function_name;
  // Google Test puts the body of a test in a method called TestBody, which is the name the
  // compiler reports here.
  EXPECT_EQ(routine_name(std::source_location::current()), "TESTBODY");
}

TEST_F(Abrirdbf, TheOlderOpenersOpenAsToldAndAskNothing) {
  Area* articles = ABRIRDBF(p, "ARTICULO");
  Area* customers = ABRIRDBF(p, "CLIENTES");
  // The older opener reuses the current work area, so the articles are selected to show that they
  // are the table closed.
  test.tables.select(articles);
  ABRIRDBF1(p, "clientes");  // into the current work area: ARTICULO's goes, and CLIENTES' elsewhere
  EXPECT_EQ(test.tables.area("ARTICULO"), nullptr);
  Area* area = test.tables.current();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area, test.tables.area("CLIENTES"));
  EXPECT_EQ(area->full_file_name(), test.folder() + "/CLIENTES.DBF");
  EXPECT_EQ(area->order(), 1);
  EXPECT_TRUE(area->shared());
  (void)customers;

  // The last argument names the work area to use. It is the one holding CLIENTES, which therefore
  // goes.
  ABRIRDBF1(p, "ARTICULO", std::string(kNoIndex), "ART", "Exclusive", {}, area);
  EXPECT_EQ(test.tables.area("CLIENTES"), nullptr);
  area = test.tables.area("ART");
  ASSERT_EQ(test.tables.current(), area);
  EXPECT_EQ(area->order_count(), 0);
  EXPECT_FALSE(area->shared());

  ABRIRDBF3(p, "CODIGOS");
  area = test.tables.area("CODIGOS");
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->shared());
  EXPECT_EQ(area->order(), 1);
  ABRIRDBF3(p, "CODIGOS", {}, {}, Value(false));  // given at all: exclusive
  EXPECT_FALSE(test.tables.area("CODIGOS")->shared());

  hold_exclusively("DAZAZUD");
  // A refused opening leaves no area and sets the network error flag, with no box and no exit, so
  // a caller has to test the flag itself.
  ABRIRDBF3(p, "DAZAZUD");
  EXPECT_EQ(test.tables.area("DAZAZUD"), nullptr);
  EXPECT_TRUE(test.tables.net_error());
  EXPECT_TRUE(test.script.boxes().empty());
  EXPECT_TRUE(test.exit_codes.empty());
}

}  // namespace
}  // namespace dz

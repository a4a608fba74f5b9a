// Index files made elsewhere that this engine cannot keep as they are: a
// key expression of another width than the stored keys, keys sorted by
// another collation. The first is refused on opening, the second on the
// first write, each with a clear message.
#include <gtest/gtest.h>

#include <functional>

#include "platform/tables/session.h"
#include "platform/tables/table_error.h"
#include "tests/tables/table_fixture.h"

namespace dz::tables {
namespace {

const Schema kSchema = {{"KEY", 'N', 8, 0}, {"NAME", 'C', 10, 0}};

class ForeignIndex : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    make_table(path("T.DBF"), kSchema, {{1.0, "OSO"}, {2.0, "PATO"}});
  }

  // Puts `to` in the place of the one `from` in the file's bytes.
  void patch(const std::string& file, const std::string& from, const std::string& to) {
    std::string bytes = read_file(file);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(from.size(), to.size());
    write_file(file, bytes.replace(at, from.size(), to));
  }

  // The message of the refusal to add the index file to a work area.
  std::string refusal(const std::string& file) {
    Session session;
    Area* area = session.open_table(path("T.DBF"), "", true);
    try {
      file.ends_with(".NTX") ? area->add_ntx_file(file) : area->add_index_file(file);
    } catch (const TableError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(ForeignIndex, AnExpressionOfAnotherWidthThanTheKeysIsRefused) {
  struct Case {
    const char* file;
    const char* width;  // the expression's, as the message gives it
    std::string expression;
  };
  const Case cases[] = {
      {"T.CDX", "255", "STR(KEY,999999999)"}, {"T.CDX", "9", "STR(KEY,000000009)"},
      {"T.NTX", "255", "STR(KEY,999999999)"}, {"T.NTX", "7", "STR(KEY,000000007)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const std::string file = path(c.file), built_as = "STR(KEY,000000008)";
    if (file.ends_with(".NTX"))
      make_ntx(path("T.DBF"), file, built_as);
    else
      make_index(path("T.DBF"), file, {{"NUM", built_as}});
    patch(file, built_as, c.expression);
    const std::string message = refusal(file);
    EXPECT_NE(message.find("guarda claves de 8 bytes"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expression + "\" da claves de " + c.width), std::string::npos) << message;
  }
}

TEST_F(ForeignIndex, KeysInAnotherCollationAreReadButNeverWrittenInto) {
  // Sorted by byte values, as another program would: "\xD1" after "O".
  make_index(path("T.DBF"), path("T.CDX"), {{"NAME", "NAME"}});
  patch(path("T.CDX"), "PATO", "\xD1" "ATO");
  const std::string index = read_file(path("T.CDX")), table = read_file(path("T.DBF"));
  const std::function<void(Area&)> writes[] = {
      [](Area& a) { a.append_blank(); },
      [](Area& a) {
        a.go_to(1);
        ASSERT_TRUE(a.lock_record());
        a.replace("NAME", Value("ABEJA"));
      },
  };
  for (const auto& write : writes) {
    Session session;
    Area* area = session.open_table(path("T.DBF"), "", true);
    ASSERT_TRUE(area->add_index_file(path("T.CDX")));
    area->go_top();
    EXPECT_EQ(area->text("NAME"), "OSO       ");
    try {
      write(*area);
      ADD_FAILURE() << "written into an index in another order";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find("T.CDX: el \xEDndice NAME guarda sus claves en otro orden"), std::string::npos)
          << e.what();
    }
    session.close_all();
    EXPECT_EQ(read_file(path("T.CDX")), index);
    EXPECT_EQ(read_file(path("T.DBF")), table);
  }
}

}  // namespace
}  // namespace dz::tables

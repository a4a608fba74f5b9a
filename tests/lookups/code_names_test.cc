/*
 * Checks how a keyword becomes a code group with its title, and how CODIGOS_MOSTRAR turns a
 * keyword and code into the stored name, or into a text or blank when there is none. The table
 * tests also check what the call leaves behind: the current table, the index order and the record
 * position.
 */
#include <gtest/gtest.h>

#include "common/table_opening.h"
#include "lookups/code_names.h"
#include "platform/base/text.h"
#include "tests/common/program_fixture.h"

namespace dz {
namespace {

TEST(CodeGroup, TheKeywordsFirstFourLettersChooseTheGroup) {
  const struct {
    const char* keyword;
    int group;
    const char* title;
  } cases[] = {
      {"Vend", 0, "Vendedores"},          {"VENDEDORES", 0, "Vendedores"},
      {"zonas", 1, "Zonas"},              {"Ruta", 2, "Rutas"},
      {"Acti", 3, "Actividades"},         {"Repr", 4, "Representadas"},
      {"Codi", 5, "Codigos de ventas"},   {"fami", 6, "Familias de articulos"},
      {"TRAN", 7, "Transportistas"},      {"XYZ", 0, "XYZ"},
      {"Ven", 0, "Ven"},                  {"", 0, ""},
  };
  for (const auto& c : cases) {
    const CodeGroup group = CODE_GROUP(c.keyword);
    EXPECT_EQ(group.number, c.group) << c.keyword;
    EXPECT_EQ(group.title, c.title) << c.keyword;
  }
}

using CodeNames = ProgramTest;

TEST_F(CodeNames, TheNameAsStoredOrWhyThereIsNone) {
  // The literal is split because the E after \xD1 would otherwise be read as part of the hex
  // escape.
  EXPECT_EQ(CODIGOS_MOSTRAR(p, "Vend", 3), pad_right("CARLOS NU\xD1" "EZ", 30));
  EXPECT_EQ(CODIGOS_MOSTRAR(p, "TRAN", 3), pad_right("MRW", 30));
  EXPECT_EQ(CODIGOS_MOSTRAR(p, "Vend", 77), "Codigo no dado de alta");
  EXPECT_EQ(CODIGOS_MOSTRAR(p, "Vend", 0), "");
  EXPECT_TRUE(test.script.boxes().empty());
}

// The new record's group and code are left blank and so count as 0, which makes the key match. The
// name is still withheld, though the table ends up on that record.
TEST_F(CodeNames, CodeZeroHasNoNameEvenWhenAKeyZeroIsStored) {
  tables::Area* codes = ABRIRDBF(p, "CODIGOS", 1);
  ASSERT_TRUE(codes->append_blank());
  codes->replace("NOMCOD", Value("SIN VENDEDOR"));
  codes->commit();
  codes->unlock();
  EXPECT_EQ(CODIGOS_MOSTRAR(p, "Vend", 0), "");
  EXPECT_EQ(rtrim(codes->text("NOMCOD")), "SIN VENDEDOR") << "left on the record found";
}

TEST_F(CodeNames, TheCallersTableStaysCurrentAndTheCodesAreLeftInOrderOne) {
  ABRIRDBF(p, "CODIGOS", 2);
  tables::Area* customers = ABRIRDBF(p, "CLIENTES", 1);
  CODIGOS_MOSTRAR(p, "Vend", 2);
  EXPECT_EQ(test.tables.current(), customers);
  EXPECT_EQ(test.tables.area("CODIGOS")->order(), 1);
}

}  // namespace
}  // namespace dz

// The common services that read the data folder: VAT rates, carriers and the
// payment terms of stored due dates.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/carriers.h"
#include "common/stored_due_dates.h"
#include "common/table_opening.h"
#include "common/vat_rates.h"
#include "platform/tables/dbf_table.h"
#include "platform/base/text.h"
#include "platform/tables/mem_file.h"
#include "tests/common/program_fixture.h"

namespace dz {
namespace {

using tables::Area;
using tables::MemVariable;

class TcIva : public ProgramTest {
 protected:
  void write_rates(const std::vector<MemVariable>& entries) { tables::save_mem_file(test.file("K_IVA.MEM"), entries); }
  // Entries of other types and names in front of the rates.
  void write_rates(double general, double surcharge) {
    // Rates are found by name, whatever stands before them. K_IVA20 is a number of the same
    // format, so taking the first number in the file would give 16.
    write_rates({{"NOMBRE", Value("IVA general")},
                 {"DESDE", Value(Date::from_ymd(2012, 9, 1))},
                 {"ACTIVO", Value(true)},
                 {"K_IVA20", Value(16.0), 5, 2},
                 {"K_IVA21", Value(general), 5, 2},
                 {"K_IVA22", Value(surcharge), 5, 2}});
  }
  // A run-time error must show once: one exit with code 1, one box, and the missing item named in
  // the log.
  void expect_one_run_time_error(const std::string& logged) {
    EXPECT_EQ(test.exit_codes, std::vector<int>{1});
    ASSERT_EQ(test.script.boxes().size(), 1u);
    EXPECT_EQ(test.script.boxes()[0].title, "Program Error");
    EXPECT_NE(test.error_log().find(logged), std::string::npos) << test.error_log();
  }
};

TEST_F(TcIva, GivesEachClassItsRates) {
  write_rates(18, 4);
  // Classes 0 and 2 carry the general rate alone and class 3 adds the surcharge; the other classes
  // here give zero. Class 2.5 is not cut down to 2.
  struct Case {
    double vat_class;
    double vat, surcharge;
  } cases[] = {
      {0, 18, 0}, {1, 0, 0}, {2, 18, 0}, {3, 18, 4}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {2.5, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TC_IVA(p, c.vat_class, "IVA"), c.vat) << c.vat_class;
    EXPECT_EQ(TC_IVA(p, c.vat_class, "REQ"), c.surcharge) << c.vat_class;
  }
  EXPECT_TRUE(test.exit_codes.empty());
}

TEST_F(TcIva, ReadsTheFileAfreshOnEveryCall) {
  EXPECT_EQ(TC_IVA(p, 3, "IVA"), tools::kSampleGeneralVat);
  EXPECT_EQ(TC_IVA(p, 3, "REQ"), tools::kSampleSurchargeVat);
  // The file changes between calls of one program run, so a rate remembered from an earlier call
  // would fail here.
  write_rates(21, 5.2);
  EXPECT_EQ(TC_IVA(p, 2, "IVA"), 21);
  write_rates(10, 1.4);
  EXPECT_EQ(TC_IVA(p, 2, "IVA"), 10);
  EXPECT_EQ(TC_IVA(p, 3, "REQ"), 1.4);
}

TEST_F(TcIva, FindsTheRateFileWhateverItsLetterCase) {
  write_rates(21, 5.2);
  for (const char* name : {"k_iva.mem", "K_Iva.Mem"}) {
    std::filesystem::rename(test.file("K_IVA.MEM"), test.file(name));
    EXPECT_EQ(TC_IVA(p, 3, "IVA"), 21) << name;
    EXPECT_EQ(TC_IVA(p, 3, "REQ"), 5.2) << name;
    std::filesystem::rename(test.file(name), test.file("K_IVA.MEM"));
  }
  EXPECT_TRUE(test.exit_codes.empty());
}

TEST_F(TcIva, AMissingFileIsARunTimeErrorWhateverTheClass) {
  std::filesystem::remove(test.file("K_IVA.MEM"));
  // Class 4 uses no rate, but the file is read before the class is looked at.
  EXPECT_EQ(TC_IVA(p, 4, "IVA"), 0);
  expect_one_run_time_error("K_IVA.MEM");
}

TEST_F(TcIva, ARateTheClassNeedsMustBeThere) {
  // The surcharge is stored as text here, which counts as not being there. Class 2 does not need
  // it and still works, while class 3 fails even when asked for the general rate, which is
  // present.
  write_rates({{"K_IVA21", Value(21.0), 5, 2}, {"K_IVA22", Value("5,2")}});
  EXPECT_EQ(TC_IVA(p, 2, "IVA"), 21);
  EXPECT_EQ(TC_IVA(p, 4, "REQ"), 0);
  EXPECT_TRUE(test.exit_codes.empty());
  EXPECT_EQ(TC_IVA(p, 3, "IVA"), 0) << "class 3 needs both rates";
  expect_one_run_time_error("K_IVA22");
}

TEST_F(ProgramTest, CarrierNamesAndTelephones) {
  struct Case {
    const char* carrier;
    const char* name;
    const char* phone;
  } cases[] = {
      {"3", "MRW", "902 300 400"},
      {"  5 TIPSA", "TIPSA", "902 101 047"},
      {"99", "99", ""},
      {"  99", "99", ""},
      {"SEUR URGENTE", "SEUR URGENTE", ""},
      {"                X", "", ""},
      {"", "", ""},
  };
  Area* customers = ABRIRDBF(p, "CLIENTES");
  // A leading number is the code to look up, so "  5 TIPSA" finds code 5. An unknown code or a
  // text without a number comes back as its own name, without leading blanks and with no
  // telephone. Results are padded to 30 and 12 characters, also when empty.
  for (const Case& c : cases) {
    EXPECT_EQ(NOM_AGENCIA(p, c.carrier), pad_right(c.name, 30)) << c.carrier;
    EXPECT_EQ(TEL_AGENCIA(p, c.carrier), pad_right(c.phone, 12)) << c.carrier;
    EXPECT_EQ(test.tables.area("CODIGOS"), nullptr) << "opened for the look-up only";
    EXPECT_EQ(test.tables.current(), customers);
  }
  EXPECT_TRUE(test.script.boxes().empty());
}

TEST_F(ProgramTest, CarriersAreFoundInAnOpenCodeTableWhateverItsOrder) {
  // Order 2 is not the one a fresh opening gives, so the check below shows that the look-up puts
  // back the order it found. It also leaves open a table it did not open itself.
  Area* codes = ABRIRDBF(p, "CODIGOS", 2);
  Area* customers = ABRIRDBF(p, "CLIENTES");
  EXPECT_EQ(NOM_AGENCIA(p, "2"), pad_right("SEUR", 30));
  EXPECT_EQ(test.tables.area("CODIGOS"), codes);
  EXPECT_EQ(codes->order(), 2);
  EXPECT_EQ(test.tables.current(), customers);
}

TEST_F(ProgramTest, ACarrierLookUpTheUserGivesUpFindsNothing) {
  Area* customers = ABRIRDBF(p, "CLIENTES");
  // The other alias is open in shared mode, and that is enough to refuse the look-up, which asks
  // for the table exclusively.
  ASSERT_NE(test.tables.open_table(test.file("CODIGOS.DBF"), "OTRO", true), nullptr);
  test.tables.select(customers);
  test.script.answer_box(false);
  // Giving up is treated like an unknown code: the carrier's own text is returned and the program
  // goes on.
  EXPECT_EQ(NOM_AGENCIA(p, " 3"), pad_right("3", 30));
  ASSERT_EQ(test.script.boxes().size(), 1u);
  EXPECT_NE(test.script.boxes()[0].text.find("\r\nCompartido: No\r\n"), std::string::npos);
  EXPECT_NE(test.script.boxes()[0].text.find("-NOM_AGENCIA\r\n"), std::string::npos);
  EXPECT_EQ(test.tables.current(), customers);
}

class Vencir : public ProgramTest {
 protected:
  // FACVTO with the due dates of documents 100 (companies 1 and 2) and 200,
  // indexed on the key expression.
  void make_due_dates(const std::string& key) {
    const std::string path = test.file("FACVTO.DBF");
    tables::DbfTable::create(path, {{"NEMP", 'N', 5, 0}, {"NREG", 'N', 10, 0}, {"FVTO", 'D', 8, 0}});
    // A session of its own, which ends with this function, so the table is no longer held when the
    // test opens it through the program.
    tables::Session session;
    Area* area = session.open_table(path, "", false);
    const struct {
      int company, document, days;
    } rows[] = {{1, 200, 15}, {1, 100, 30}, {1, 100, 60}, {1, 100, 90}, {2, 100, 45}};
    // Document 200 is entered before 100, so the order of the records does not match the order of
    // the keys.
    for (const auto& r : rows) {
      area->append_blank();
      area->replace("NEMP", Value(r.company));
      area->replace("NREG", Value(r.document));
      area->replace("FVTO", Value(kDocumentDate + r.days));
      area->commit();
    }
    ASSERT_TRUE(area->index_on(key, test.file("FACVTO.CDX"), "CLAVE"));
  }
  const Date kDocumentDate = Date::from_ymd(2013, 3, 5);
};

TEST_F(Vencir, WritesTheDaysToEachStoredDueDate) {
  struct Case {
    const char* key;
    const char* company_2;  // document 100 of company 2
  } cases[] = {
      {"STR(NEMP,5)+STR(NREG,10)", "VTO.45 DIAS"},
      {"NREG", "CONTADO"},  // sought by number alone: company 1's due dates come first
  };
  for (const Case& c : cases) {
    make_due_dates(c.key);
    Area* customers = ABRIRDBF(p, "CLIENTES");
    // The days are each stored date less the document date: 4 April less 5 March 2013 gives 30. A
    // document without due dates, such as 300, reads CONTADO.
    EXPECT_EQ(VENCIR(p, 1, 100, kDocumentDate), "VTO.30,60,90 DIAS") << c.key;
    EXPECT_EQ(VENCIR(p, 1, 200, kDocumentDate), "VTO.15 DIAS") << c.key;
    EXPECT_EQ(VENCIR(p, 1, 300, kDocumentDate), "CONTADO") << c.key;
    EXPECT_EQ(VENCIR(p, 2, 100, kDocumentDate), c.company_2) << c.key;
    EXPECT_EQ(test.tables.current(), customers) << c.key;
    // Unlike the code table of the carriers, this one stays open after the call. Closing
    // everything frees the file, which the next case creates again with another key.
    ASSERT_NE(test.tables.area("FACVTO"), nullptr);
    test.tables.close_all();
  }
}

TEST_F(Vencir, ReadsTheTableUnderAnotherAlias) {
  make_due_dates("STR(NEMP,5)+STR(NREG,10)");
  // The last argument of VENCIR is the alias to read from, and the area need not be current:
  // CLIENTES is opened after it.
  ASSERT_NE(ABRIRDBF(p, "FACVTO", {.alias = "VTOS"}), nullptr);
  ABRIRDBF(p, "CLIENTES");
  EXPECT_EQ(VENCIR(p, 2, 100, kDocumentDate, "VTOS"), "VTO.45 DIAS");
}

}  // namespace
}  // namespace dz

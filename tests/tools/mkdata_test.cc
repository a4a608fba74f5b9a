// The sample folder: its tables open through the engine with the expected
// records and index orders, hold the cases the program meets (both series,
// deleted lines, delivery states, box marks, accented names), keep the
// article reservations consistent with the order lines, and come out the
// same on every run; K_IVA.MEM gives the two rates; the icons read back.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "data/articulo.h"
#include "data/clientes.h"
#include "data/codigos.h"
#include "data/dazazud.h"
#include "data/family_tables.h"
#include "platform/base/text.h"
#include "platform/tables/mem_file.h"
#include "platform/tables/session.h"
#include "tests/tools/temp_folder.h"
#include "tools/mkdata/button_icons.h"
#include "tools/mkdata/make_data_folder.h"

namespace dz::tools {
namespace {

namespace fs = std::filesystem;

// The folder is made once for the whole suite, since it is static, and the tests share it; a test
// that changed its files would change what later tests see. The session is an ordinary member, so
// each test starts with no tables open from the one before.
class SampleFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempFolder();
    DataFolderOptions options;
    options.icons = true;
    counts_ = make_data_folder(root_->path("data"), options);
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }

  // Opens a table of the shared folder together with its index file and selects an order. Orders
  // count from 1 in the sequence of the table's tags; the reservation test passes 0 because it
  // goes by record number instead. The checks are EXPECT and not ASSERT because ASSERT can only be
  // used in a function returning void.
  tables::Area& open(const data::TableDef& def, int order) {
    tables::Area* area = session_.open_table(root_->path("data/" + def.table_file), "", true);
    EXPECT_NE(area, nullptr);
    EXPECT_TRUE(area->add_index_file(root_->path("data/" + def.index_file)));
    area->set_order(order);
    return *area;
  }

  static TempFolder* root_;
  static DataFolderCounts counts_;
  tables::Session session_;
};

TempFolder* SampleFolder::root_ = nullptr;
DataFolderCounts SampleFolder::counts_;

TEST_F(SampleFolder, TablesOpenWithTheirCountsAndOrders) {
  EXPECT_EQ(counts_.customers, 60u);
  EXPECT_GE(counts_.articles, 150u);
  EXPECT_GT(counts_.order_lines, 300u);
  // Keyed by table name; at() below throws if the family gains a table that has no count here.
  const std::map<std::string, uint32_t> expected{{"DAZAZUD", counts_.order_lines},
                                                 {"CLIENTES", counts_.customers},
                                                 {"ARTICULO", counts_.articles},
                                                 {"CODIGOS", counts_.codes}};
  for (const data::TableDef* def : data::family_tables()) {
    SCOPED_TRACE(def->name);
    tables::Area& a = open(*def, 1);
    EXPECT_EQ(a.alias(), def->name);
    EXPECT_EQ(a.record_count(), expected.at(def->name));
    ASSERT_EQ(a.order_count(), int(def->tags.size()));
    for (int i = 1; i <= a.order_count(); ++i) EXPECT_EQ(a.order_expression(i), def->tags[size_t(i - 1)].expression);
  }
}

TEST_F(SampleFolder, SeeksByOrderKeyCustomerCodeAndArticleCode) {
  tables::Area& orders = open(data::dazazud_table(), 1);
  ASSERT_TRUE(orders.seek(Value("A1     1")));
  EXPECT_EQ(orders.text("SERVSL"), "A");
  EXPECT_EQ(orders.number("NVSL"), 1);
  EXPECT_EQ(orders.number("LINVSL"), 1);  // the first line of the order comes first
  // Sign digit 0 stands for a negative number, which puts order -1 ahead of order 1 in series B.
  ASSERT_TRUE(orders.seek(Value("B0    -1")));
  EXPECT_EQ(orders.number("NVSL"), -1);
  // After the negative order of series B come its orders from 1 up.
  orders.skip();
  while (!orders.eof() && orders.number("NVSL") == -1) orders.skip();
  EXPECT_EQ(orders.number("NVSL"), 1);
  EXPECT_FALSE(orders.seek(Value("C")));

  tables::Area& customers = open(data::clientes_table(), 1);
  ASSERT_TRUE(customers.seek(Value(14)));
  // The literal is split after \xD1 because E is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(rtrim(customers.text("CLIENTE")), "ALMACENES NU\xD1" "EZ");
  customers.set_order(2);
  // The name order holds its keys in capitals, so the search text is put in capitals too, while
  // the field read back keeps its own case. The text is only the start of the name.
  ASSERT_TRUE(customers.seek(Value(upper("Bodegas"))));
  EXPECT_EQ(rtrim(customers.text("CLIENTE")), "Bodegas Pe\xF1" "a Hnos.");
  customers.set_order(1);
  EXPECT_FALSE(customers.seek(Value(61)));

  tables::Area& articles = open(data::articulo_table(), 1);
  // Padding to the full 30 places asks for exactly this code; unpadded, the text would also match
  // a longer code that begins with it.
  ASSERT_TRUE(articles.seek(Value(pad_right("TORH-02", 30))));
  const std::string box = articles.text("ARTICULO");
  // Positions 25 to 28 hold the box quantity and its mark, so the x falls on position 28, where
  // the reservation test looks for it.
  EXPECT_EQ(box.substr(25, 4), "100x");
  // This code fills all 30 places of the key and needs no padding.
  ASSERT_TRUE(articles.seek(Value("REFERENCIA-PROVEEDOR-000012345")));
  EXPECT_EQ(rtrim(articles.text("ARTICULO")), "ESCALERA ALUMINIO 5 PELDA\xD1OS");
  ASSERT_TRUE(articles.seek(Value("PKBO")));  // a prefix finds the first such code
  EXPECT_EQ(articles.text("ARTICULO")[28], '/');

  tables::Area& codes = open(data::codigos_table(), 1);
  // Group 7, code 3; the seek for 2 below finds code 2 of group 0, whose key is the bare code.
  ASSERT_TRUE(codes.seek(Value(7003)));
  EXPECT_EQ(rtrim(codes.text("NOMCOD")), "MRW");
  ASSERT_TRUE(codes.seek(Value(2)));
  EXPECT_EQ(codes.number("GRUPO"), 0);
  EXPECT_EQ(codes.number("MES1"), 5);
}

// Walks the order lines by record number, collecting the cases met and the units ordered per
// article, then compares those sums with the RESERVA stored in each article.
TEST_F(SampleFolder, OrderLinesCoverTheCasesAndReservationsAddUp) {
  tables::Area& orders = open(data::dazazud_table(), 0);
  std::set<std::string> series;
  std::set<int> years, states;
  std::map<std::string, double> reserved;
  int deleted = 0, free_lines = 0, days_515 = 0;
  for (uint32_t r = 1; r <= orders.record_count(); ++r) {
    orders.go_to(r);
    // Deleted lines are passed over before anything is added up, so their units must not be part
    // of an article's reservation.
    if (orders.deleted()) {
      ++deleted;
      continue;
    }
    series.insert(orders.text("SERVSL"));
    years.insert(orders.date("FVSL").year());
    const double units = orders.number("UNIDAD"), delivered = orders.number("UNIALB");
    // State 1 is nothing delivered, 3 all delivered and 2 a part: 10 units with 4 delivered give
    // 2. Zero delivered is tested first, so a line of zero units counts as 1.
    states.insert(delivered == 0 ? 1 : (delivered == units ? 3 : 2));
    if (orders.number("DPAGO") == 515) ++days_515;
    const std::string code = orders.text("CODART");
    // Lines with the code "+" belong to no article and stay out of the sums. Other codes are kept
    // with their padding, because they are looked up below by the untrimmed COD.
    if (rtrim(code) == "+") ++free_lines;
    else reserved[code] += units;
  }
  EXPECT_EQ(series, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(years, (std::set<int>{2008, 2012, 2013}));
  EXPECT_EQ(states, (std::set<int>{1, 2, 3}));
  EXPECT_GT(deleted, 0);
  EXPECT_GT(free_lines, 0);
  EXPECT_GT(days_515, 0);

  tables::Area& articles = open(data::articulo_table(), 1);
  int with_x = 0, with_slash = 0;
  for (articles.go_top(); !articles.eof(); articles.skip()) {
    // An article without order lines is not in the map; the lookup then adds it with 0, so its
    // RESERVA has to be 0 as well.
    EXPECT_DOUBLE_EQ(articles.number("RESERVA"), reserved[articles.text("COD")]) << articles.text("COD");
    const char mark = articles.text("ARTICULO")[28];
    with_x += mark == 'x';
    with_slash += mark == '/';
  }
  EXPECT_GT(with_x, 0);
  EXPECT_GT(with_slash, 0);
}

TEST_F(SampleFolder, RateFileGivesBothRates) {
  std::map<std::string, double> rates;
  for (const tables::MemVariable& v : tables::restore_mem_file(root_->path("data/K_IVA.MEM")))
    rates[v.name] = v.value.number();
  // A variable missing from the file would be added to the map as 0 and fail here.
  EXPECT_EQ(rates["K_IVA21"], 21);
  EXPECT_EQ(rates["K_IVA22"], 5.2);
}

// Makes a second folder with default options, hence without asking for icons, and compares the
// table and index files byte by byte.
TEST_F(SampleFolder, SameFilesOnEveryRun) {
  TempFolder again;
  make_data_folder(again.path("data"), {});
  for (const data::TableDef* def : data::family_tables())
    for (const std::string& name : {def->table_file, def->index_file}) {
      std::ifstream a(root_->path("data/" + name), std::ios::binary), b(again.path("data/" + name), std::ios::binary);
      const std::string bytes_a((std::istreambuf_iterator<char>(a)), {}), bytes_b((std::istreambuf_iterator<char>(b)), {});
      // The table header's date of last update (bytes 1-3) is the day of the run.
      EXPECT_EQ(bytes_a.size(), bytes_b.size()) << name;
      // Leaving out the first four bytes covers the date; index files are compared the same way.
      // The size condition comes first so that two unreadable files, both read as empty, do not
      // pass as equal.
      EXPECT_TRUE(bytes_a.size() > 4 && bytes_a.substr(4) == bytes_b.substr(4)) << name;
    }
}

TEST_F(SampleFolder, IconsBesideTheDataFolderReadBack) {
  int argc = 1;
  char name[] = "mkdata_test";
  char* argv[] = {name, nullptr};
  // Qt keeps references to argc and argv, so both are locals that outlive the application object.
  QGuiApplication app(argc, argv);
  for (const std::string& picture : button_picture_names()) {
    const QImage image(QString::fromStdString(root_->path("Ico/" + picture + ".ico")));
    ASSERT_FALSE(image.isNull()) << picture;
    EXPECT_EQ(image.width(), 32);
    EXPECT_EQ(image.height(), 32);
    // Row 31 is the last one, so this is the bottom left corner.
    EXPECT_EQ(qAlpha(image.pixel(0, 31)), 0) << picture;  // a transparent corner
  }
  const QImage cross(QString::fromStdString(root_->path("Ico/eliminar.ico")));
  // The middle of the cross must be opaque and clearly red; the limits leave room for the exact
  // shade.
  const QRgb centre = cross.pixel(16, 16);
  EXPECT_EQ(qAlpha(centre), 255);
  EXPECT_GT(qRed(centre), 150);
  EXPECT_LT(qGreen(centre), 100);
}

}  // namespace
}  // namespace dz::tools

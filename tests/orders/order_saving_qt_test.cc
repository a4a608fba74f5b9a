// A new order saved on the Qt backend (offscreen) in a Spanish session: the
// series typed key by key into the series box, "Nuevo", a line, "Guardar"
// with its message answered, and the number the form then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <string>

#include "common/order_key.h"
#include "orders/order_form.h"
#include "platform/base/text.h"
#include "platform/tables/session.h"
#include "tests/common/qt_program_fixture.h"

namespace dz {
namespace {

// Clicks OK on the message box that the kit opens next, once it shows,
// noting its text.
void answer_next_box(std::string& text) {
  QTimer::singleShot(10, [&text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return answer_next_box(text);
    text = box->text().toStdString();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}

class OrderSavingOnQt : public QtProgramTest {
 protected:
  void SetUp() override {
    const char* ci = std::getenv("CI");
    const char* locale = std::setlocale(LC_ALL, "");
    if (!locale || !starts_with(locale, "es_ES")) {
      const std::string why = "the test needs the locale es_ES.UTF-8 (LANG=es_ES.UTF-8), got " +
                              std::string(locale ? locale : "none");
      if (ci && std::string(ci) == "true") FAIL() << why;
      GTEST_SKIP() << why;
    }
  }

  // A stored order of one line, appended before the program starts.
  void store_order(const std::string& series, long number) {
    tables::Session session;
    tables::Area* orders = session.open_table(root.file("datos/DAZAZUD.DBF"), "", false);
    ASSERT_NE(orders, nullptr);
    ASSERT_TRUE(orders->add_index_file(root.file("datos/DAZAZUD.CDX")));
    ASSERT_TRUE(orders->append_blank());
    orders->replace("SERVSL", Value(series));
    orders->replace("NVSL", Value(number));
    orders->replace("LINVSL", Value(1));
    orders->commit();
    session.close_all();
  }
  // The first stored line of an order, in a session of its own.
  double stored_number(const std::string& series, long number, const char* field) {
    tables::Session session;
    tables::Area* orders = session.open_table(root.file("datos/DAZAZUD.DBF"), "", true);
    orders->add_index_file(root.file("datos/DAZAZUD.CDX"));
    if (!orders->seek(LETSER(series, double(number)))) return -1;
    return orders->number(field);
  }
  size_t lines_of(const std::string& series, long number) {
    tables::Session session;
    tables::Area* orders = session.open_table(root.file("datos/DAZAZUD.DBF"), "", true);
    orders->add_index_file(root.file("datos/DAZAZUD.CDX"));
    size_t lines = 0;
    orders->seek(LETSER(series, double(number)));
    for (; !orders->eof() && orders->text("SERVSL") == series && orders->number("NVSL") == number;
         orders->skip())
      ++lines;
    return lines;
  }
};

TEST_F(OrderSavingOnQt, ATypedSeriesNumbersOnFromItsHighestStoredOrder) {
  struct Case {
    const char* typed;   // UTF-8, as the keys give it
    std::string series;  // as the table stores it
    long stored, shown;
  };
  // È sorts after the character with the next code (É), Z before it ("[");
  // "ZY" is stored as its first letter.
  const Case cases[] = {{"\xC3\x88", "\xC8", 41, 42}, {"ZY", "Z", 7, 8}};
  for (const Case& c : cases) store_order(c.series, c.stored);

  std::vector<std::string> shown, messages;
  run([&] {
    window::Form& form = order_form(p);
    const auto widget = [&](const char* name) { return qt.widget(form.control(name)); };
    for (const Case& c : cases) {
      auto* series = qobject_cast<QLineEdit*>(widget("T_SVsl"));
      series->setFocus();
      series->selectAll();
      QTest::keyClicks(series, QString::fromUtf8(c.typed));
      QTest::keyClick(series, Qt::Key_Tab);
      QTest::mouseClick(widget("Bt_Nuevo"), Qt::LeftButton);
      QTest::mouseClick(widget("Bt_LineaNuevo"), Qt::LeftButton);
      answer_next_box(messages.emplace_back());
      QTest::mouseClick(widget("Bt_Guardar"), Qt::LeftButton);
      shown.push_back(qobject_cast<QLineEdit*>(widget("T_NVsl"))->text().toStdString());
    }
    QTest::mouseClick(widget("Bt_Salir"), Qt::LeftButton);
  });

  EXPECT_EQ(exit_codes, std::vector<int>{0});
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(messages[i], "Los datos han sido guardados");
    EXPECT_EQ(shown[i], std::to_string(c.shown));
    EXPECT_EQ(lines_of(c.series, c.stored), 1u) << "the stored order kept";
    EXPECT_EQ(lines_of(c.series, c.shown), 1u);
  }
}

TEST_F(OrderSavingOnQt, ThePackagesBoxTakesNoMoreDigitsThanTheOrderStores) {
  std::string shown_packages, shown_number, message;
  run([&] {
    window::Form& form = order_form(p);
    const auto widget = [&](const char* name) { return qt.widget(form.control(name)); };
    QTest::mouseClick(widget("Bt_Nuevo"), Qt::LeftButton);
    QTest::mouseClick(widget("Bt_LineaNuevo"), Qt::LeftButton);
    auto* packages = qobject_cast<QLineEdit*>(widget("T_Bultos"));
    packages->setFocus();
    packages->selectAll();
    QTest::keyClicks(packages, "1234567");
    QTest::keyClick(packages, Qt::Key_Tab);
    shown_packages = packages->text().toStdString();
    answer_next_box(message);
    QTest::mouseClick(widget("Bt_Guardar"), Qt::LeftButton);
    shown_number = qobject_cast<QLineEdit*>(widget("T_NVsl"))->text().toStdString();
    QTest::mouseClick(widget("Bt_Salir"), Qt::LeftButton);
  });

  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_EQ(message, "Los datos han sido guardados");
  EXPECT_EQ(shown_packages, "12345");
  EXPECT_EQ(stored_number("A", std::stol(shown_number), "BULTOS"), 12345)
      << "stored whole, not as asterisks that read back as 0";
}

}  // namespace
}  // namespace dz

// The real order form on the Qt backend (offscreen): started on a sample
// folder with its button pictures, an order loaded, a screenshot saved into
// the build folder, and "Salir"; numbers typed and shown as a clerk of a
// Spanish machine types and reads them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_loading.h"
#include "common/number_format.h"
#include "platform/base/rounding.h"
#include "platform/base/text.h"
#include "tests/common/qt_program_fixture.h"

namespace dz {
namespace {

class OrderFormOnQt : public QtProgramTest {
 protected:
  // Asks for 20 sample orders, from which the test loads A 1, and for the button pictures that the
  // icon check needs.
  OrderFormOnQt() : QtProgramTest({.orders = 20, .icons = true}) {}
};

TEST_F(OrderFormOnQt, StartsLoadsAnOrderAndEnds) {
  QImage shot;
  std::string customer;
  QString customer_shown;
  // Starts at -1 so that the check for more than 0 rows fails if the callback never gets this far.
  int rows_shown = -1;
  bool picture = false;
  // The results are copied into locals within the callback, since the click on Bt_Salir at its end
  // closes the program and the form with it.
  run([&] {
    window::Form& form = order_form(p);
    form.text("T_SVsl").set_value("A");
    show_number(form.numeric("T_NVsl"), 1);
    VSLDAT_ACTUALIZAR(p);
    // Lets Qt handle the events queued by the load before the window is grabbed.
    QApplication::processEvents();
    shot = qt.window(form)->grab().toImage();
    customer = form.text("T_NomCli").value();
    customer_shown = qobject_cast<QLineEdit*>(qt.widget(form.control("T_NomCli")))->text();
    rows_shown = qobject_cast<QTableView*>(qt.widget(form.control("GR_Vorsal")))->model()->rowCount();
    picture = !qobject_cast<QPushButton*>(qt.widget(form.control("Bt_Nuevo")))->icon().isNull();
    kit.input().click(form.control("Bt_Salir"));
  });

  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_EQ(tables.current(), nullptr);
  EXPECT_EQ(tables.area("DAZAZUD"), nullptr);
  // Two empty texts would pass the next comparison, so the name must hold something first. The
  // form keeps it in code page 1252, hence the conversion.
  ASSERT_FALSE(customer.empty());
  EXPECT_EQ(customer_shown.toStdString(), utf8_from_cp1252(customer));
  EXPECT_GT(rows_shown, 0);
  EXPECT_TRUE(picture) << "the button pictures of the Ico folder beside the data folder";
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixelColor(840, 170), QColor(200, 200, 255));  // the form's background
  const char* folder = std::getenv("DZ_TEST_BINARY_DIR");
  const QString path = QString(folder ? folder : ".") + "/dazazud_order_form.png";
  EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

// The sum of the line totals of an order as stored in its table.
double stored_sum(const std::string& table_file, const std::string& series, double number) {
  tables::Session session;
  tables::Area* lines = session.open_table(table_file, "LINEAS", true);
  double sum = 0;
  for (lines->go_top(); !lines->eof(); lines->skip())
    if (lines->text("SERVSL") == series && lines->number("NVSL") == number)
      sum += rounded(lines->number("UNIDAD") * lines->number("PRECIO"), 2);
  session.close(lines);
  return sum;
}

// An amount as the order form's money boxes show it: "1.028,85 €".
QString money(double amount) { return QString::fromStdString(utf8_from_cp1252(alltrim(MIL(amount, 20, 2)) + " \x80")); }

TEST_F(OrderFormOnQt, NumbersTypedAndShownKeepTheirDecimals) {
  const double sum = stored_sum(root.file("datos") + "/DAZAZUD.DBF", "A", 1);
  ASSERT_NE(sum, std::trunc(sum)) << "the sample's first order has cents";
  std::string numeric_locale;
  double sum_value = 0, discount = 0, discount_amount = 0, code_found = 0;
  QString sum_shown, discount_amount_shown;
  run([&] {
    numeric_locale = std::setlocale(LC_NUMERIC, nullptr);
    window::Form& form = order_form(p);
    form.text("T_SVsl").set_value("A");
    show_number(form.numeric("T_NVsl"), 1);
    VSLDAT_ACTUALIZAR(p);
    VSLDAT_MODIF(p, true);
    const auto line_edit = [&](window::Form& f, const char* name) {
      return qobject_cast<QLineEdit*>(qt.widget(f.control(name)));
    };
    // The discount typed with the decimal comma; leaving the box works out
    // the footer again.
    form.masked("T_TantoDesc").set_focus();
    line_edit(form, "T_TantoDesc")->selectAll();
    QTest::keyClicks(line_edit(form, "T_TantoDesc"), "12,5");
    QTest::keyClick(line_edit(form, "T_TantoDesc"), Qt::Key_Tab);
    sum_value = form.masked("T_Suma").value();
    sum_shown = line_edit(form, "T_Suma")->text().trimmed();
    discount = form.masked("T_TantoDesc").value();
    discount_amount = form.masked("T_ImpDesc").value();
    discount_amount_shown = line_edit(form, "T_ImpDesc")->text().trimmed();

    // The customer look-up's search by code reads "1.5" as one and a half:
    // the first customer from there on is number 2.
    when_shown(kit, "WinBRcli1", [&](window::Form& lookup) {
      QTest::keyClicks(line_edit(lookup, "T_BuscarNom"), "1.5");
      tables::Area* customers = tables.area("CLIENTES");
      customers->go_to(static_cast<uint32_t>(lookup.browse("br_cli1").value()));
      code_found = customers->number("COD");
      lookup.release();
    });
    kit.input().click(form.control("Bt_ConsulCli"));
    VSLDAT_MODIF(p, false);
    kit.input().click(form.control("Bt_Salir"));
  });

  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_EQ(numeric_locale, "C");
  EXPECT_DOUBLE_EQ(sum_value, sum);
  EXPECT_EQ(sum_shown, money(sum));
  EXPECT_DOUBLE_EQ(discount, 12.5);
  EXPECT_DOUBLE_EQ(discount_amount, rounded(sum * 12.5 / 100, 2));
  EXPECT_EQ(discount_amount_shown, money(rounded(sum * 12.5 / 100, 2)));
  EXPECT_EQ(code_found, 2);
}

}  // namespace
}  // namespace dz

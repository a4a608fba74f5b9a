// The real order form on the Qt backend (offscreen): started on a sample
// folder with its button pictures, an order loaded, a screenshot saved into
// the build folder, and "Salir".
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <cstdlib>

#include "orders/form_modes.h"
#include "orders/order_form.h"
#include "orders/order_loading.h"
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

}  // namespace
}  // namespace dz

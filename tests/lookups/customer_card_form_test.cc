// The customer card opened from the order form's "Datos cliente" button.
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/tables/session.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

// card() looks the window up at each call, because the test closes the card and opens another
// under the same name.
class CustomerCardFromTheFormTest : public OrderFormTest {
 protected:
  window::Form& card() const { return p.kit.form("WinCliDat"); }
  long card_code() const { return card().numeric("T_CodCli").value(); }
  std::string stored_name(long code) {
    // A separate session reads the file as another workstation would, without moving the record
    // position of the program's own table.
    tables::Session other;
    tables::Area* customers = other.open_table(test.file("CLIENTES.DBF"), "", true);
    EXPECT_TRUE(customers->add_index_file(test.file("CLIENTES.CDX")));
    EXPECT_TRUE(customers->seek(Value(code)));
    return rtrim(customers->text("CLIENTE"));
  }
};

TEST_F(CustomerCardFromTheFormTest, DatosClienteOpensTheCardOnTheFormsCustomerAndLeavesTheFormUsable) {
  start();
  click("Bt_AltaCli");  // a new order: customer 0
  ASSERT_TRUE(p.kit.exists("WinCliDat"));
  EXPECT_EQ(card().kind(), window::WindowKind::Child);
  EXPECT_EQ(card_code(), 0);
  EXPECT_EQ(card().text("T_Nombre").value(), "");
  EXPECT_TRUE(form().accepts_input());

  // The form now holds 12 while the open card still shows 0, so a second click that reloaded the
  // card would be noticed. The form's customer is taken up only after the card has been closed and
  // opened again.
  form().numeric("T_CodCli").type_text("12");
  click("Bt_AltaCli");  // the open card is only brought to the front
  EXPECT_EQ(card_code(), 0);

  ASSERT_TRUE(test.script.click(card(), "Bt_Salir"));
  click("Bt_AltaCli");
  EXPECT_EQ(card_code(), 12);
  EXPECT_EQ(card().text("T_Nombre").value(), stored_name(12));
  EXPECT_EQ(number("T_CodCli"), 12);
  EXPECT_TRUE(test.script.boxes().empty());
}

}  // namespace
}  // namespace dz

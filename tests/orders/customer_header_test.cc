#include "orders/customer_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/text.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

// The sample rate file: 21 % VAT, 5.2 % surcharge. Sample seller 2 is
// "ANA BELÉN GÓMEZ" with a commission of 5.
const std::string kSellerTwo = "ANA BEL\xC9N G\xD3MEZ";

// The header controls "Cliente" may write, and the others beside them.
const char* const kHeader[] = {"C_TipIva", "T_TantoIva", "T_TantoReq", "T_TantoDesc",
                               "T_CodVen", "T_NomVen",   "T_NomTra",   "C_Portes",
                               "T_FPagoN", "T_FPagoC",   "T_DiaVto1",  "T_DiaVto2",
                               "T_Contacto", "T_ComiVend", "T_CodCli", "T_NomCli",
                               "T_Acta",   "T_Bultos",   "T_ImpDesc",  "T_ImpIva"};

class CustomerHeader : public OrderFormTest {
 protected:
  CustomerHeader() {
    add_customer(901, "1 105.50", 2, "0515");  // Debidos, Exento, 5.50 %
    add_customer(902, "2 0", 1, "    ");       // VAT class 0
    add_customer(903, "3 3  10", 0, "05  ");   // no seller
    add_customer(904, "0 8", 77, "1025");      // a class without name, a seller not stored
    add_customer(905, "", 2, "");              // made by the card: blank flags
  }

  // The flags go by position: the first character is the carriage item less one, the third the VAT
  // class, and the text from the fourth on the discount. "1 105.50" thus gives carriage item 2,
  // class 1 and 5.50 %, so a blank added or dropped shifts the meaning. `days` holds two digits
  // for each day box: "0515" gives 5 and 15, and blanks give 0.
  void add_customer(long code, const char* flags, long seller, const char* days) {
    append("CLIENTES", {{"COD", code},
                        {"CLIENTE", "CLIENTE " + std::to_string(code)},
                        {"CODIGOS", flags},
                        {"VEND", seller},
                        {"TRANSP", "SEUR"},
                        {"PAGO", 3222},
                        {"DIAVTO", days}});
  }

  // A new order, the clerk on "Cliente": in the look-up the customer of
  // `code` is picked, or with 0 the look-up is closed without a choice.
  void choose_customer(long code) {
    // The handler must be set before the click below, which opens the look-up.
    test.script.on_modal("WinBRcli1", [this, code](window::Form& f) {
      if (code == 0) {
        test.script.close_box(f);
        return;
      }
      // Digits make the look-up search by code, so the selection stands on this customer before
      // the double click picks it.
      test.script.type_text(f, "T_BuscarNom", std::to_string(code));
      test.script.double_click(f, "br_cli1");
    });
    click("Bt_ConsulCli");
  }

  std::vector<Value> header() const {
    std::vector<Value> values;
    for (const char* name : kHeader) values.push_back(form().control(name).generic_value());
    return values;
  }
};

// The cases share one form that is not cleared between them, so each customer must also overwrite
// what the one before left: after the 10 % of 903, customer 904 has to bring the discount back to
// 0. The contact is set anew on each pass to show that the choice blanks it.
TEST_F(CustomerHeader, TheHeaderTakesTheCustomersTerms) {
  struct Case {
    long customer;
    int vat_class;
    double vat, surcharge, discount;
    long seller;
    std::string seller_name;
    double commission;
    int carriage;
    double day1, day2;
  } cases[] = {
      {901, 1, 0, 0, 5.5, 2, kSellerTwo, 5, 2, 5, 15},
      {902, 2, 21, 0, 0, 1, "JUAN MART\xCDNEZ", 3, 3, 0, 0},  // class 0 shows as Normal
      {903, 3, 21, 5.2, 10, 0, "", 0, 4, 5, 0},
      {904, 0, 21, 0, 0, 77, "Codigo no dado de alta", 0, 1, 10, 25},  // class 8: no item
      {905, 2, 21, 0, 0, 2, kSellerTwo, 5, 1, 0, 0},
  };
  start();
  click("Bt_Nuevo");
  for (const Case& c : cases) {
    form().text("T_Contacto").set_value("MARISA");
    choose_customer(c.customer);
    const std::string at = "customer " + std::to_string(c.customer);
    EXPECT_EQ(number("T_CodCli"), c.customer) << at;
    EXPECT_EQ(text("T_NomCli"), "CLIENTE " + std::to_string(c.customer)) << at;
    EXPECT_EQ(form().combo("C_TipIva").value(), c.vat_class) << at;
    EXPECT_EQ(amount("T_TantoIva"), c.vat) << at;
    EXPECT_EQ(amount("T_TantoReq"), c.surcharge) << at;
    EXPECT_EQ(amount("T_TantoDesc"), c.discount) << at;
    EXPECT_EQ(number("T_CodVen"), c.seller) << at;
    EXPECT_EQ(text("T_NomVen"), c.seller_name) << at;
    EXPECT_EQ(amount("T_ComiVend"), c.commission) << at;
    EXPECT_EQ(text("T_NomTra"), "SEUR") << at;
    EXPECT_EQ(form().combo("C_Portes").value(), c.carriage) << at;
    EXPECT_EQ(number("T_FPagoN"), 3222) << at;
    EXPECT_EQ(text("T_FPagoC"), "GIRO 30,60 DIAS") << at;
    EXPECT_EQ(amount("T_DiaVto1"), c.day1) << at;
    EXPECT_EQ(amount("T_DiaVto2"), c.day2) << at;
    EXPECT_EQ(text("T_Contacto"), "") << at;
  }
}

TEST_F(CustomerHeader, ADataFolderNamedInLowerCaseServesAsWell) {
  for (const auto& entry : std::filesystem::directory_iterator(test.folder()))
    std::filesystem::rename(entry.path(), test.file(lower(entry.path().filename().string())));
  ASSERT_TRUE(std::filesystem::exists(test.file("k_iva.mem")));
  start();
  click("Bt_Nuevo");
  choose_customer(903);
  EXPECT_EQ(number("T_CodCli"), 903);
  EXPECT_EQ(amount("T_TantoIva"), 21);
  EXPECT_EQ(amount("T_TantoReq"), 5.2);
  EXPECT_TRUE(test.exit_codes.empty()) << test.error_log();
}

// Customer 903 has seller 0 and gets commission 0 in the cases above. With a record stored for
// group 0 and code 0, its MES1 of 7 becomes the commission, yet its name is not shown.
TEST_F(CustomerHeader, ASellerWithoutCodeTakesTheCommissionOfKeyZero) {
  append("CODIGOS", {{"GRUPO", 0}, {"COD", 0}, {"NOMCOD", "SIN VENDEDOR"}, {"MES1", 7}});
  start();
  click("Bt_Nuevo");
  choose_customer(903);
  EXPECT_EQ(text("T_NomVen"), "");
  EXPECT_EQ(amount("T_ComiVend"), 7);
}

// Both amounts are set by hand, so a footer recomputed by the customer's choice would show as a
// change.
TEST_F(CustomerHeader, LinesAndFooterAmountsStayAsTheyWere) {
  start();
  click("Bt_Nuevo");
  click("Bt_LineaNuevo");
  form().masked("T_ImpDesc").set_value(12.5);
  form().masked("T_ImpIva").set_value(3);
  choose_customer(903);  // 10 % discount, VAT class 3
  EXPECT_EQ(grid().row_count(), 1);
  EXPECT_EQ(amount("T_ImpDesc"), 12.5);
  EXPECT_EQ(amount("T_ImpIva"), 3);
  EXPECT_EQ(amount("T_TantoDesc"), 10);
}

// T_CodCli still holds 901 after the close, and the terms are read again for it: 9 goes back to
// 5.5 and MRW to SEUR.
TEST_F(CustomerHeader, ALookUpClosedWithoutAChoiceFillsTheHeaderAgainFromTheCodeShown) {
  start();
  click("Bt_Nuevo");
  choose_customer(901);
  form().masked("T_TantoDesc").set_value(9);
  form().text("T_NomTra").set_value("MRW");
  form().text("T_NomCli").set_value("CAMBIADO");
  choose_customer(0);
  EXPECT_EQ(amount("T_TantoDesc"), 5.5);
  EXPECT_EQ(text("T_NomTra"), "SEUR");
  EXPECT_EQ(text("T_NomCli"), "CAMBIADO") << "the name is the look-up's to write";
}

// A refill would replace the 9 and blank MARISA, so equal snapshots show that nothing was written.
TEST_F(CustomerHeader, ACodeWithoutCustomerChangesNothing) {
  start();
  click("Bt_Nuevo");
  for (long code : {0L, 9999L}) {
    form().numeric("T_CodCli").set_value(code);
    form().masked("T_TantoDesc").set_value(9);
    form().text("T_Contacto").set_value("MARISA");
    const std::vector<Value> before = header();
    choose_customer(0);
    EXPECT_EQ(header(), before) << code;
  }
  EXPECT_TRUE(test.script.boxes().empty());
}

// Seller 1 would bring commission 3, as customer 902 shows, so the 5 left by customer 901 proves
// it is kept.
TEST_F(CustomerHeader, TheSellerButtonChoosesTheSellerAndKeepsTheCommission) {
  start();
  click("Bt_Nuevo");
  choose_customer(901);  // seller 2, commission 5
  test.script.on_modal("WinBRcod1", [this](window::Form& f) {
    EXPECT_EQ(f.title(), "Vendedores");
    window::Grid& sellers = f.grid("GR_Codigos");
    EXPECT_EQ(sellers.cell(sellers.value(), 1), Value(2));
    test.script.type_text(f, "T_BuscarNom", "JUAN");
    test.script.double_click(f, "GR_Codigos");
  });
  click("Bt_BusVen");
  EXPECT_EQ(number("T_CodVen"), 1);
  EXPECT_EQ(text("T_NomVen"), "JUAN MART\xCDNEZ");
  EXPECT_EQ(amount("T_ComiVend"), 5);
}

}  // namespace
}  // namespace dz

#include "lookups/customer_lookup.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/clientes.h"
#include "tests/lookups/lookup_fixture.h"

namespace dz {
namespace {

// Record numbers of the customers below. In name order: ANA, BEATRIZ,
// BODEGAS, CARLOS, Zapateria; in code order: 7, 12, 15, 20, 30.
constexpr long kZapateria = 1, kAna = 2, kBeatriz = 3, kCarlos = 4, kBodegas = 5;

class CustomerLookupTest : public LookupTest {
 protected:
  CustomerLookupTest() {
    fill(data::clientes_table(),
         {{{"COD", 30}, {"CLIENTE", "Zapateria Ruiz"}, {"POBLACION", "MADRID"}, {"TEL1", "911 000 111"}},
          {{"COD", 12}, {"CLIENTE", "ANA GARCIA"}, {"POBLACION", "SEVILLA"}, {"TEL1", "954 111 222"}},
          {{"COD", 7},
           {"CLIENTE", "BEATRIZ LOPEZ"},
           {"POBLACION", "LEON"},
           {"TEL1", "987 000 000"},
           {"FAX", "987 555 444"}},
          {{"COD", 20},
           {"CLIENTE", "CARLOS PEREZ"},
           {"POBLACION", "Madrid"},
           {"TEL1", "913 000 000"},
           {"MOVIL", "600 123 456"}},
          {{"COD", 15}, {"CLIENTE", "BODEGAS SUR"}, {"POBLACION", "CADIZ"}, {"TEL1", "956 000 000"}}});
  }

  // Opens the look-up on `code` for the caller's two boxes; `user` acts in
  // the window, which is closed by its close box afterwards unless the user
  // picked.
  void run(double code, const std::function<void(window::Form&)>& user,
           const char* text_control = "T_Name") {
    script.on_modal("WinBRcli1", [&](window::Form& f) {
      user(f);
      if (!f.released()) script.close_box(f);
    });
    BR_CLI1(p, code, "WinCaller", "T_Key", text_control);
  }

  static window::Browse& list(window::Form& f) { return f.browse("br_cli1"); }
  int order() const { return p.tables.area("CLIENTES")->order(); }
  void search(window::Form& f, const char* text) { script.type_text(f, "T_BuscarNom", text); }
  void select(window::Form& f, long record) { p.kit.input().select_record(list(f), record); }
  // "Localizar por" with the criterion and the text (whose typing moves the
  // selection), from the customer `from`.
  void locate(window::Form& f, int criterion, const char* text, long from) {
    script.type(f, "R_TipBus", Value(criterion));
    search(f, text);
    select(f, from);
    script.click(f, "Bt_Localizar");
  }
};

TEST_F(CustomerLookupTest, OpensInNameOrderOnTheCustomerOfTheCodeOrOnRecordOne) {
  struct Case {
    double code;
    long selected;
  } cases[] = {{20, kCarlos}, {7, kBeatriz}, {0, kZapateria}, {99, kZapateria}};
  for (const Case& c : cases) {
    run(c.code, [&](window::Form& f) {
      EXPECT_EQ(f.title(), "Clientes");
      EXPECT_EQ(list(f).value(), c.selected) << c.code;
      EXPECT_EQ(order(), 2);
      EXPECT_EQ(list(f).page().front().record, kAna);
      EXPECT_EQ(f.focused(), &f.control("T_BuscarNom"));
      EXPECT_EQ(f.radio("R_TipBus").value(), 1);
    });
  }
}

TEST_F(CustomerLookupTest, ShowsTheSixColumnsWithoutBlanks) {
  run(12, [&](window::Form& f) {
    const window::BrowseRow& ana = list(f).page().front();
    EXPECT_EQ(ana.texts, (std::vector<std::string>{"12", "ANA GARCIA", "SEVILLA", "954 111 222", "", ""}));
    EXPECT_EQ(list(f).column(1).header, "Codigo");
    EXPECT_EQ(list(f).column(6).header, "Movil");
  });
}

TEST_F(CustomerLookupTest, SearchBoxFindsANumberByCodeAndAnyOtherTextByName) {
  struct Case {
    const char* text;
    long selected;  // 0: past every key, nothing selected
    int order;
    long first_on_page;
  } cases[] = {
      {"12", kAna, 1, kBeatriz},          // code order from 7
      {"13", kBodegas, 1, kBeatriz},      // the next higher code
      {"12 bodegas", kAna, 1, kBeatriz},  // a number followed by letters
      {"beat", kBeatriz, 2, kAna},        // whatever the case
      {"Zap", kZapateria, 2, kAna},
      {"0", kAna, 2, kAna},               // a lone zero searches by name
      {"99", 0, 1, kBeatriz},             // beyond every code: the first page
      {"ZZZ", 0, 2, kAna},                // beyond every name
  };
  run(0, [&](window::Form& f) {
    for (const Case& c : cases) {
      search(f, c.text);
      EXPECT_EQ(list(f).value(), c.selected) << c.text;
      EXPECT_EQ(order(), c.order) << c.text;
      EXPECT_EQ(list(f).page().front().record, c.first_on_page) << c.text;
    }
  });
}

TEST_F(CustomerLookupTest, LocalizarByEachCriterionFromTheSelectedCustomer) {
  struct Case {
    int criterion;
    const char* text;
    long from, found;
    bool stop_box;
  } cases[] = {
      {1, "ar", kAna, kCarlos, false},          // GARCIA itself is tested last
      {1, "ar", kCarlos, kAna, false},          // round past the last name
      {1, "ANA", kAna, kAna, false},            // only the selected one holds it
      {2, "madrid", kAna, kCarlos, false},      // the town, whatever the case
      {2, "madrid", kCarlos, kZapateria, false},
      {3, "555", kAna, kBeatriz, false},        // only in the fax
      {3, "123 4", kAna, kCarlos, false},       // only in the mobile
      {3, "911", kAna, kZapateria, false},      // the telephone
      {1, "madrid", kAna, kAna, true},          // a town is not a name
      {1, "   ", kAna, kAna, false},            // blanks: nothing at all
  };
  run(0, [&](window::Form& f) {
    for (const Case& c : cases) {
      script.clear_boxes();
      locate(f, c.criterion, c.text, c.from);
      EXPECT_EQ(list(f).value(), c.found) << c.criterion << " " << c.text;
      ASSERT_EQ(boxes().size(), c.stop_box ? 1u : 0u) << c.criterion << " " << c.text;
      if (c.stop_box) {
        EXPECT_EQ(boxes().back().text, "No se ha localizado ningun registro");
        EXPECT_EQ(boxes().back().title, "Stop");
      }
    }
  });
}

TEST_F(CustomerLookupTest, ASecondPressOfLocalizarMovesOnToTheNextMatch) {
  run(0, [&](window::Form& f) {
    locate(f, 1, "o", kAna);
    EXPECT_EQ(list(f).value(), kBeatriz);
    script.click(f, "Bt_Localizar");
    EXPECT_EQ(list(f).value(), kBodegas);
    script.click(f, "Bt_Localizar");
    EXPECT_EQ(list(f).value(), kCarlos);
  });
}

TEST_F(CustomerLookupTest, LocalizarFollowsTheOrderOfTheSearchAndOfTheHeaders) {
  run(0, [&](window::Form& f) {
    // A number in the box: code order, where BODEGAS (15) follows ANA (12).
    locate(f, 3, "9", kAna);
    EXPECT_EQ(order(), 1);
    EXPECT_EQ(list(f).value(), kBodegas);

    // Name order again, where BEATRIZ follows ANA.
    script.header_click(f, "br_cli1", 2);
    EXPECT_EQ(order(), 2);
    EXPECT_EQ(list(f).value(), kBodegas);
    select(f, kAna);
    script.click(f, "Bt_Localizar");
    EXPECT_EQ(list(f).value(), kBeatriz);

    script.header_click(f, "br_cli1", 1);
    EXPECT_EQ(order(), 1);
    EXPECT_EQ(list(f).value(), kBeatriz);
    EXPECT_EQ(list(f).page().front().record, kBeatriz);
    for (int column = 3; column <= 6; ++column) {
      script.header_click(f, "br_cli1", column);
      EXPECT_EQ(order(), 1) << column;
      EXPECT_EQ(list(f).value(), kBeatriz) << column;
    }
  });
}

TEST_F(CustomerLookupTest, EnterInTheSearchBoxReachesTheLocalizarButton) {
  p.kit.set_enter_moves_next(true);
  run(0, [&](window::Form& f) {
    search(f, "o");  // on Zapateria, the first name from O on
    script.focus(f, "T_BuscarNom");
    script.press_enter(f);
    EXPECT_EQ(f.focused(), &f.control("Bt_Localizar"));
    script.press_enter(f);
    EXPECT_EQ(list(f).value(), kBeatriz);
  });
}

TEST_F(CustomerLookupTest, APickWritesCodeAndNameAndClosesTheWindow) {
  run(0, [&](window::Form& f) {
    select(f, kBeatriz);
    script.double_click(f, "br_cli1");
    EXPECT_TRUE(f.released());
  });
  EXPECT_EQ(caller.numeric("T_Key").value(), 7);
  EXPECT_EQ(caller.text("T_Name").value(), "BEATRIZ LOPEZ");
  EXPECT_EQ(p.tables.area("CLIENTES")->recno(), static_cast<uint32_t>(kBeatriz));

  run(0, [&](window::Form& f) {  // Enter on the list
    select(f, kCarlos);
    script.focus(f, "br_cli1");
    script.press_enter(f);
  });
  EXPECT_EQ(caller.numeric("T_Key").value(), 20);
  EXPECT_EQ(caller.text("T_Name").value(), "CARLOS PEREZ");
}

TEST_F(CustomerLookupTest, ATextControlThatDoesNotExistIsNotWritten) {
  for (const char* text_control : {"", "T_Missing"}) {
    run(0, [&](window::Form& f) { script.double_click(f, "br_cli1"); }, text_control);
    EXPECT_EQ(caller.numeric("T_Key").value(), 30);
    EXPECT_EQ(caller.text("T_Name").value(), "OLD");
  }
}

TEST_F(CustomerLookupTest, ClosingWithoutAPickWritesNothing) {
  run(12, [&](window::Form& f) { select(f, kCarlos); });
  EXPECT_EQ(caller.numeric("T_Key").value(), 77);
  EXPECT_EQ(caller.text("T_Name").value(), "OLD");
}

TEST_F(CustomerLookupTest, AnEmptyTableGivesAnEmptyListAndAPickOfNothing) {
  fill(data::clientes_table(), {});
  run(12, [&](window::Form& f) {
    EXPECT_TRUE(list(f).page().empty());
    locate(f, 1, "A", 0);
    EXPECT_EQ(boxes().size(), 1u);
    script.double_click(f, "br_cli1");
  });
  EXPECT_EQ(caller.numeric("T_Key").value(), 0);
  EXPECT_EQ(caller.text("T_Name").value(), "");
}

TEST_F(CustomerLookupTest, ClosingTheWindowDuringLocalizarEndsThePass) {
  run(0, [&](window::Form& f) {
    search(f, "nobody");
    script.on_pending([&] { script.close_box(f); });
    script.click(f, "Bt_Localizar");
    EXPECT_TRUE(f.released());
  });
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(caller.numeric("T_Key").value(), 77);
}

}  // namespace
}  // namespace dz

/*
 * Drives the modal code list that BR_COD1 opens, using the scripted window kit over a CODIGOS
 * table holding four records of group 0 and two of group 7. Each test hands run() a callback that
 * plays the user. What the list shows is checked inside that callback, while the window still
 * exists. The caller's boxes and the state of the tables are checked after run() returns, when the
 * window has been closed by a pick or by its close box.
 */
#include "lookups/code_lookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/codigos.h"
#include "lookups/code_names.h"
#include "platform/base/text.h"
#include "tests/lookups/lookup_fixture.h"

namespace dz {
namespace {

// The sellers in name order, as rows 1 to 4 of the list.
constexpr int kAna = 1, kBeatriz = 2, kCarlos = 3, kJuan = 4;

class CodeLookupTest : public LookupTest {
 protected:
  // The records go in neither by name nor by code, so a sorted list in a test cannot come from the
  // storage order. Code 3 exists in both groups, as BEATRIZ in 0 and MRW in 7, which shows up a
  // search that ignores the group.
  CodeLookupTest() {
    fill(data::codigos_table(), {
                                    code(0, 5, "JUAN", "600 111"),
                                    code(0, 2, "CARLOS", "600 222"),
                                    code(7, 3, "MRW", "902 300"),
                                    code(0, 1, "ANA", ""),
                                    code(0, 3, "BEATRIZ", ""),
                                    code(7, 1, "SEUR", "902 101"),
                                });
  }

  static Fields code(int group, int number, const char* name, const char* phone) {
    return {{"GRUPO", group}, {"COD", number}, {"NOMCOD", name}, {"TEL1", phone}};
  }

  // Opens the look-up for the caller's two boxes; `user` acts in the window,
  // which is closed by its close box afterwards unless the user picked.
  void run(const char* keyword, double current_code, const std::function<void(window::Form&)>& user,
           const char* text_control = "T_Name") {
    // The handler has to be in place before BR_COD1 is called, because the window runs modally
    // inside that call. The released() check keeps the close box from being used on a window that
    // a pick has already closed.
    script.on_modal("WinBRcod1", [&](window::Form& f) {
      user(f);
      if (!f.released()) script.close_box(f);
    });
    BR_COD1(p, keyword, current_code, "WinCaller", "T_Key", text_control);
  }

  static window::Grid& list(window::Form& f) { return f.grid("GR_Codigos"); }
  static std::vector<std::string> names(window::Form& f) {
    std::vector<std::string> shown;
    // Grid rows count from 1, and column 2 holds the name padded to its field width, hence the
    // trimming.
    for (int row = 1; row <= list(f).row_count(); ++row)
      shown.push_back(rtrim(list(f).cell(row, 2).text()));
    return shown;
  }
  void select(window::Form& f, int row) { p.kit.input().select_row(list(f), row); }
  void search(window::Form& f, const char* text) { script.type_text(f, "T_BuscarNom", text); }
};

// Four letters in either case are enough to name a group. A keyword that is unknown or too short,
// such as "XYZ" or "Ven", falls back to group 0 and becomes the title itself. Group 1 is known but
// has no records here, so its list is empty.
TEST_F(CodeLookupTest, TheKeywordChoosesTheGroupAndTheTitle) {
  const std::vector<std::string> sellers = {"ANA", "BEATRIZ", "CARLOS", "JUAN"};
  struct Case {
    const char* keyword;
    const char* title;
    long group;
    std::vector<std::string> names;
  } cases[] = {
      {"Vend", "Vendedores", 0, sellers},
      {"vendedores", "Vendedores", 0, sellers},
      {"TRAN", "Transportistas", 7, {"MRW", "SEUR"}},
      {"XYZ", "XYZ", 0, sellers},
      {"Ven", "Ven", 0, sellers},
      {"Zonas", "Zonas", 1, {}},
  };
  for (const Case& c : cases) {
    run(c.keyword, 0, [&](window::Form& f) {
      EXPECT_EQ(f.title(), c.title);
      EXPECT_EQ(f.numeric("T_Grupo").value(), c.group);
      EXPECT_FALSE(f.numeric("T_Grupo").visible());
      EXPECT_EQ(list(f).column(2).header, c.title);
      EXPECT_EQ(names(f), c.names) << c.keyword;
    });
  }
}

TEST_F(CodeLookupTest, OpensCentredWithTheSearchBoxFocusedAndTheCopyMenu) {
  run("Vend", 0, [&](window::Form& f) {
    EXPECT_EQ(f.width(), 420);
    EXPECT_EQ(f.col(), (p.kit.desktop_size().width - 420) / 2);
    EXPECT_EQ(f.focused(), &f.control("T_BuscarNom"));
    const auto& menu = list(f).context_menu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].caption, "Copiar registro");
    EXPECT_EQ(menu[1].caption, "Copiar tabla");
    EXPECT_EQ(list(f).cell(kJuan, 1), Value(5));
    EXPECT_EQ(list(f).cell(kJuan, 2).text(), pad_right("JUAN", 30));
    EXPECT_EQ(list(f).cell(kJuan, 3).text(), pad_right("600 111", 15));
  });
  // The list leaves the table in order 2, by name, unlike CODIGOS_MOSTRAR, which leaves it in
  // order 1.
  EXPECT_EQ(p.tables.area("CODIGOS")->order(), 2);
}

// The current value is a code, not a row: seller 2 is CARLOS on row 3. Codes 0 and 9 match no
// seller, so row 4 is taken. For TRAN, code 3 is MRW on row 1 of its own group. With no rows at
// all the last row is 0.
TEST_F(CodeLookupTest, TheCurrentCodeIsSelectedOrElseTheLastRow) {
  struct Case {
    const char* keyword;
    double current;
    int selected;
  } cases[] = {
      {"Vend", 5, kJuan}, {"Vend", 2, kCarlos}, {"Vend", 0, kJuan}, {"Vend", 9, kJuan},
      {"TRAN", 3, 1},     {"ZONA", 1, 0},
  };
  for (const Case& c : cases)
    run(c.keyword, c.current,
        [&](window::Form& f) { EXPECT_EQ(list(f).value(), c.selected) << c.keyword << c.current; });
}

// The search takes the first row whose name is not less than the text, ignoring case. "CAX" passes
// CARLOS, since R sorts before X, and stops at JUAN.
TEST_F(CodeLookupTest, SearchMovesToTheFirstNameFromTheText) {
  struct Case {
    int from;
    const char* text;
    int selected;
  } cases[] = {
      {kAna, "B", kBeatriz},
      {kAna, "Z", kAna},          // nothing sorts after Z: no new selection
      {kCarlos, "b", kBeatriz},   // one letter starts again at row 1
      {kAna, "CAX", kJuan},
      {kJuan, "BE", kJuan},       // more letters go on from the row reached
      {kBeatriz, "   ", kBeatriz},
  };
  run("Vend", 0, [&](window::Form& f) {
    for (const Case& c : cases) {
      // The start row is set before typing, because a text of several letters is compared from the
      // selected row onwards.
      select(f, c.from);
      search(f, c.text);
      EXPECT_EQ(list(f).value(), c.selected) << c.text;
    }
  });
  EXPECT_TRUE(boxes().empty());
}

// Localizar looks for the text anywhere in the name, starting at the row after the selected one
// and trying the selected row last. From JUAN on row 4, "ana" wraps round to row 1. When a whole
// pass finds nothing the selection stays put and a box says so; a blank text gives no box.
TEST_F(CodeLookupTest, LocalizarFindsTheNextNameHoldingTheText) {
  struct Case {
    int from;
    const char* text;
    int selected;
    bool stop_box;
  } cases[] = {
      {kAna, "RLO", kCarlos, false},
      {kCarlos, "RLO", kCarlos, false},  // round the list back to itself
      {kJuan, "ana", kAna, false},
      {0, "juan", kJuan, false},
      {kBeatriz, "xyz", kBeatriz, true},
      {kBeatriz, "   ", kBeatriz, false},
  };
  run("Vend", 0, [&](window::Form& f) {
    for (const Case& c : cases) {
      // Typing moves the selection too, so here the text goes in first and the start row is set
      // afterwards.
      search(f, c.text);
      select(f, c.from);
      script.clear_boxes();
      script.click(f, "Bt_Localizar");
      EXPECT_EQ(list(f).value(), c.selected) << c.text;
      ASSERT_EQ(boxes().size(), c.stop_box ? 1u : 0u) << c.text;
      if (c.stop_box) {
        EXPECT_EQ(boxes().back().text, "No se ha localizado ningun registro");
      }
    }
  });
}

// With no rows the selection stays 0 and Localizar reports that nothing was found. A double click
// must cope with having no selected row and leave the caller with code 0 and no name.
TEST_F(CodeLookupTest, AnEmptyGroupFindsNothingAndPicksCodeZero) {
  run("ZONA", 0, [&](window::Form& f) {
    search(f, "A");
    EXPECT_EQ(list(f).value(), 0);
    script.click(f, "Bt_Localizar");
    EXPECT_EQ(boxes().size(), 1u);
    script.double_click(f, "GR_Codigos");
  });
  EXPECT_EQ(caller.numeric("T_Key").value(), 0);
  EXPECT_EQ(caller.text("T_Name").value(), "");
}

TEST_F(CodeLookupTest, AHeaderClickSortsAndTheSearchFollowsTheNewOrder) {
  run("Vend", 0, [&](window::Form& f) {
    select(f, kBeatriz);
    // Column 1 is the code, so the rows become codes 1, 2, 3 and 5. The selection stays with its
    // record, not with its row number.
    script.header_click(f, "GR_Codigos", 1);
    EXPECT_EQ(names(f), (std::vector<std::string>{"ANA", "CARLOS", "BEATRIZ", "JUAN"}));
    EXPECT_EQ(list(f).value(), 3);  // BEATRIZ, where it moved
    search(f, "B");
    EXPECT_EQ(list(f).value(), 2);  // CARLOS is the first row from B on
  });
}

TEST_F(CodeLookupTest, ThePickWritesCodeAndNameAndClosesTheWindow) {
  run("Vend", 0, [&](window::Form& f) {
    select(f, kJuan);
    script.double_click(f, "GR_Codigos");
    EXPECT_TRUE(f.released());
  });
  EXPECT_EQ(caller.numeric("T_Key").value(), 5);
  EXPECT_EQ(caller.text("T_Name").value(), "JUAN");

  run("Vend", 0, [&](window::Form& f) {
    select(f, kCarlos);
    script.double_click(f, "GR_Codigos");
  }, "T_Missing");
  // A text control that the caller's window lacks is passed over: the code is still written, and
  // the name stays from the first pick.
  EXPECT_EQ(caller.numeric("T_Key").value(), 2);
  EXPECT_EQ(caller.text("T_Name").value(), "JUAN");

  run("Vend", 0, [&](window::Form& f) { select(f, kAna); });  // closed: nothing
  EXPECT_EQ(caller.numeric("T_Key").value(), 2);
}

// The pending callback runs while the list is being filled. CODIGOS_MOSTRAR then moves the same
// table to another group and order, so the filling has to find its own place again or rows would
// be lost or mixed.
TEST_F(CodeLookupTest, WhatOtherWindowsDoWhileTheListIsFilledLeavesItWhole) {
  script.on_pending([&] {
    BR_COD1(p, "Vend", 0, "WinCaller", "T_Key", "T_Name");  // not opened twice
    EXPECT_EQ(rtrim(CODIGOS_MOSTRAR(p, "TRAN", 3)), "MRW");  // the table moved elsewhere
  });
  run("Vend", 1, [&](window::Form& f) {
    EXPECT_EQ(names(f), (std::vector<std::string>{"ANA", "BEATRIZ", "CARLOS", "JUAN"}));
    EXPECT_EQ(list(f).value(), kAna);
  });
  EXPECT_EQ(script.modal_log().size(), 1u);
}

TEST_F(CodeLookupTest, TheTableClosedByAnotherWindowWhileTheListIsFilledIsOpenedAgain) {
  // The first pending turn merely registers the second callback, so the tables are closed one turn
  // later.
  script.on_pending([&] {
    script.on_pending([&] { p.tables.close_all(); });
  });
  run("Vend", 2, [&](window::Form& f) {
    EXPECT_EQ(names(f), (std::vector<std::string>{"ANA", "BEATRIZ", "CARLOS", "JUAN"}));
    EXPECT_EQ(list(f).value(), kCarlos);
  });
  ASSERT_NE(p.tables.area("CODIGOS"), nullptr);
  EXPECT_EQ(p.tables.area("CODIGOS")->order(), 2);
}

TEST_F(CodeLookupTest, ClosingTheWindowDuringLocalizarEndsThePass) {
  run("Vend", 0, [&](window::Form& f) {
    search(f, "nobody");
    // Registered after the typing, so that it fires during the Localizar pass. No name holds
    // "nobody", so a pass that ran on to its end would show the stop box; the empty box list
    // proves it ended early.
    script.on_pending([&] { script.close_box(f); });
    script.click(f, "Bt_Localizar");
    EXPECT_TRUE(f.released());
  });
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace dz

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/number_format.h"
#include "common/table_opening.h"
#include "lookups/article_lookup.h"
#include "platform/base/text.h"
#include "tests/common/program_fixture.h"

namespace dz {
namespace {

using window::Form;

// A caller with two boxes for the pick, and the article table read apart
// from the look-up to know what it should show.
class ArticleLookupTest : public ProgramTest {
 protected:
  ArticleLookupTest() {
    caller.add_text("T_Code", {0, 0, 100, 24}).set_value("antes");
    caller.add_text("T_Name", {0, 30, 100, 24}).set_value("antes");
    caller.end_definition();
  }

  // Runs the look-up; `act` is what the user does in its window, and must
  // close it.
  std::string look_up(std::string_view code, std::function<void(Form&)> act,
                      std::string_view key = "T_Code", std::string_view text = "T_Name") {
    test.script.on_modal("WinBRcue1", std::move(act));
    return BR_ART1(p, code, "WinCaller", key, text);
  }

  // The articles as another reader sees them, apart from the look-up's area.
  tables::Area& articles(int order) {
    if (!reference_area) {
      reference_area = reference.open_table(test.file("ARTICULO.DBF"), "", true);
      reference_area->add_index_file(test.file("ARTICULO.CDX"));
    }
    reference_area->set_order(order);
    return *reference_area;
  }
  uint32_t record_of(std::string_view code) {
    tables::Area& a = articles(1);
    EXPECT_TRUE(a.seek(Value(code)));
    return a.recno();
  }
  uint32_t first_at_or_after(int order, std::string_view key) {
    tables::Area& a = articles(order);
    a.seek(Value(key), true);
    return a.eof() ? 0 : a.recno();
  }
  std::string description_of(uint32_t record) {
    tables::Area& a = articles(1);
    a.go_to(record);
    return a.text("ARTICULO");
  }
  // The order of the look-up's own area.
  int order_shown() { return p.tables.area("ARTICULO")->order(); }

  static window::Browse& list(Form& f) { return f.browse("br_art1"); }
  void search(Form& f, std::string_view text) { test.script.type_text(f, "T_BuscarNom", text); }
  void locate(Form& f) { test.script.click(f, "Bt_Localizar"); }
  void pick(Form& f) { test.script.double_click(f, "br_art1"); }
  void close(Form& f) { test.script.close_box(f); }

  Form& caller = p.kit.define_window("WinCaller", window::WindowKind::Main);
  tables::Session reference;
  tables::Area* reference_area = nullptr;
};

TEST_F(ArticleLookupTest, OpensCentredOnTheCodeFoundOrOnTheRecordStoredFirst) {
  struct Case {
    std::string code;
    uint32_t selected;
  };
  const Case cases[] = {
      {"MART-02", record_of("MART-02")},
      {"MART", record_of("MART-01")},       // a prefix finds the first code it begins
      {"NO-EXISTE", 1},                     // the record stored first, wherever it sorts
      {"", first_at_or_after(1, "")},       // the first in code order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    look_up(c.code, [&](Form& f) {
      EXPECT_EQ(f.title(), "Articulos");
      EXPECT_EQ(f.col(), (1024 - 575) / 2);
      EXPECT_EQ(f.row(), (768 - 470) / 2);
      EXPECT_TRUE(f.text("T_BuscarNom").has_focus());
      EXPECT_EQ(list(f).value(), long(c.selected));
      close(f);
    });
  }
  // A code well inside the table stands mid-page, its columns as shown.
  look_up("MART-02", [&](Form& f) {
    const window::Browse& browse = list(f);
    const window::BrowseRow& row = browse.page()[size_t(browse.page_size() - 1) / 2];
    EXPECT_EQ(row.record, long(record_of("MART-02")));
    tables::Area& a = articles(1);
    a.go_to(uint32_t(row.record));
    EXPECT_EQ(row.texts, (std::vector<std::string>{"MART-02", rtrim(a.text("ARTICULO")),
                                                   ltrim(MIL(a.number("PRECIO"), 15, 2)),
                                                   ltrim(MIL(a.number("UNIDADES"), 15, 2))}));
    close(f);
  });
}

TEST_F(ArticleLookupTest, APickWritesTheCallersControlsThatExistAndACloseWritesNothing) {
  const uint32_t record = record_of("REFERENCIA");
  const std::string description = rtrim(description_of(record));
  struct Case {
    const char* what;
    std::string key, text;
    bool by_enter, closed;
    std::string code_box, name_box, result;
  };
  const std::string full_code = "REFERENCIA-PROVEEDOR-000012345";
  const Case cases[] = {
      {"both controls", "T_Code", "T_Name", false, false, full_code, description, full_code},
      {"by Enter", "T_Code", "T_Name", true, false, full_code, description, full_code},
      {"no controls", "", "", false, false, "antes", "antes", full_code},
      {"a text control that does not exist", "T_Code", "T_Nada", false, false, full_code, "antes",
       full_code},
      {"closed", "T_Code", "T_Name", false, true, "antes", "antes", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    caller.text("T_Code").set_value("antes");
    caller.text("T_Name").set_value("antes");
    const std::string result = look_up("MART", [&](Form& f) {
      test.script.focus(f, "br_art1");
      EXPECT_TRUE(p.kit.input().select_record(list(f), record));
      if (c.closed) return close(f);
      if (c.by_enter) test.script.press_enter(f);
      else pick(f);
    }, c.key, c.text);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(caller.text("T_Code").value(), c.code_box);
    EXPECT_EQ(caller.text("T_Name").value(), c.name_box);
  }
}

TEST_F(ArticleLookupTest, TheSearchBoxSeeksInTheOrderShownAndHeadersSwitchIt) {
  look_up("", [&](Form& f) {
    search(f, "TA");  // code order: the first code at or after the text
    EXPECT_EQ(list(f).value(), long(first_at_or_after(1, "TA")));
    test.script.header_click(f, "br_art1", 2);
    EXPECT_EQ(list(f).value(), long(first_at_or_after(1, "TA")));  // the selection stays
    search(f, "SIERRA");  // description order now
    EXPECT_EQ(list(f).value(), long(first_at_or_after(2, "SIERRA")));
    EXPECT_TRUE(starts_with(description_of(uint32_t(list(f).value())), "SIERRA"));
    search(f, "sierra");  // as typed, not upper-cased
    EXPECT_EQ(list(f).value(), long(first_at_or_after(2, "sierra")));
    search(f, "");  // the first record of the order shown
    EXPECT_EQ(list(f).value(), long(first_at_or_after(2, "")));
    test.script.header_click(f, "br_art1", 3);  // "Precio" and "Existencias" sort nothing
    test.script.header_click(f, "br_art1", 4);
    EXPECT_EQ(order_shown(), 2);
    search(f, "\xFF\xFF");  // past every key: the first page, nothing selected
    EXPECT_EQ(list(f).value(), 0);
    EXPECT_EQ(list(f).page().front().record, long(first_at_or_after(2, "")));
    test.script.header_click(f, "br_art1", 1);
    search(f, "ZZ");
    EXPECT_EQ(list(f).value(), 0);
    search(f, "MART-03");
    EXPECT_EQ(list(f).value(), long(record_of("MART-03")));
    test.script.header_click(f, "br_art1", 2);
    close(f);
  });
  EXPECT_EQ(order_shown(), 2);  // the order last chosen stays on the table
  look_up("MART-01", [&](Form& f) {
    EXPECT_EQ(order_shown(), 1);  // and the next look-up opens in code order
    EXPECT_EQ(list(f).value(), long(record_of("MART-01")));
    close(f);
  });
}

// The records in code order whose description holds the text.
std::vector<long> holding(tables::Area& a, const std::string& text) {
  std::vector<long> records;
  for (a.go_top(); !a.eof(); a.skip())
    if (upper(a.text("ARTICULO")).find(upper(text)) != std::string::npos) records.push_back(long(a.recno()));
  return records;
}

TEST_F(ArticleLookupTest, LocalizarFindsTheNextDescriptionHoldingTheTextAndWraps) {
  const std::vector<long> hexagonal = holding(articles(1), "hexagonal");
  ASSERT_GE(hexagonal.size(), 3u);
  look_up("", [&](Form& f) {
    search(f, "hExAgOnAl  ");  // trailing blanks dropped, case ignored
    list(f).set_value(0);
    locate(f);  // no selection: from the first record
    EXPECT_EQ(list(f).value(), hexagonal[0]);
    locate(f);
    EXPECT_EQ(list(f).value(), hexagonal[1]);
    p.kit.input().select_record(list(f), hexagonal.back());
    locate(f);  // after the last match, round to the first
    EXPECT_EQ(list(f).value(), hexagonal[0]);
    EXPECT_TRUE(test.script.boxes().empty());
    close(f);
  });
}

TEST_F(ArticleLookupTest, LocalizarOnTheOnlyMatchNoMatchAndBlanks) {
  const uint32_t ladder = record_of("REFERENCIA");
  tables::Area& a = articles(1);  // a description in mixed case
  ASSERT_TRUE(a.lock_record());
  a.replace("ARTICULO", Value("Escalera de aluminio"));
  a.unlock();
  look_up("REFERENCIA", [&](Form& f) {
    search(f, "DE ALUM");
    p.kit.input().select_record(list(f), ladder);
    locate(f);  // the selected record is the only match: selected again, no box
    EXPECT_EQ(list(f).value(), long(ladder));
    EXPECT_TRUE(test.script.boxes().empty());
    search(f, "   ");
    locate(f);  // blanks only: nothing at all
    EXPECT_TRUE(test.script.boxes().empty());
    search(f, "QWERTY");
    p.kit.input().select_record(list(f), ladder);
    locate(f);
    EXPECT_EQ(list(f).value(), long(ladder));
    ASSERT_EQ(test.script.boxes().size(), 1u);
    EXPECT_EQ(test.script.boxes()[0], (window::MessageBox{window::BoxIcon::Stop, window::BoxButtons::Ok,
                                                          "Stop", "No se ha localizado ningun registro"}));
    close(f);
  });
}

TEST_F(ArticleLookupTest, ClosingTheWindowDuringLocalizarEndsThePass) {
  std::string result = look_up("", [&](Form& f) {
    search(f, "QWERTY");
    test.script.on_pending([&] { close(f); });
    locate(f);
    EXPECT_TRUE(f.released());
  });
  EXPECT_EQ(result, "");
  EXPECT_TRUE(test.script.boxes().empty());
}

TEST_F(ArticleLookupTest, AnEmptyTableGivesAnEmptyListAndABlankPick) {
  tables::Area& a = articles(0);
  for (uint32_t r = 1; r <= a.record_count(); ++r) {
    a.go_to(r);
    ASSERT_TRUE(a.lock_record());
    a.mark_deleted();
    a.unlock();
  }
  const std::string result = look_up("MART", [&](Form& f) {
    EXPECT_TRUE(list(f).page().empty());
    search(f, "MART");
    EXPECT_TRUE(list(f).page().empty());
    locate(f);
    EXPECT_EQ(test.script.boxes().size(), 1u);
    pick(f);
  });
  EXPECT_EQ(result, std::string(30, ' '));
  EXPECT_EQ(caller.text("T_Code").value(), "");
  EXPECT_EQ(caller.text("T_Name").value(), "");
}

TEST_F(ArticleLookupTest, MostrarNomartGivesTheStoredDescriptionAndKeepsTheCurrentArea) {
  const std::string first = description_of(first_at_or_after(1, ""));
  struct Case {
    std::string code, description;
  };
  const Case cases[] = {
      {"MART-02", description_of(record_of("MART-02"))},
      {"", first},
      {"NO-EXISTE", "Codigo no dado de alta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ABRIRDBF(p, "CLIENTES", 1);
    EXPECT_EQ(MOSTRAR_NOMART(p, c.code), c.description);
    ASSERT_NE(p.tables.current(), nullptr);
    EXPECT_EQ(p.tables.current()->alias(), "CLIENTES");
  }
  EXPECT_EQ(first.size(), 40u);  // as stored, trailing blanks kept
}

}  // namespace
}  // namespace dz

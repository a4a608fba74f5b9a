#include <gtest/gtest.h>

#include "orders/footer_totals.h"
#include "orders/order_grid.h"
#include "tests/orders/order_form_fixture.h"

namespace dz {
namespace {

constexpr window::Color kBlue = window::rgb(0, 0, 255);
constexpr window::Color kRed = window::rgb(255, 0, 0);

struct Line {
  double units, price, cost;
};

struct FooterCase {
  const char* name;
  std::vector<Line> lines;
  double discount, vat, surcharge;
  // expected
  double sum, cost, discount_amount, base, vat_amount, surcharge_amount, total;
  const char* margin;
  const char* percent;
  window::Color colour;
};

// In the worked example the lines give 60 + 40 = 100 and the costs 36 + 24 = 60. The discount of
// 10 leaves a base of 90, and 18.90 and 4.68 on it make 113.58. The margin is base less cost, 30,
// but the percentage takes the sum before discount: (100 - 60) / 60 is 67 %. Without cost it shows
// 0 %, and 12345 % is shortened to 12M%. In the last case 1 % of 0.5 is 0.005, which rounds to
// 0.01, while 0.0049 of VAT rounds to 0.
const FooterCase kCases[] = {
    {"worked example", {{10, 6, 3.6}, {4, 10, 6}}, 10, 21, 5.2,
     100, 60, 10, 90, 18.9, 4.68, 113.58, "      30,00", "  67%", kBlue},
    {"empty grid", {}, 10, 21, 5.2, 0, 0, 0, 0, 0, 0, 0, "       0,00", "   0%", kBlue},
    {"no cost", {{25, 10, 0}}, 0, 21, 0, 250, 0, 0, 250, 52.5, 0, 302.5,
     "     250,00", "   0%", kBlue},
    {"negative margin", {{1, 10, 10.5}}, 0, 0, 0, 10, 10.5, 0, 10, 0, 0, 10,
     "      -0,50", "  -5%", kRed},
    {"percent above 9999", {{1, 124.45, 1}}, 0, 0, 0, 124.45, 1, 0, 124.45, 0, 0, 124.45,
     "     123,45", " 12M%", kBlue},
    {"halves away from zero", {{1, 0.5, 0}}, 1, 1, 1, 0.5, 0, 0.01, 0.49, 0, 0, 0.49,
     "       0,49", "   0%", kBlue},
};

// Serves the TEST_P cases and, through the alias FooterModes, the TEST_F tests, which have no
// parameter and so must not call GetParam.
class FooterTotals : public OrderFormTest, public ::testing::WithParamInterface<FooterCase> {
 protected:
  void SetUp() override { start(); }
  // Column numbers count from 1 and row cells from 0, hence the - 1. The total is not set here.
  void add(const Line& line) {
    window::Row row = new_line_row();
    row[line_column::kUnits - 1] = line.units;
    row[line_column::kPending - 1] = line.units;
    row[line_column::kPrice - 1] = line.price;
    row[line_column::kCost - 1] = line.cost;
    grid().add_row(row);
  }
  void percentages(double discount, double vat, double surcharge) {
    form().masked("T_TantoDesc").set_value(discount);
    form().masked("T_TantoIva").set_value(vat);
    form().masked("T_TantoReq").set_value(surcharge);
  }
  window::Label& margin() const { return form().label("L_MargVsl1"); }
  window::Label& percent() const { return form().label("L_MargVsl2"); }
};

TEST_P(FooterTotals, TheWholeFooterFromTheLines) {
  const FooterCase& c = GetParam();
  for (const Line& line : c.lines) add(line);
  percentages(c.discount, c.vat, c.surcharge);
  VSLDAT_SUMAS(p, "TODO");
  EXPECT_EQ(amount("T_Suma"), c.sum);
  EXPECT_EQ(amount("T_SumCoste"), c.cost);
  EXPECT_EQ(amount("T_ImpDesc"), c.discount_amount);
  EXPECT_EQ(amount("T_BaseImp"), c.base);
  EXPECT_EQ(amount("T_ImpIva"), c.vat_amount);
  EXPECT_EQ(amount("T_ImpReq"), c.surcharge_amount);
  EXPECT_EQ(amount("T_TotalVsl"), c.total);
  EXPECT_EQ(margin().value(), c.margin);
  EXPECT_EQ(percent().value(), c.percent);
  EXPECT_EQ(margin().font_color(), c.colour);
  EXPECT_EQ(percent().font_color(), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, FooterTotals, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // GoogleTest takes no blanks in a case name, so "no cost" becomes
                           // no_cost; names must still differ after this.
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

using FooterModes = FooterTotals;

// Row 1 goes from 99 back to 2 x 3 = 6, and row 2 adds its 4 although it is marked for dropping.
TEST_F(FooterModes, TheFullModeRecomputesEveryRowsTotalAndCountsMarkedRows) {
  add({2, 3, 1});
  add({1, 4, 0});
  grid().set_cell(1, line_column::kTotal, 99);
  grid().set_cell(2, line_column::kDrop, kDropLine);
  VSLDAT_SUMAS(p, "TODO");
  EXPECT_EQ(grid().cell(1, line_column::kTotal).number(), 6);
  EXPECT_EQ(amount("T_Suma"), 10);
  EXPECT_EQ(amount("T_SumCoste"), 2);
}

// The row's 99 is neither corrected nor summed: 50 plus 10 % is 55, and the margin of 30 on a cost
// of 20 is 150 %.
TEST_F(FooterModes, TheFooterModeTakesTheRunningSumsAsTheyStand) {
  add({2, 3, 1});
  grid().set_cell(1, line_column::kTotal, 99);
  form().masked("T_Suma").set_value(50);
  form().masked("T_SumCoste").set_value(20);
  percentages(0, 10, 0);
  VSLDAT_SUMAS(p, "PIE");
  EXPECT_EQ(grid().cell(1, line_column::kTotal).number(), 99);
  EXPECT_EQ(amount("T_Suma"), 50);
  EXPECT_EQ(amount("T_ImpIva"), 5);
  EXPECT_EQ(amount("T_TotalVsl"), 55);
  EXPECT_EQ(margin().value(), "      30,00");
  EXPECT_EQ(percent().value(), " 150%");
}

TEST_F(FooterModes, AMarginThatIsZeroButForItsSignShowsZeroInBlue) {
  form().masked("T_Suma").set_value(-1e-12);  // held as -0
  VSLDAT_SUMAS(p, "PIE");
  EXPECT_EQ(margin().value(), "       0,00");
  EXPECT_EQ(percent().value(), "   0%");
  EXPECT_EQ(margin().font_color(), kBlue);
}

// Counted as a difference, since starting the form and adding rows may process messages too.
TEST_F(FooterModes, TheFullModeLetsTheWindowProcessItsMessagesOnEveryRow) {
  for (int i = 0; i < 5; ++i) add({1, 1, 1});
  const int before = test.script.pending_processed();
  VSLDAT_SUMAS(p, "TODO");
  EXPECT_EQ(test.script.pending_processed() - before, 5);
}

}  // namespace
}  // namespace dz

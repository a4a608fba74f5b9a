/*
 * Checks how a delivery state builds up over an order's lines and which text then shows it.
 * `VSL_SERVI2` takes the state so far and one line's units and returns the next state, so a whole
 * order is a fold that begins at 0. `VSL_SERVI` turns a finished state into a text or, in mode 2,
 * gives the list of choices.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/served_state.h"

namespace dz {
namespace {

// Line classes: units ordered and delivered.
constexpr std::pair<double, double> kNothing{10, 0}, kPart{10, 4}, kFull{5, 5}, kEmpty{0, 0};

TEST(VslServi2, AccumulationStep) {
  const std::pair<double, double> lines[] = {kNothing, kPart, kFull, kEmpty};
  // Rows are the state so far, columns the line classes in the order of `lines`. State 2 absorbs
  // every class; a full line after state 1, or an undelivered one after state 3, also leads to 2.
  const int expected[4][4] = {{1, 2, 3, 0}, {1, 2, 2, 1}, {2, 2, 2, 2}, {2, 2, 3, 3}};
  for (int state = 0; state < 4; ++state)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(VSL_SERVI2(state, lines[c].first, lines[c].second), expected[state][c])
          << "state " << state << " class " << c;
}

int state_of(const std::vector<std::pair<double, double>>& lines) {
  int state = 0;
  for (const auto& [ordered, delivered] : lines) state = VSL_SERVI2(state, ordered, delivered);
  return state;
}

TEST(VslServi2, OrdersOfLines) {
  EXPECT_EQ(state_of({{10, 0}, {5, 5}}), 2);
  EXPECT_EQ(state_of({{5, 5}, {10, 0}}), 2);
  // More delivered than ordered, 12 of 10, gives 2 and not 3.
  EXPECT_EQ(state_of({{10, 12}}), 2);
  EXPECT_EQ(state_of({{0, 3}}), 2);
  EXPECT_EQ(state_of({{0, 0}, {0, 0}}), 0);
  EXPECT_EQ(state_of({{5, 5}, {0, 0}, {7, 7}}), 3);
  EXPECT_EQ(state_of({{0, 0}, {10, 0}, {0, 0}, {3, 0}}), 1);
  EXPECT_EQ(state_of({{-5, -5}}), 3);
}

TEST(VslServi, Texts) {
  EXPECT_EQ(VSL_SERVI(1).text(), "NO   ");
  EXPECT_EQ(VSL_SERVI(2, 0).text(), "PARTE");
  EXPECT_EQ(VSL_SERVI(3, 0).text(), "   SI");
  EXPECT_EQ(VSL_SERVI(0, 0).text(), "     ");
  EXPECT_EQ(VSL_SERVI(1, 1).text(), "Pend.");
  EXPECT_EQ(VSL_SERVI(2, 1).text(), "Parte");
  EXPECT_EQ(VSL_SERVI(3, 1).text(), "Serv.");
  EXPECT_EQ(VSL_SERVI(3, -1).text(), "Serv.");
  // A state outside the table, here 7, gives five blanks.
  EXPECT_EQ(VSL_SERVI(7, 1).text(), "     ");
  EXPECT_EQ(VSL_SERVI(3, 1, true).text(), "Recib.");
  EXPECT_EQ(VSL_SERVI(3, 0, true).text(), "   SI");
  EXPECT_EQ(VSL_SERVI(0, 2).list(), (std::vector<std::string>{"Pendiente", "Parte", "Servido"}));
  EXPECT_EQ(VSL_SERVI(0, 2, true).list(),
            (std::vector<std::string>{"Pendiente", "Parte", "Recibido"}));
  EXPECT_TRUE(VSL_SERVI(1, 3).is_none());
}

}  // namespace
}  // namespace dz

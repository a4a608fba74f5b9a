/*
 * Checks how a browse fills its page from a source that it can only move through by steps, by
 * record number or to the top. The source is a plain list of record numbers that counts the texts
 * read from it, which shows that a page costs only its own rows. The fixture lists 1000 records in
 * descending order, five to a page, and the tests then move the selection by value, click, keys
 * and a change of order, and compare the records on the page.
 */
#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace dz::window {
namespace {

// Records 1..n in a given order; counts the records read.
class ListSource : public BrowseSource {
 public:
  explicit ListSource(std::vector<long> order) : order_(std::move(order)) {}
  void set_order(std::vector<long> order) { order_ = std::move(order); }
  // Position -1 means no current record: the list is empty or go_to found nothing. at_end is then
  // true, record_number gives 0 and skip does not move.
  void go_top() override { at_ = order_.empty() ? -1 : 0; }
  long skip(long n) override {
    if (at_ < 0) return 0;
    // The step is cut at both ends and the distance really moved is returned, which tells the
    // caller where the list stops. From the last but one of 1000 records, skip(5) returns 1.
    const long target = std::clamp<long>(at_ + n, 0, static_cast<long>(order_.size()) - 1);
    const long moved = target - at_;
    at_ = target;
    return moved;
  }
  void go_to(long record) override {
    at_ = -1;
    for (size_t i = 0; i < order_.size(); ++i)
      if (order_[i] == record) at_ = static_cast<long>(i);
  }
  long record_number() override { return at_ < 0 ? 0 : order_[at_]; }
  bool at_end() override { return at_ < 0; }
  std::string text() {
    ++reads;
    return "R" + std::to_string(record_number());
  }
  int reads = 0;

 private:
  std::vector<long> order_;
  long at_ = -1;
};

std::vector<long> records_of(const Browse& browse) {
  std::vector<long> records;
  for (const BrowseRow& row : browse.page()) records.push_back(row.record);
  return records;
}

class BrowseTest : public KitTest {
 protected:
  // The browse calls back into source for its texts, so the source exists before set_source is
  // called.
  BrowseTest() {
    std::vector<long> order;
    for (long r = 1000; r >= 1; --r) order.push_back(r);  // an index order
    source = std::make_unique<ListSource>(order);
    browse.set_page_size(5);
    BrowseColumn code{.header = "Codigo", .text = [this] { return source->text(); }};
    code.on_header_click = [this] { ++header_clicks; };
    browse.add_column(code);
    browse.on_double_click([this] { picked = browse.value(); });
    browse.set_source(source.get());
    form.activate();
  }

  // The browse is made from the form, so the form has to be declared first.
  Form& form = kit.define_window("WinBRcue1", WindowKind::Main);
  Browse& browse = form.add_browse("br_art1", {10, 10, 550, 380});
  std::unique_ptr<ListSource> source;
  int header_clicks = 0;
  long picked = 0;
};

TEST_F(BrowseTest, ReadsOnlyThePageAndShowsTheSelectionMidPage) {
  EXPECT_EQ(records_of(browse), (std::vector<long>{1000, 999, 998, 997, 996}));
  // Cleared so that the count below covers this page alone: five rows with one column make five
  // reads.
  source->reads = 0;
  browse.set_value(500);
  EXPECT_EQ(records_of(browse), (std::vector<long>{502, 501, 500, 499, 498}));
  EXPECT_EQ(browse.page()[2].texts[0], "R500");
  EXPECT_EQ(source->reads, 5);
  // Record 2 is the last but one, so centring it would leave the page a row short; the page is
  // moved up to end at record 1.
  browse.set_value(2);  // near the end the page is filled from the end
  EXPECT_EQ(records_of(browse), (std::vector<long>{5, 4, 3, 2, 1}));
  browse.set_value(5000);  // not a record: the list from the top
  EXPECT_EQ(browse.value(), 0);
  EXPECT_EQ(records_of(browse).front(), 1000);
}

TEST_F(BrowseTest, RefreshKeepsTheSelectionAndDoubleClickAndEnterPick) {
  browse.set_value(500);
  EXPECT_TRUE(kit.input().select_record(browse, 501));  // a click on the page
  EXPECT_EQ(records_of(browse).front(), 502);           // the page stays
  browse.refresh();
  EXPECT_EQ(browse.value(), 501);
  EXPECT_EQ(records_of(browse), (std::vector<long>{502, 501, 500, 499, 498}));
  EXPECT_TRUE(script.double_click(form, "br_art1"));
  EXPECT_EQ(picked, 501);
  // From 501 three rows down is 498, the last row of the page, so nothing scrolls. The next three
  // reach 495, and the page moves just far enough to show it as the last row.
  EXPECT_TRUE(kit.input().move_selection(browse, 3));  // still on the page
  EXPECT_EQ(records_of(browse).front(), 502);
  EXPECT_TRUE(kit.input().move_selection(browse, 3));  // scrolls: last row
  EXPECT_EQ(records_of(browse), (std::vector<long>{499, 498, 497, 496, 495}));
  EXPECT_TRUE(kit.input().move_selection(browse, 4));
  EXPECT_EQ(browse.value(), 491);
  // Enter goes to the control with the focus and picks the selected record as a double click does.
  EXPECT_TRUE(script.focus(form, "br_art1"));
  EXPECT_TRUE(script.press_enter(form));
  EXPECT_EQ(picked, 491);
  EXPECT_TRUE(script.header_click(form, "br_art1", 1));
  EXPECT_EQ(header_clicks, 1);
}

TEST_F(BrowseTest, AnotherOrderKeepsTheSelectedRowInItsPlace) {
  browse.set_value(500);
  EXPECT_TRUE(kit.input().select_record(browse, 499));  // row 4 of the page
  std::vector<long> ascending;
  for (long r = 1; r <= 1000; ++r) ascending.push_back(r);
  // Only the list changes here; the browse learns of it at the refresh. Record 499 was in the
  // fourth row and stays there, so the page starts three records before it, at 496.
  source->set_order(ascending);
  browse.refresh();
  EXPECT_EQ(records_of(browse), (std::vector<long>{496, 497, 498, 499, 500}));
}

TEST_F(BrowseTest, AnEmptyTableGivesAnEmptyList) {
  ListSource empty({});
  browse.set_source(&empty);
  EXPECT_TRUE(browse.page().empty());
  // Record 3 cannot be found, so the selection falls back to 0, meaning none.
  browse.set_value(3);
  EXPECT_EQ(browse.value(), 0);
  EXPECT_TRUE(browse.page().empty());
}

}  // namespace
}  // namespace dz::window

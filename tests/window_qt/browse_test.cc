// The browse on the Qt backend: a page of records as many as fit, read
// through the source; keys and clicks move the kit's selection.
#include <QHeaderView>
#include <QTableView>

#include "qt_fixture.h"

namespace dz::window {
namespace {

// Records 1 to count in order; counts the records whose texts were read.
class CountingSource : public BrowseSource {
 public:
  explicit CountingSource(long count) : count_(count) {}
  void go_top() override { at_ = count_ > 0 ? 1 : 0; }
  // Returns the distance really moved, which tells the caller where the records end: from 995,
  // skip(10) stops at 1000 and returns 5. The count must be at least 1, since clamp needs its
  // lower bound not above its upper.
  long skip(long n) override {
    const long to = std::clamp(at_ + n, 1L, count_);
    const long moved = to - at_;
    at_ = to;
    return moved;
  }
  // A number outside the records leaves position 0, which at_end reports as the end.
  void go_to(long record) override { at_ = record >= 1 && record <= count_ ? record : 0; }
  long record_number() override { return at_; }
  bool at_end() override { return at_ == 0; }
  // The counter rises with every text read, so a test can bound how much of the source a page
  // touches.
  std::string code() {
    ++reads;
    return "ART-" + std::to_string(at_);
  }

  int reads = 0;

 private:
  long count_;
  long at_ = 0;
};

class BrowseTest : public QtKitTest {
 protected:
  // The source and the starting record are set before the form is shown, and the table widget is
  // looked up after that.
  BrowseTest() {
    browse.add_column({.header = "Codigo", .width = 100, .text = [this] { return source.code(); }});
    browse.add_column({.header = "Precio", .width = 100, .alignment = Align::Right,
                       .text = [] { return std::string("12,50"); },
                       .on_header_click = [this] { log.push_back("header 2"); }});
    browse.on_double_click([this] { log.push_back("pick " + std::to_string(browse.value())); });
    browse.set_source(&source);
    browse.set_value(500);
    show(form);
    table = widget<QTableView>(browse);
  }

  // Needs a selected row, because front() on an empty list is not allowed.
  int shown_row_of_selection() const {
    return table->selectionModel()->selectedRows().front().row();
  }

  CountingSource source{1000};
  Form& form = kit.define_window("WinBRcue1", WindowKind::Child);
  Browse& browse = form.add_browse("br_art1", {10, 10, 550, 380});
  QTableView* table = nullptr;
};

TEST_F(BrowseTest, ThePageHoldsTheRowsThatFitAndNoMore) {
  // Whole division leaves out a row that would be cut off at the bottom.
  const int fitting = table->viewport()->height() / table->verticalHeader()->defaultSectionSize();
  EXPECT_EQ(browse.page_size(), fitting);
  EXPECT_EQ(table->model()->rowCount(), fitting);
  EXPECT_LT(source.reads, 5 * fitting);  // pages read, never the table
  EXPECT_EQ(browse.value(), 500);
  EXPECT_EQ(table->model()->data(table->model()->index(shown_row_of_selection(), 0)).toString(),
            "ART-500");
  EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Precio");
}

TEST_F(BrowseTest, KeysClicksAndEnterReachTheKit) {
  browse.set_focus();
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(browse.value(), 501);
  QTest::keyClick(table, Qt::Key_PageDown);
  EXPECT_EQ(browse.value(), 501 + browse.page_size());
  EXPECT_EQ(shown_row_of_selection(), browse.page_size() - 1);  // the page scrolled just enough
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                    table->visualRect(table->model()->index(0, 0)).center());
  // Page Down left the selection on the last shown row. With a page of p rows that row is 501 + p,
  // so the first row is 501 + p - (p - 1) = 502.
  EXPECT_EQ(browse.value(), 502);
  QTest::keyClick(table, Qt::Key_Return);
  double_click(table->viewport(), table->visualRect(table->model()->index(1, 0)).center());
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
  EXPECT_EQ(log, (std::vector<std::string>{"pick 502", "pick 503", "header 2"}));

  // Anywhere on the list, right of the columns too, a double-click picks.
  log.clear();
  // The point lies beyond the two columns, so the record picked is 503, the selection left by the
  // previous double-click.
  double_click(table->viewport(), QPoint(table->viewport()->width() - 5, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"pick 503"}));
}

}  // namespace
}  // namespace dz::window

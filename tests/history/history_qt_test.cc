// The order browser and the listing dialog on the Qt backend (offscreen),
// opened from the real order form on a sample folder: an order picked and
// loaded, then a listing sent to the preview.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <string>

#include "orders/order_form.h"
#include "tests/common/qt_program_fixture.h"

namespace dz {
namespace {

using HistoryOnQt = QtProgramTest;

TEST_F(HistoryOnQt, AnOrderPickedInTheBrowserThenAListingPreviewed) {
  printers.printers = {"PDF"};
  printers.default_name = "PDF";

  int rows = 0, rows_shown = -1;
  std::string picked, loaded;
  bool listing_closed = false;
  run([&] {
    window::Form& form = order_form(p);
    when_shown(kit, "WinBRvsl1", [&](window::Form& browser) {
      window::Grid& list = browser.grid("GR_Dazazud");
      rows = list.row_count();
      rows_shown = qobject_cast<QTableView*>(qt.widget(list))->model()->rowCount();
      kit.input().select_row(list, 1);
      picked = list.cell(1, 1).text();
      kit.input().double_click(list);
    });
    kit.input().click(form.control("Bt_ConsulVsl"));
    loaded = std::to_string(form.numeric("T_NVsl").value()) + "-" + form.text("T_SVsl").value();

    when_shown(kit, "W_Imp1", [&](window::Form& dialog) {
      kit.input().click(dialog.control("B_Imp"));
      listing_closed = dialog.released();
      if (!listing_closed) dialog.release();
    });
    kit.input().click(form.control("Bt_LisVorsal"));
    kit.input().click(form.control("Bt_Salir"));
  });

  EXPECT_EQ(exit_codes, std::vector<int>{0});
  EXPECT_GT(rows, 0);
  EXPECT_EQ(rows_shown, rows);
  EXPECT_FALSE(picked.empty());
  EXPECT_EQ(loaded, picked);
  EXPECT_TRUE(listing_closed);
  ASSERT_EQ(printers.previews.size(), 1u);
  EXPECT_EQ(printers.previews[0].printer, "PDF");
  EXPECT_FALSE(printers.previews[0].document.pages.empty());
}

}  // namespace
}  // namespace dz

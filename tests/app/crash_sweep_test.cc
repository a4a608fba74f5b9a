// A workstation killed before each of its writes in turn, while it saves new
// orders, saves a stored order again and saves a new customer on a folder
// whose index trees are full enough to split; after each kill another
// workstation opens the folder and does the same saves. Whatever write the
// first one died before, the folder must then check sound, every order
// stored before the kill must have all its lines, the order saved again must
// have its old lines or its new ones, and no order number or customer code
// may be held by two saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tables/dbf_table.h"
#include "platform/tables/os_file.h"
#include "tests/tables/peer_process.h"
#include "tests/tools/temp_folder.h"
#include "tools/mkdata/make_data_folder.h"
#include "tools/stored_records.h"
#include "tools/tablecheck/index_check.h"

namespace dz {
namespace {

namespace fs = std::filesystem;
using tables::PeerProcess;

constexpr const char* kSeries = "A";
constexpr long kResaved = 3;
constexpr int kNewOrders = 2;
constexpr int kLinesPerOrder = 3;  // as the peer saves them
constexpr long kMostWrites = 5000;

using OrderKey = std::pair<std::string, long>;

// Live (not deleted) lines of every order, by series and number.
std::map<OrderKey, int> live_lines(const std::string& folder) {
  const auto table = tables::DbfTable::open(tables::OsFile::open(folder + "/DAZAZUD.DBF"));
  const size_t series = *table->field_index("SERVSL"), number = *table->field_index("NVSL");
  std::map<OrderKey, int> lines;
  tools::for_each_stored_record(*table, [&](uint32_t, const tools::StoredRecord& r) {
    if (!r.deleted()) ++lines[{r.field_value(series).text(), long(r.field_value(number).number())}];
  });
  return lines;
}

// Live customers by code.
std::map<long, int> live_customers(const std::string& folder) {
  const auto table = tables::DbfTable::open(tables::OsFile::open(folder + "/CLIENTES.DBF"));
  const size_t code = *table->field_index("COD");
  std::map<long, int> customers;
  tools::for_each_stored_record(*table, [&](uint32_t, const tools::StoredRecord& r) {
    if (!r.deleted()) ++customers[long(r.field_value(code).number())];
  });
  return customers;
}

// What a peer run said, and how it ended (-1: killed).
struct PeerRun {
  std::vector<long> new_orders;
  long customer = 0;
  int exit = 0;
};

PeerRun run_peer(const std::string& folder, long deadly_write) {
  PeerProcess peer(CRASH_PEER, {"save", folder, kSeries, std::to_string(kResaved), std::to_string(kNewOrders),
                                std::to_string(deadly_write)});
  PeerRun run;
  for (std::string line = peer.read_line(); !line.empty(); line = peer.read_line()) {
    if (line.rfind("order ", 0) == 0) run.new_orders.push_back(std::stol(line.substr(6)));
    if (line.rfind("customer ", 0) == 0) run.customer = std::stol(line.substr(9));
  }
  run.exit = peer.finish();
  return run;
}

class CrashSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::make_data_folder(stored_.path("data"), {.orders = 150});
    before_ = live_lines(stored_.path("data"));
    ASSERT_GT(before_[OrderKey(kSeries, kResaved)], 0);
  }
  std::string fresh_copy(long run) {
    const std::string copy = stored_.path("run" + std::to_string(run));
    fs::copy(stored_.path("data"), copy);
    return copy;
  }

  tools::TempFolder stored_;
  std::map<OrderKey, int> before_;
};

TEST_F(CrashSweep, AWorkstationKilledBeforeAnyOfItsWritesLeavesTheFolderWholeForTheNext) {
  long write = 1;
  for (;; ++write) {
    ASSERT_LT(write, kMostWrites);
    const std::string folder = fresh_copy(write);
    const PeerRun dying = run_peer(folder, write);
    if (dying.exit == 0) {  // every write done: each one was a kill point
      EXPECT_GT(fs::file_size(folder + "/DAZAZUD.CDX"), fs::file_size(stored_.path("data/DAZAZUD.CDX")))
          << "the saves split no node";
      break;
    }
    ASSERT_EQ(dying.exit, -1) << "the workstation failed before write " << write << " instead of dying";
    SCOPED_TRACE("killed before write " + std::to_string(write));

    const PeerRun next = run_peer(folder, 0);
    ASSERT_EQ(next.exit, 0) << "the next workstation could not save";

    std::ostringstream report;
    EXPECT_TRUE(tools::check_folder(folder, report)) << report.str();
    const std::map<OrderKey, int> after = live_lines(folder);
    for (const auto& [order, count] : before_) {
      if (order == OrderKey{kSeries, kResaved}) continue;
      EXPECT_EQ(after.count(order) ? after.at(order) : 0, count)
          << "order " << order.first << " " << order.second << " lost lines";
    }
    // Each save of the order again adds one line: the dead one's is there whole or not at all.
    const int resaved = after.at({kSeries, kResaved}) - before_.at({kSeries, kResaved});
    EXPECT_TRUE(resaved == 1 || resaved == 2) << "the order saved again has " << resaved << " lines more";
    for (long number : dying.new_orders)
      EXPECT_EQ(after.at({kSeries, number}), kLinesPerOrder) << "a saved new order lost lines";
    ASSERT_EQ(next.new_orders.size(), size_t(kNewOrders));
    for (long number : next.new_orders)
      EXPECT_EQ(after.at({kSeries, number}), kLinesPerOrder) << "order " << number << " holds another save's lines";
    for (const auto& [code, count] : live_customers(folder))
      EXPECT_EQ(count, 1) << "customer code " << code << " given twice";
    if (HasFailure()) return;
    fs::remove_all(folder);
  }
  EXPECT_GT(write, 20) << "fewer writes than the saves take";
}

}  // namespace
}  // namespace dz

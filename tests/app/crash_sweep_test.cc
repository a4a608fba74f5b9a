// A workstation killed before each of its writes in turn, while it saves new
// orders, saves a stored order again and saves a new customer on a folder
// whose index trees are full enough to split; after each kill another
// workstation opens the folder and does the same saves. Whatever write the
// first one died before, the folder must then check sound, every order
// stored before the kill must have all its lines, the order saved again must
// have its old lines or its new ones, and no order number or customer code
// may be held by two saves. So also when it dies among three others saving
// beside it, whose saves must all be there, and the next one after them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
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

// A workstation that saves again the stored order of that number (and
// dies before that write, unless 0).
std::unique_ptr<PeerProcess> start_peer(const std::string& folder, long resaved, long deadly_write) {
  return std::make_unique<PeerProcess>(
      CRASH_PEER, std::vector<std::string>{"save", folder, kSeries, std::to_string(resaved),
                                           std::to_string(kNewOrders), std::to_string(deadly_write)});
}

PeerRun outcome_of(PeerProcess& peer) {
  PeerRun run;
  for (std::string line = peer.read_line(); !line.empty(); line = peer.read_line()) {
    if (line.rfind("order ", 0) == 0) run.new_orders.push_back(std::stol(line.substr(6)));
    if (line.rfind("customer ", 0) == 0) run.customer = std::stol(line.substr(9));
  }
  run.exit = peer.finish();
  return run;
}

PeerRun run_peer(const std::string& folder, long deadly_write) {
  return outcome_of(*start_peer(folder, kResaved, deadly_write));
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

  // The folder is sound; every stored order keeps its lines but those
  // saved again (by one line more each save); every live customer code is
  // held once.
  void check_whole(const std::string& folder, const std::map<long, std::pair<int, int>>& resaved_by) {
    std::ostringstream report;
    EXPECT_TRUE(tools::check_folder(folder, report)) << report.str();
    const std::map<OrderKey, int> after = live_lines(folder);
    for (const auto& [order, count] : before_) {
      const auto resaved = order.first == kSeries ? resaved_by.find(order.second) : resaved_by.end();
      const int lines = after.count(order) ? after.at(order) : 0;
      if (resaved == resaved_by.end()) {
        EXPECT_EQ(lines, count) << "order " << order.first << " " << order.second << " lost lines";
      } else {
        EXPECT_GE(lines - count, resaved->second.first) << "order " << order.second << " saved again";
        EXPECT_LE(lines - count, resaved->second.second) << "order " << order.second << " saved again";
      }
    }
    for (const auto& [code, count] : live_customers(folder))
      EXPECT_EQ(count, 1) << "customer code " << code << " given twice";
  }
  void expect_whole_new_orders(const std::string& folder, const PeerRun& run) {
    const std::map<OrderKey, int> after = live_lines(folder);
    for (long number : run.new_orders)
      EXPECT_EQ(after.at({kSeries, number}), kLinesPerOrder) << "order " << number << " is not its save's alone";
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

    // The dead workstation's save of the order again is there whole or not at all.
    check_whole(folder, {{kResaved, {1, 2}}});
    expect_whole_new_orders(folder, dying);
    ASSERT_EQ(next.new_orders.size(), size_t(kNewOrders));
    expect_whole_new_orders(folder, next);
    if (HasFailure()) return;
    fs::remove_all(folder);
  }
  EXPECT_GT(write, 20) << "fewer writes than the saves take";
}

TEST_F(CrashSweep, AWorkstationKilledAmongOthersSavingLeavesTheirSavesAndTheFolderWhole) {
  constexpr long kOthers = 3;
  for (long deadly : {4, 21, 38, 55}) {
    SCOPED_TRACE("killed before write " + std::to_string(deadly));
    const std::string folder = fresh_copy(1000 + deadly);
    std::vector<std::unique_ptr<PeerProcess>> others;
    std::map<long, std::pair<int, int>> resaved_by;
    for (long i = 1; i <= kOthers; ++i) {
      ASSERT_GT(before_[OrderKey(kSeries, kResaved + i)], 0);
      others.push_back(start_peer(folder, kResaved + i, 0));
      resaved_by[kResaved + i] = {1, 1};
    }
    const std::unique_ptr<PeerProcess> dying = start_peer(folder, kResaved, deadly);
    const PeerRun dead = outcome_of(*dying);
    EXPECT_EQ(dead.exit, -1);
    for (auto& other : others) {
      const PeerRun run = outcome_of(*other);
      ASSERT_EQ(run.exit, 0) << "a workstation beside the dead one could not save";
      ASSERT_EQ(run.new_orders.size(), size_t(kNewOrders));
      expect_whole_new_orders(folder, run);
    }
    const PeerRun next = run_peer(folder, 0);  // the next save heals what the dead one left
    ASSERT_EQ(next.exit, 0);
    resaved_by[kResaved] = {1, 2};
    expect_whole_new_orders(folder, dead);
    expect_whole_new_orders(folder, next);
    check_whole(folder, resaved_by);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace dz

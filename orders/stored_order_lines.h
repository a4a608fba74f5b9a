// The stored lines of one order, locked for this workstation before the
// order is changed, so that a save replaces either all of them or none.
//
// A work area holds one record lock of its own at a time. These locks are
// held in the work area's name beside it: the area's own lock_record on one
// of these lines is granted at once, and its unlock gives that line up.
// Whatever is still held is given up when the object goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orders/order_id.h"
#include "platform/tables/area.h"
#include "platform/tables/file_locks.h"
#include "platform/window/kit.h"

namespace dz {

struct StoredLine {
  uint32_t record = 0;
  std::string code;   // CODART as stored
  double units = 0;   // UNIDAD
  std::string flags;  // CODIGOS as stored
};

class StoredOrderLines {
 public:
  explicit StoredOrderLines(tables::Area& orders);
  ~StoredOrderLines();
  StoredOrderLines(const StoredOrderLines&) = delete;
  StoredOrderLines& operator=(const StoredOrderLines&) = delete;

  // Finds every line of the order in the order table and locks them one by
  // one, letting the window kit process pending messages before each lock,
  // then reads the order again under the locks. False, with none of them
  // locked, when another workstation holds one of the lines, or when the
  // order read again is not the lines locked: another workstation saved it
  // (or added to it) between the finding and the locking.
  bool lock(const OrderId& order, window::Kit& kit);

  // The lines in key order, as read under their locks.
  const std::vector<StoredLine>& lines() const { return lines_; }

  // Marks one of the lines deleted, giving up its lock.
  void remove(const StoredLine& line);

 private:
  std::vector<StoredLine> read(const OrderId& order);
  void release();

  tables::Area& orders_;
  std::shared_ptr<tables::FileLocks> locks_;
  std::vector<StoredLine> lines_;
};

}  // namespace dz

#include "orders/stored_order_lines.h"

#include <algorithm>

#include "platform/tables/table_error.h"

namespace dz {

namespace {

bool same_records(const std::vector<StoredLine>& a, const std::vector<StoredLine>& b) {
  return std::ranges::equal(a, b, {}, &StoredLine::record, &StoredLine::record);
}

}  // namespace

StoredOrderLines::StoredOrderLines(tables::Area& orders)
    : orders_(orders), locks_(tables::FileLocks::of(orders.table().file())) {}

StoredOrderLines::~StoredOrderLines() { release(); }

std::vector<StoredLine> StoredOrderLines::read(const OrderId& order) {
  std::vector<StoredLine> lines;
  seek_order(orders_, order);
  for (; is_line_of(orders_, order); orders_.skip())
    lines.push_back({.record = orders_.recno(),
                     .code = orders_.text("CODART"),
                     .units = orders_.number("UNIDAD"),
                     .flags = orders_.text("CODIGOS")});
  return lines;
}

bool StoredOrderLines::lock(const OrderId& order, window::Kit& kit) {
  release();
  const std::vector<StoredLine> found = read(order);
  for (const StoredLine& line : found) {
    kit.process_pending();
    if (!locks_->try_lock(tables::record_lock_offset(line.record), &orders_)) {
      release();
      return false;
    }
    lines_.push_back(line);
  }
  // Read again under the locks: another workstation may have saved the order
  // (or added to it) between the finding and the locking, and the lines held
  // are then not the order's lines any more. Once held, they stay as read.
  std::vector<StoredLine> now = read(order);
  if (!same_records(now, lines_)) {
    release();
    return false;
  }
  lines_ = std::move(now);
  return true;
}

void StoredOrderLines::remove(const StoredLine& line) {
  orders_.go_to(line.record);
  if (!orders_.lock_record())  // held since lock(): granted at once
    throw tables::TableError(orders_.full_file_name(),
                             "el registro " + std::to_string(line.record) + " ya no esta bloqueado");
  // The entry stays in lines_: the save is looping over it and later reads its units to give the
  // reservation back.
  orders_.mark_deleted();
  orders_.unlock();
}

void StoredOrderLines::release() {
  for (const StoredLine& line : lines_) locks_->unlock(tables::record_lock_offset(line.record), &orders_);
  lines_.clear();
}

}  // namespace dz

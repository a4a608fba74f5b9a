/*
 * Holds an order's stored lines under record locks while a save replaces them. lock() collects the
 * record numbers along the key, locks them one by one and only then reads their contents; remove()
 * is for the entries it leaves in lines(). Destruction, or another lock(), gives up what is still
 * held.
 */
#include "orders/stored_order_lines.h"

#include "common/order_key.h"
#include "platform/base/text.h"
#include "platform/tables/table_error.h"

namespace dz {

namespace {

bool is_line_of(const tables::Area& orders, std::string_view series, long number) {
  return !orders.eof() && !orders.deleted() && starts_with(orders.text_view("SERVSL"), series) &&
         orders.number("NVSL") == number;
}

}  // namespace

StoredOrderLines::StoredOrderLines(tables::Area& orders)
    : orders_(orders), locks_(tables::FileLocks::of(orders.table().file())) {}

StoredOrderLines::~StoredOrderLines() { release(); }

bool StoredOrderLines::lock(std::string_view series, long number) {
  release();
  std::vector<uint32_t> records;
  orders_.seek(LETSER(series, static_cast<double>(number)));
  for (; is_line_of(orders_, series, number); orders_.skip()) records.push_back(orders_.recno());

  for (uint32_t record : records) {
    if (!locks_->try_lock(tables::record_lock_offset(record), &orders_)) {
      release();
      return false;
    }
    StoredLine line;
    line.record = record;
    // Listed as soon as it is locked, so that a refusal on a later record releases this one too.
    lines_.push_back(line);
  }
  // Read again under the locks: a line another workstation changed or
  // removed meanwhile is no longer one of the order's.
  std::erase_if(lines_, [&](StoredLine& line) {
    orders_.go_to(line.record);
    if (!is_line_of(orders_, series, number)) {
      // The entry is about to leave lines_, where release() looks for locks to give up, so its
      // lock goes here.
      locks_->unlock(tables::record_lock_offset(line.record), &orders_);
      return true;
    }
    line.code = orders_.text("CODART");
    line.units = orders_.number("UNIDAD");
    line.flags = orders_.text("CODIGOS");
    return false;
  });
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

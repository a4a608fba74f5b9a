// A program whose order lines and customers are only those a test gives,
// for the order browser and the order-line listing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/clientes.h"
#include "data/dazazud.h"
#include "platform/base/date.h"
#include "platform/tables/session.h"
#include "tests/lookups/lookup_fixture.h"

namespace dz {

class HistoryTest : public LookupTest {
 protected:
  struct Customer {
    long code;
    const char* name;
  };

  // One order line: its order, date and customer, then any other fields.
  static Fields line(const char* series, long number, Date date, long customer, Fields more = {}) {
    Fields all = {{"SERVSL", series}, {"NVSL", number}, {"FVSL", date}, {"CODCLI", customer}};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }
  // The order lines, in this record order; their key order is the index's.
  void lines(const std::vector<Fields>& records) { fill(data::dazazud_table(), records); }
  void customers(const std::vector<Customer>& list) {
    std::vector<Fields> records;
    for (const Customer& c : list) records.push_back({{"COD", c.code}, {"CLIENTE", c.name}});
    fill(data::clientes_table(), records);
  }
  // Marks order lines deleted, by record number.
  void delete_lines(const std::vector<uint32_t>& records) {
    tables::Session session;
    tables::Area* area = session.open_table(test.file("DAZAZUD.DBF"), "", false);
    ASSERT_NE(area, nullptr);
    for (uint32_t record : records) {
      area->go_to(record);
      area->mark_deleted();
      area->commit();
    }
  }
};

}  // namespace dz

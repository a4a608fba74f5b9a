// The use of an index order every index harness makes: walks both ways
// (entry by entry and stepping in place), seeks, and an entry inserted and
// removed again, each bounded so that a damaged file that loops shows as an
// error of the engine or not at all.
#pragma once

#include "fuzz/fuzz_input.h"
#include "platform/tables/index_order.h"

namespace dz::fuzz {

inline void use_order(tables::IndexOrder& order) {
  constexpr int kMostSteps = 5000;
  int steps = 0;
  for (auto e = order.first(); e && steps < kMostSteps; e = order.next(*e)) ++steps;
  steps = 0;
  for (auto e = order.last(); e && steps < kMostSteps; e = order.previous(*e)) ++steps;
  for (bool forward : {true, false}) {  // and stepping one entry in place, as the table's walks do
    steps = 0;
    std::optional<tables::IndexEntry> e = forward ? order.first() : order.last();
    while (e && steps < kMostSteps && order.step(*e, forward)) ++steps;
  }
  const SampleRecord record;
  const Value value = order.expression().evaluate(record);
  order.seek(order.encode_search(value), true);
  order.seek(order.encode_search(value), false);
  const tables::IndexEntry entry{order.encode_key(value), 4000000000u};
  order.insert(entry);
  order.remove(entry);
}

}  // namespace dz::fuzz

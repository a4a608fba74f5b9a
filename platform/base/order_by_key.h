// A stable order of many items by a key of bytes each: the positions
// 0 .. n-1 sorted by their keys, items of equal keys in the order of their
// positions.
//
// Many items often share a few keys (a year of dates over a million order
// lines, a customer and a date over the browser's rows): then each distinct
// key is compared once and the positions are dealt out by their key's rank.
// Items of mostly distinct keys (the first 4,096 items tell: more distinct
// keys than half their count) are sorted one by one. Both ways give
// the same order. `compare(a, b)` gives <0, 0 or >0 and may find keys of
// different bytes equal.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dz {

template <typename KeyAt, typename Compare>
std::vector<uint32_t> order_by_key(size_t n, KeyAt key_at, Compare compare) {
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  const auto sort_one_by_one = [&] {
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const int c = compare(key_at(a), key_at(b));
      return c != 0 ? c < 0 : a < b;
    });
    return order;
  };
  const size_t sample = std::min<size_t>(n, 4096);
  std::unordered_set<std::string_view> sampled;
  for (uint32_t i = 0; i < sample; ++i) sampled.insert(key_at(i));
  if (sampled.size() * 2 > sample) return sort_one_by_one();

  std::unordered_map<std::string_view, uint32_t> numbers;  // a distinct key's number
  std::vector<uint32_t> first_items;                       // by number
  std::vector<uint32_t> key_numbers(n);
  for (uint32_t i = 0; i < n; ++i) {
    auto [it, added] = numbers.try_emplace(key_at(i), uint32_t(first_items.size()));
    if (added) first_items.push_back(i);
    key_numbers[i] = it->second;
  }
  std::vector<uint32_t> sorted(first_items.size());
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
    return compare(key_at(first_items[a]), key_at(first_items[b])) < 0;
  });
  // Keys the comparison finds equal share a rank; a rank's places start
  // after the items of the ranks before it.
  std::vector<uint32_t> ranks(sorted.size());
  uint32_t rank = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0 && compare(key_at(first_items[sorted[i - 1]]), key_at(first_items[sorted[i]])) != 0) ++rank;
    ranks[sorted[i]] = rank;
  }
  std::vector<uint32_t> places(sorted.size() + 1, 0);
  for (uint32_t number : key_numbers) ++places[ranks[number] + 1];
  std::partial_sum(places.begin(), places.end(), places.begin());
  for (uint32_t i = 0; i < n; ++i) order[places[ranks[key_numbers[i]]]++] = i;
  return order;
}

}  // namespace dz

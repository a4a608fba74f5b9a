// One index order of a work area: a tag of a CDX compound index file, or a
// single-key NTX index file.
//
// Keys are the byte strings the file stores (character keys blank-padded to
// the key width, numeric and date keys in the file's own encoding). Entries
// are ordered by key in the order's comparator (the Spanish collation for
// character keys), then by record number. Navigation is by entry, so a
// caller can resume after another process changed the index: every call
// first notices such a change and drops stale cached pages. Updates take
// the index file's lock for their duration.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tables/key_expression.h"

namespace dz::tables {

struct IndexEntry {
  std::string key;
  uint32_t recno = 0;
  bool operator==(const IndexEntry&) const = default;
};

class IndexOrder {
 public:
  virtual ~IndexOrder() = default;

  virtual const std::string& tag_name() const = 0;
  virtual const std::string& file_path() const = 0;  // full path of the index file
  virtual const KeyExpression& expression() const = 0;
  virtual int key_width() const = 0;

  // The stored key for a value of the expression's type (text padded or cut
  // to the key width, numbers and dates encoded).
  virtual std::string encode_key(const Value& value) const = 0;
  // The bytes a seek compares: a character value unpadded (a prefix), other
  // values fully encoded.
  virtual std::string encode_search(const Value& value) const = 0;

  // First entry whose key is >= key; with prefix, comparing only the first
  // key.size() bytes (so an empty key finds the first entry).
  virtual std::optional<IndexEntry> seek(std::string_view key, bool prefix) = 0;
  virtual std::optional<IndexEntry> first() = 0;
  virtual std::optional<IndexEntry> last() = 0;
  virtual std::optional<IndexEntry> next(const IndexEntry& from) = 0;
  virtual std::optional<IndexEntry> previous(const IndexEntry& from) = 0;
  // Moves entry to the entry right after (forward) or before it, in place,
  // as next/previous would give it; false, with entry as it was, when there
  // is none. A walk entry by entry costs no new entry per step this way.
  virtual bool step(IndexEntry& entry, bool forward) {
    std::optional<IndexEntry> moved = forward ? next(entry) : previous(entry);
    if (!moved) return false;
    entry = std::move(*moved);
    return true;
  }
  // step, when the order can make it from what it holds in memory, reading
  // nothing of its file; false, with entry as it was, when it cannot (step
  // may still find the entry).
  virtual bool step_in_hand(IndexEntry& /*entry*/, bool /*forward*/) { return false; }
  // The record number of the entry `ahead` entries on from the one the
  // latest step gave, in that step's direction, when the order can tell
  // without reading anything (0 otherwise): a walk reads that record's
  // bytes into the processor's cache ahead of need.
  virtual uint32_t recno_ahead(size_t /*ahead*/, bool /*forward*/) const { return 0; }
  // <0, 0, >0 comparing the first bytes of a stored key with a search key
  // in this order's comparator (only search.size() bytes when prefix).
  virtual int compare(std::string_view stored, std::string_view search, bool prefix) const = 0;

  virtual void insert(const IndexEntry& entry) = 0;
  virtual void remove(const IndexEntry& entry) = 0;
};

// How a new index file is filled: the builder calls for_each_record with a
// visitor, and the caller hands the visitor every record (number and values)
// in record-number order.
using RecordVisitor = std::function<void(uint32_t recno, const RecordSource& record)>;
using ForEachRecord = std::function<void(const RecordVisitor& visit)>;

}  // namespace dz::tables

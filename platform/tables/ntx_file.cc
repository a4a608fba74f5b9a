// Single-key index files: the index order over the tree, the key forms
// (blank-padded text, zero-padded numbers, YYYYMMDD dates), and the building
// of a new file.
#include "platform/tables/ntx_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/base/text.h"
#include "platform/tables/field_codec.h"
#include "platform/tables/index_key.h"
#include "platform/tables/ntx_tree.h"
#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

constexpr size_t kMaxKeyLength = 250;
constexpr int kComputedNumberWidth = 15;

// Numbers as text of the key length, zeros on the left; the digits of a
// negative number turned around (c -> 92 - c) so that it sorts first, and
// the larger its size the earlier.
std::string number_key(double x, size_t length, int decimals) {
  // Formats the size without its sign; the sign is expressed only by the digits used. With length
  // 3 and no decimals, 5 becomes "005", while -5 becomes ",,'" and -12 becomes ",+*". Turned
  // digits have codes 35 to 44, all below '0', and -12 sorts before -5 because '+' is less than
  // ','.
  std::string text = format_number(std::fabs(x), static_cast<int>(length), decimals);
  std::replace(text.begin(), text.end(), ' ', '0');
  // A negative number that rounds to zero keeps its plain zeros, so it gets the same key as zero.
  if (x < 0 && text.find_first_not_of("0.") != std::string::npos) {
    for (char& c : text)
      if (c >= '0' && c <= '9') c = static_cast<char>(92 - c);
  }
  return text;
}

// Shared by encode_key and create_ntx_file, so keys inserted later have the same bytes as those of
// the initial build.
std::string stored_key(const KeyExpression& e, const NtxHeader& h, const Value& v) {
  switch (e.type()) {
    case KeyExpression::Type::Numeric: return number_key(v.number(), h.key_length, h.decimals);
    case KeyExpression::Type::Date: return v.date().dtos();
    case KeyExpression::Type::Logical: return pad_right(v.logical() ? "T" : "F", h.key_length);
    case KeyExpression::Type::Character: break;
  }
  return pad_right(v.text(), h.key_length);
}

std::string full_key(std::string_view key, size_t length) {
  std::string k(key.substr(0, length));
  k.resize(length, ' ');
  return k;
}

// Presents a tree of fixed-length keys as an index order. Values become keys through stored_key,
// and keys from callers are brought to the header's key length before they reach the tree, except
// prefix searches, which stay short on purpose.
class NtxOrder : public IndexOrder {
 public:
  NtxOrder(std::shared_ptr<OsFile> file, std::string path, const NtxHeader& header, KeyExpression expression)
      : path_(std::move(path)),
        name_(tag_from_path(path_)),
        expression_(std::move(expression)),
        tree_(std::move(file), header, KeyCompare(expression_.type() == KeyExpression::Type::Character)) {}

  const std::string& tag_name() const override { return name_; }
  const std::string& file_path() const override { return path_; }
  const KeyExpression& expression() const override { return expression_; }
  int key_width() const override { return static_cast<int>(length()); }

  std::string encode_key(const Value& value) const override { return stored_key(expression_, tree_.header(), value); }
  // Text is cut but not padded, so a search for "SMI" stays three bytes long and can still serve
  // as a prefix; seek and compare add the blanks when an exact match is wanted.
  std::string encode_search(const Value& value) const override {
    if (expression_.type() != KeyExpression::Type::Character) return encode_key(value);
    return value.text().substr(0, length());
  }

  // Record number 0 is the lowest possible tie-breaker, so among equal keys the search aims at the
  // first one. Nothing here tests for equality; compare serves that purpose.
  std::optional<IndexEntry> seek(std::string_view key, bool prefix) override {
    if (prefix) return tree_.lower_bound(key.substr(0, length()), 0);
    return tree_.lower_bound(full_key(key, length()), 0);
  }
  std::optional<IndexEntry> first() override { return tree_.first(); }
  std::optional<IndexEntry> last() override { return tree_.last(); }
  // The position is the entry itself, key plus record number, so stepping works among duplicate
  // keys without a cursor in this class.
  std::optional<IndexEntry> next(const IndexEntry& from) override { return tree_.after(normalized(from)); }
  std::optional<IndexEntry> previous(const IndexEntry& from) override { return tree_.before(normalized(from)); }

  // With prefix set, only the bytes of the search text count: stored "SMITH" matches "SMI".
  // Without it both sides are padded to the key length and the two differ.
  int compare(std::string_view stored, std::string_view search, bool prefix) const override {
    std::string a = full_key(stored, length());
    if (prefix) return tree_.compare()(a.data(), search.data(), std::min(search.size(), length()));
    return tree_.compare()(a.data(), full_key(search, length()).data(), length());
  }

  void insert(const IndexEntry& entry) override { tree_.insert(normalized(entry)); }
  void remove(const IndexEntry& entry) override { tree_.remove(normalized(entry)); }

 private:
  size_t length() const { return tree_.header().key_length; }
  IndexEntry normalized(const IndexEntry& e) const {
    if (e.key.size() == length()) return e;
    return IndexEntry{full_key(e.key, length()), e.recno};
  }
  // "/data/names.ntx" gives "NAMES"; a name without a dot is kept whole.
  static std::string tag_from_path(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return upper(name.substr(0, name.rfind('.')));
  }

  // The declaration order matters: name_ is computed from path_, and the comparison given to tree_
  // asks expression_ for its type, so each must be initialised after the member it reads.
  std::string path_;
  std::string name_;
  KeyExpression expression_;
  mutable NtxTree tree_;
};

// The width and decimals of a numeric key: those of the field when the
// expression is one field, else a wide number with the most decimals used.
void number_format(const KeyExpression& e, const Schema& schema, NtxHeader& h) {
  // For an expression such as PRICE * QTY with 2 and 0 decimals, the key is 15 wide with 2
  // decimals; one using no field gets 0 decimals.
  int decimals = 0;
  for (size_t i = 0; i < schema.size(); ++i) {
    if (!e.uses_field(i)) continue;
    if (upper(alltrim(e.text())) == upper(schema[i].name)) {
      h.key_length = static_cast<size_t>(schema[i].width);
      h.decimals = schema[i].decimals;
      return;
    }
    decimals = std::max(decimals, schema[i].decimals);
  }
  h.key_length = kComputedNumberWidth;
  h.decimals = decimals;
}

// Pages over sorted items, bottom up: each level spreads its items evenly
// over the fewest pages that hold them, one item between two pages going up.
std::vector<unsigned char> build_pages(NtxHeader& h, const std::string& keys, const std::vector<uint32_t>& recnos) {
  const size_t len = h.key_length, max = h.max_items;
  // The first page is left blank for the header, which the caller encodes once the root is known.
  std::vector<unsigned char> file(kNtxPageSize);
  std::vector<size_t> items(recnos.size());
  // Items are positions in the sorted keys, so higher levels pass on indexes instead of copying
  // key text.
  std::iota(items.begin(), items.end(), size_t{0});
  // A level of n items needs n + 1 children; on the leaf level they are all 0, meaning no page
  // below.
  std::vector<uint32_t> children(items.size() + 1, 0);
  for (;;) {
    const size_t n = items.size();
    // With p pages, p - 1 items move up, so p * (max + 1) must reach n + 1, rounded up. For max 4
    // and 10 items that is 3 pages: 8 items stay, spread 3, 3 and 2, and 2 go up to a single root.
    // No items at all still yields one empty root page.
    const size_t pages = n <= max ? 1 : (n + 1 + max) / (max + 1);
    const size_t in_pages = n - (pages - 1);
    std::vector<size_t> up_items;
    std::vector<uint32_t> up_children;
    size_t next_item = 0, next_child = 0;
    for (size_t t = 0; t < pages; ++t) {
      NtxPage page;
      page.offset = static_cast<uint32_t>(file.size());
      page.key_length = len;
      size_t count = in_pages / pages + (t < in_pages % pages ? 1 : 0);
      page.children.push_back(children[next_child++]);
      for (size_t k = 0; k < count; ++k, ++next_item) {
        page.keys.append(keys, items[next_item] * len, len);
        page.recnos.push_back(recnos[items[next_item]]);
        page.children.push_back(children[next_child++]);
      }
      // Growing the buffer may move it, so the address for encoding is taken only afterwards.
      file.resize(file.size() + kNtxPageSize);
      encode_ntx_page(page, h, file.data() + page.offset);
      up_children.push_back(page.offset);
      // The item between this page and the next goes up; its left child is this page and its right
      // child the next.
      if (t + 1 < pages) up_items.push_back(items[next_item++]);
    }
    if (pages == 1) {
      h.root = up_children[0];
      return file;
    }
    items = std::move(up_items);
    children = std::move(up_children);
  }
}

}  // namespace

std::unique_ptr<IndexOrder> open_ntx_file(const std::string& path, const Schema& schema) {
  std::shared_ptr<OsFile> file = OsFile::open(path);
  unsigned char bytes[kNtxPageSize];
  if (file->read_at(0, bytes, sizeof bytes) != sizeof bytes) throw TableError(path, "el \xEDndice est\xE1 truncado");
  NtxHeader header;
  std::string why;
  if (!decode_ntx_header(bytes, header, why)) throw TableError(path, why);
  if ((header.signature & 0x09) != 0)
    throw TableError(path, "el \xEDndice es condicional o parcial, y no se puede mantener");
  KeyExpression expression = KeyExpression::compile(header.expression, schema, path);
  const bool fixed_width = expression.type() == KeyExpression::Type::Date ||
                           expression.type() == KeyExpression::Type::Character;
  if (fixed_width && size_t(expression.width()) != header.key_length)
    throw TableError(path, "guarda claves de " + std::to_string(header.key_length) + " bytes, pero su expresi\xF3n \"" +
                               header.expression + "\" da claves de " + std::to_string(expression.width()));
  return std::make_unique<NtxOrder>(file, absolute_path(path), header, std::move(expression));
}

void create_ntx_file(const std::string& path, const Schema& schema, const std::string& text,
                     const ForEachRecord& for_each_record) {
  KeyExpression expression = KeyExpression::compile(text, schema, path);
  NtxHeader header;
  header.expression = expression.text();
  switch (expression.type()) {
    case KeyExpression::Type::Numeric: number_format(expression, schema, header); break;
    case KeyExpression::Type::Date: header.key_length = 8; break;
    default: header.key_length = static_cast<size_t>(expression.width()); break;
  }
  // Checked before the records are visited and before the page capacity is derived from the
  // length.
  if (header.key_length > kMaxKeyLength) throw TableError(path, "la clave de \"" + text + "\" es demasiado larga");
  header.max_items = ntx_max_items(header.key_length);

  std::string keys;
  std::vector<uint32_t> recnos;
  // Keys are appended end to end, so key i starts at i * len; this relies on each stored key
  // having exactly the header's length.
  for_each_record([&](uint32_t recno, const RecordSource& record) {
    keys += stored_key(expression, header, expression.evaluate(record));
    recnos.push_back(recno);
  });
  KeyCompare compare(expression.type() == KeyExpression::Type::Character);
  const size_t len = header.key_length;
  std::vector<uint32_t> order(recnos.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    int c = compare(keys.data() + a * len, keys.data() + b * len, len);
    // Equal keys are ordered by record number, which also makes the result of the unstable sort
    // definite.
    return c != 0 ? c < 0 : recnos[a] < recnos[b];
  });
  std::string sorted_keys;
  std::vector<uint32_t> sorted_recnos;
  for (uint32_t i : order) {
    sorted_keys.append(keys, i * len, len);
    sorted_recnos.push_back(recnos[i]);
  }
  // Must precede the header encoding, because it sets the root offset in header. The file is
  // written only after both, so an error while evaluating records leaves an existing index as it
  // was.
  std::vector<unsigned char> bytes = build_pages(header, sorted_keys, sorted_recnos);
  encode_ntx_header(header, bytes.data());

  write_whole_file(path, bytes.data(), bytes.size());
}

}  // namespace dz::tables

// Compound index files: the header blocks and the tag directory, each tag as
// an index order over its tree, and the building of a new file.
#include "platform/tables/cdx_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <numeric>
#include <string_view>
#include <type_traits>

#include "platform/base/order_by_key.h"
#include "platform/base/text.h"
#include "platform/tables/byte_order.h"
#include "platform/tables/cdx_build.h"
#include "platform/tables/cdx_tree.h"
#include "platform/tables/index_key.h"
#include "platform/tables/index_lock.h"
#include "platform/tables/os_file.h"
#include "platform/tables/table_error.h"

namespace dz::tables {
namespace {

// A header is as long as two nodes. Its second half, from kPoolOffset on, holds the text of the
// key expression.
constexpr size_t kHeaderSize = 1024;
constexpr size_t kPoolOffset = 512;
// At this length an interior entry takes 248 bytes, so an interior node still holds two of them.
// With fewer than two, adding levels would never narrow a tree to one root.
constexpr size_t kMaxKeyLength = 240;
constexpr size_t kTagNameLength = 10;
constexpr uint8_t kOptionUnique = 0x01;
constexpr uint8_t kOptionFor = 0x08;
constexpr uint8_t kTagOptions = 0x60;        // compact, compound
constexpr uint8_t kDirectoryOptions = 0xE0;  // compact, compound, directory

// The trail byte follows the expression's type, which the file does not record. Creating and
// opening a tag both come through here, so they agree on it.
CdxKeyFormat key_format(const KeyExpression& e, size_t length) {
  bool text = e.type() == KeyExpression::Type::Character || e.type() == KeyExpression::Type::Logical;
  return CdxKeyFormat{length, text ? ' ' : '\0'};
}

// Produces the bytes a tree stores for a value. Numbers, and dates by way of their day number,
// become sortable doubles; logical and character values become text padded to the key length.
std::string stored_key(const KeyExpression& e, const CdxKeyFormat& format, const Value& v) {
  switch (e.type()) {
    case KeyExpression::Type::Numeric: return sortable_double(v.number());
    case KeyExpression::Type::Date: return sortable_double(v.date().jdn());
    case KeyExpression::Type::Logical: return pad_right(v.logical() ? "T" : "F", format.length);
    case KeyExpression::Type::Character: break;
  }
  return pad_right(v.text(), format.length);
}

// A key given by a caller, made exactly the key length.
std::string full_key(std::string_view key, const CdxKeyFormat& format) {
  // A longer key loses its end, and a shorter one is filled with the tree's trail byte.
  std::string k(key.substr(0, format.length));
  k.resize(format.length, format.trail);
  return k;
}

class CdxOrder : public IndexOrder {
 public:
  CdxOrder(std::shared_ptr<OsFile> file, std::string path, std::string tag, uint32_t header_offset,
           KeyExpression expression, CdxKeyFormat format, bool unique)
      : path_(std::move(path)),
        tag_(tag),
        expression_(std::move(expression)),
        tree_(std::move(file), tag, header_offset, format,
              KeyCompare(expression_.type() == KeyExpression::Type::Character), unique) {}

  const std::string& tag_name() const override { return tag_; }
  const std::string& file_path() const override { return path_; }
  const KeyExpression& expression() const override { return expression_; }
  int key_width() const override { return static_cast<int>(tree_.format().length); }

  std::string encode_key(const Value& value) const override { return stored_key(expression_, tree_.format(), value); }
  // Character searches are cut to the key length but not padded, so a short text can still serve
  // as a prefix. The other types have just one full form, the stored key.
  std::string encode_search(const Value& value) const override {
    if (expression_.type() != KeyExpression::Type::Character) return encode_key(value);
    return value.text().substr(0, tree_.format().length);
  }

  std::optional<IndexEntry> seek(std::string_view key, bool prefix) override {
    if (prefix) return tree_.lower_bound(key.substr(0, tree_.format().length), 0);
    return tree_.lower_bound(full_key(key, tree_.format()), 0);
  }
  std::optional<IndexEntry> first() override { return tree_.first(); }
  std::optional<IndexEntry> last() override { return tree_.last(); }
  std::optional<IndexEntry> next(const IndexEntry& from) override {
    return with_full_key(from, [&](const IndexEntry& e) { return tree_.after(e); });
  }
  std::optional<IndexEntry> previous(const IndexEntry& from) override {
    return with_full_key(from, [&](const IndexEntry& e) { return tree_.before(e); });
  }
  bool step(IndexEntry& entry, bool forward) override {
    if (entry.key.size() == tree_.format().length) return tree_.step(entry, forward);
    return IndexOrder::step(entry, forward);
  }
  bool step_in_hand(IndexEntry& entry, bool forward) override { return tree_.step_in_hand(entry, forward); }
  uint32_t recno_ahead(size_t ahead, bool forward) const override { return tree_.recno_ahead(ahead, forward); }

  // With 10-byte keys and the search text "AB", a prefix comparison looks at 2 bytes, while a full
  // one pads "AB" and looks at 10.
  int compare(std::string_view stored, std::string_view search, bool prefix) const override {
    const CdxKeyFormat& f = tree_.format();
    size_t n = prefix ? std::min(search.size(), f.length) : f.length;
    // Both sides already have the n bytes, so they are compared in place without building padded
    // copies.
    if (stored.size() >= n && search.size() >= n) return tree_.compare()(stored.data(), search.data(), n);
    return tree_.compare()(full_key(stored, f).data(), full_key(search, f).data(), n);
  }

  void insert(const IndexEntry& entry) override {
    with_full_key(entry, [&](const IndexEntry& e) { tree_.insert(e); });
  }
  void remove(const IndexEntry& entry) override {
    with_full_key(entry, [&](const IndexEntry& e) { tree_.remove(e); });
  }

 private:
  // Calls use with the entry, its key made the key length when it is not.
  template <typename Use>
  std::invoke_result_t<Use, const IndexEntry&> with_full_key(const IndexEntry& e, Use use) const {
    // An entry whose key already has the right length, as one read from this tree does, is passed
    // on without a copy.
    if (e.key.size() == tree_.format().length) return use(e);
    return use(IndexEntry{full_key(e.key, tree_.format()), e.recno});
  }

  std::string path_;
  std::string tag_;
  KeyExpression expression_;
  // Declared after expression_ because members are built in declaration order and the tree's
  // comparator is chosen from expression_.type(). Moving it up would read an expression not yet
  // constructed.
  mutable CdxTree tree_;
};

// A directory entry, read as a tag: the key is its padded name and the record number is the file
// offset of its header.
struct TagPlace {
  std::string name;
  uint32_t header_offset;
};

// Undoes the directory's padding, whether blanks or zero bytes. A key of nothing but padding gives
// an empty name.
std::string tag_name_of(const std::string& key) {
  size_t end = key.size();
  while (end > 0 && (key[end - 1] == ' ' || key[end - 1] == '\0')) --end;
  return key.substr(0, end);
}

// The directory is itself a tree whose header is the one at the start of the file, so it is walked
// with the same CdxTree class as the tags.
std::vector<TagPlace> read_directory(const std::shared_ptr<OsFile>& file) {
  unsigned char h[kHeaderSize];
  if (file->read_at(0, h, sizeof h) != sizeof h) throw TableError(file->path(), "el \xEDndice est\xE1 truncado");
  size_t key_length = get16(h + 12);
  // Checked before the tree is opened, since the length in the header sets the size of every key
  // decoded from it.
  if (key_length == 0 || key_length > kMaxKeyLength)
    throw TableError(file->path(), "no es un \xEDndice compuesto v\xE1lido (cabecera da\xF1" "ada)");
  CdxTree directory(file, "(directorio)", 0, CdxKeyFormat{key_length, ' '}, KeyCompare(false));
  std::vector<TagPlace> tags;
  for (auto e = directory.first(); e; e = directory.after(*e)) tags.push_back({tag_name_of(e->key), e->recno});
  // The walk yields tags by name. lay_out gives them rising header offsets in the order they were
  // specified, so sorting by offset brings back creation order.
  std::sort(tags.begin(), tags.end(), [](const TagPlace& a, const TagPlace& b) { return a.header_offset < b.header_offset; });
  return tags;
}

// The search for the closing zero byte is limited to size, so a pool filled to its last byte gives
// its whole content.
std::string pool_text(const unsigned char* pool, size_t size) {
  const void* end = std::memchr(pool, 0, size);
  size_t n = end ? static_cast<size_t>(static_cast<const unsigned char*>(end) - pool) : size;
  return std::string(reinterpret_cast<const char*>(pool), n);
}

// What a tag header says, checked against the schema.
struct TagHead {
  KeyExpression expression;
  size_t key_length;
  bool unique;
};

TagHead read_tag_head(const std::shared_ptr<OsFile>& file, const TagPlace& place, const Schema& schema) {
  auto fail = [&](const std::string& why) -> TableError {
    return TableError(file->path(), "el \xEDndice " + place.name + " " + why);
  };
  unsigned char h[kHeaderSize];
  if (place.header_offset % kCdxNodeSize != 0 || file->read_at(place.header_offset, h, sizeof h) != sizeof h)
    throw fail("est\xE1 fuera del archivo");
  size_t key_length = get16(h + 12);
  uint8_t options = h[14];
  if (key_length == 0 || key_length > kMaxKeyLength) throw fail("tiene una longitud de clave imposible");
  if (options & kOptionFor) throw fail("es condicional (FOR), y no se puede mantener");
  if (get16(h + 502) != 0) throw fail("es descendente, y no se puede mantener");
  std::string text = pool_text(h + kPoolOffset, kHeaderSize - kPoolOffset);
  KeyExpression expression = [&] {
    try {
      return KeyExpression::compile(text, schema, file->path());
    } catch (const TableError& e) {
      throw fail(std::string("no se puede usar: ") + e.what());
    }
  }();
  // A key cut or padded to another width than its expression's would not
  // sort as the expression does.
  if (expression.type() != KeyExpression::Type::Logical && size_t(expression.width()) != key_length)
    throw fail("guarda claves de " + std::to_string(key_length) + " bytes, pero su expresi\xF3n \"" + text +
               "\" da claves de " + std::to_string(expression.width()));
  return TagHead{std::move(expression), key_length, (options & kOptionUnique) != 0};
}

std::unique_ptr<IndexOrder> open_tag(const std::shared_ptr<OsFile>& file, const std::string& full_path,
                                     const TagPlace& place, const Schema& schema) {
  TagHead head = read_tag_head(file, place, schema);
  CdxKeyFormat format = key_format(head.expression, head.key_length);
  return std::make_unique<CdxOrder>(file, full_path, place.name, place.header_offset, std::move(head.expression),
                                    format, head.unique);
}

// Fills a whole header block. The memset comes first, so fields not set below are zero and the
// expression text ends in a zero byte.
void put_header(unsigned char* h, uint32_t root, size_t key_length, uint8_t options, const std::string& expression) {
  std::memset(h, 0, kHeaderSize);
  put32(h, root);
  put32(h + 4, kCdxNone);
  put16(h + 12, static_cast<uint16_t>(key_length));
  h[14] = options;
  h[15] = 1;
  if (!expression.empty()) {
    std::memcpy(h + kPoolOffset, expression.data(), expression.size());
    // The length counts the closing zero byte: an expression of 4 characters is recorded as 5.
    put16(h + 504, static_cast<uint16_t>(expression.size() + 1));
    put16(h + 510, static_cast<uint16_t>(expression.size() + 1));
  }
}

struct NewTag {
  std::string name;
  KeyExpression expression;
  CdxKeyFormat format;
  bool unique = false;
  std::string keys;
  std::vector<uint32_t> recnos;
};

NewTag compile_tag(const std::string& path, const TagSpec& spec, const Schema& schema) {
  std::string name = upper(alltrim(spec.name));
  bool valid = !name.empty() && name.size() <= kTagNameLength &&
               std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
  if (!valid) throw TableError(path, "nombre de \xEDndice no v\xE1lido \"" + spec.name + "\"");
  try {
    KeyExpression e = KeyExpression::compile(spec.expression, schema, path);
    size_t length = e.type() == KeyExpression::Type::Character || e.type() == KeyExpression::Type::Logical
                        ? static_cast<size_t>(e.width())
                        : 8;
    if (length > kMaxKeyLength) throw TableError(path, "la clave de \"" + spec.expression + "\" pasa de 240 bytes");
    return NewTag{name, e, key_format(e, length), false, {}, {}};
  } catch (const TableError& e) {
    throw TableError(path, "el \xEDndice " + name + " no se puede crear: " + e.what());
  }
}

// Sorts a tag's entries by key in its comparator, then by record number; a
// unique tag keeps the first record of each key.
void sort_entries(NewTag& tag) {
  const size_t len = tag.format.length;
  KeyCompare compare(tag.expression.type() == KeyExpression::Type::Character);
  // The entries come in record order: equal keys stay by record number.
  const std::vector<uint32_t> order = order_by_key(
      tag.recnos.size(), [&](uint32_t entry) { return std::string_view(tag.keys.data() + size_t(entry) * len, len); },
      [&](std::string_view a, std::string_view b) { return compare(a.data(), b.data(), len); });
  std::string keys;
  keys.reserve(tag.keys.size());
  std::vector<uint32_t> recnos;
  recnos.reserve(order.size());
  for (uint32_t i : order) {
    const char* key = tag.keys.data() + i * len;
    if (tag.unique && !recnos.empty() && compare(keys.data() + keys.size() - len, key, len) == 0) continue;
    keys.append(key, len);
    recnos.push_back(tag.recnos[i]);
  }
  tag.keys = std::move(keys);
  tag.recnos = std::move(recnos);
}

// Every record's entry in every tag, sorted.
void collect_entries(std::vector<NewTag>& tags, const ForEachRecord& for_each_record) {
  for_each_record([&](uint32_t recno, const RecordSource& record) {
    for (NewTag& t : tags) {
      t.keys += stored_key(t.expression, t.format, t.expression.evaluate(record));
      t.recnos.push_back(recno);
    }
  });
  for (NewTag& t : tags) sort_entries(t);
}

// The whole file: header, directory, then each tag's header and tree.
std::vector<unsigned char> lay_out(const std::vector<NewTag>& tags) {
  const CdxKeyFormat dir_format{kTagNameLength, ' '};
  // The directory tree needs its entries by name, while the tags are laid out in the order given,
  // so the names are sorted through positions and tags stays untouched.
  std::vector<size_t> by_name(tags.size());
  std::iota(by_name.begin(), by_name.end(), size_t{0});
  std::sort(by_name.begin(), by_name.end(), [&](size_t a, size_t b) { return tags[a].name < tags[b].name; });
  auto directory = [&](const std::vector<uint32_t>& offsets) {
    std::string keys;
    std::vector<uint32_t> recnos;
    for (size_t i : by_name) {
      keys += pad_right(tags[i].name, kTagNameLength);
      recnos.push_back(offsets[i]);
    }
    return build_cdx_tree(dir_format, keys, recnos, kHeaderSize);
  };
  // The directory's size does not depend on the offsets it holds beyond
  // their widths; lay it out for the widest ones and keep that room.
  size_t dir_bytes = directory(std::vector<uint32_t>(tags.size(), 0x7FFFFE00)).bytes.size();
  // Offsets up to 0x7FFFFE00 need 31 bits, which with 8 count bits makes 5-byte entries. Smaller
  // offsets take 3 to 5 bytes, so the real directory needs no more nodes than this trial one.
  std::vector<unsigned char> file(kHeaderSize + dir_bytes);
  std::vector<uint32_t> offsets;
  for (const NewTag& t : tags) {
    // Headers and trees are whole multiples of 512 bytes, so each tag starts on the boundary that
    // open_tag requires.
    uint32_t header = static_cast<uint32_t>(file.size());
    offsets.push_back(header);
    BuiltTree tree = build_cdx_tree(t.format, t.keys, t.recnos, header + static_cast<uint32_t>(kHeaderSize));
    // The resize can move the buffer, so the header's address is taken only afterwards. It also
    // puts the end of the file where the tree was told it starts.
    file.resize(header + kHeaderSize);
    put_header(file.data() + header, tree.root, t.format.length, kTagOptions, t.expression.text());
    file.insert(file.end(), tree.bytes.begin(), tree.bytes.end());
  }
  // Built again now that the offsets are known. Its root is taken from this result, as a smaller
  // directory may have its root elsewhere; room left over stays zero.
  BuiltTree dir = directory(offsets);
  put_header(file.data(), dir.root, kTagNameLength, kDirectoryOptions, "");
  std::copy(dir.bytes.begin(), dir.bytes.end(), file.begin() + kHeaderSize);
  return file;
}

}  // namespace

// All the orders share one open file, which stays open while any of them lives. A single tag that
// cannot be used makes the whole call throw.
std::vector<std::unique_ptr<IndexOrder>> open_cdx_file(const std::string& path, const Schema& schema) {
  std::shared_ptr<OsFile> file = OsFile::open(path);
  std::string full_path = absolute_path(path);
  std::vector<std::unique_ptr<IndexOrder>> orders;
  for (const TagPlace& place : read_directory(file)) orders.push_back(open_tag(file, full_path, place, schema));
  return orders;
}

namespace {

// The bytes of a new file with the given tags over the records.
std::vector<unsigned char> new_file_bytes(const std::string& path, const Schema& schema,
                                          const std::vector<TagSpec>& specs, const ForEachRecord& for_each_record) {
  if (specs.empty()) throw TableError(path, "un \xEDndice compuesto necesita al menos una etiqueta");
  std::vector<NewTag> tags;
  for (const TagSpec& spec : specs) {
    tags.push_back(compile_tag(path, spec, schema));
    for (size_t i = 0; i + 1 < tags.size(); ++i)
      if (tags[i].name == tags.back().name) throw TableError(path, "el \xEDndice " + tags.back().name + " est\xE1 repetido");
  }
  collect_entries(tags, for_each_record);
  return lay_out(tags);
}

}  // namespace

void create_cdx_file(const std::string& path, const Schema& schema, const std::vector<TagSpec>& specs,
                     const ForEachRecord& for_each_record) {
  std::vector<unsigned char> bytes = new_file_bytes(path, schema, specs, for_each_record);
  write_whole_file(path, bytes.data(), bytes.size());
}

void rewrite_cdx_file(const std::string& path, const Schema& schema, const std::vector<TagSpec>& specs,
                      const ForEachRecord& for_each_record) {
  std::vector<unsigned char> bytes = new_file_bytes(path, schema, specs, for_each_record);
  std::shared_ptr<OsFile> file = OsFile::open(path);
  file->write_at(0, bytes.data(), bytes.size());
  file->truncate(bytes.size());
}

// Each tag gets a new tree after the end of the file; then, one tag header
// at a time, its root moves to the new tree, its free list is emptied and
// its counter goes up, and last the file's counter: whoever caches nodes of
// the old trees drops them. Until a tag's header is written the tag stands
// as it was, so a rebuild cut short is simply done again.
void rebuild_cdx_file(const std::string& path, const Schema& schema, const ForEachRecord& for_each_record) {
  std::shared_ptr<OsFile> file = OsFile::open(path);
  IndexLock lock(file, kCdxLockOffset);
  IndexLock::Scope scope(lock);
  lock.take(OsFile::LockKind::Write);
  const std::vector<TagPlace> places = read_directory(file);
  std::vector<NewTag> tags;
  for (const TagPlace& place : places) {
    TagHead head = read_tag_head(file, place, schema);
    CdxKeyFormat format = key_format(head.expression, head.key_length);
    tags.push_back(NewTag{place.name, std::move(head.expression), format, head.unique, {}, {}});
  }
  collect_entries(tags, for_each_record);

  uint64_t end = (file->size() + kCdxNodeSize - 1) / kCdxNodeSize * kCdxNodeSize;
  std::vector<uint32_t> roots;
  for (const NewTag& t : tags) {
    if (end + kCdxNodeSize > 0x7FFFFE00) throw TableError(path, "el \xEDndice no cabe en el archivo al rehacerlo");
    BuiltTree tree = build_cdx_tree(t.format, t.keys, t.recnos, static_cast<uint32_t>(end));
    file->write_at(end, tree.bytes.data(), tree.bytes.size());
    end += tree.bytes.size();
    roots.push_back(tree.root);
  }
  auto bump_header = [&](uint32_t offset, const uint32_t* root) {
    unsigned char h[12];
    if (file->read_at(offset, h, sizeof h) != sizeof h) throw TableError(path, "el \xEDndice est\xE1 truncado");
    if (root) {
      put32(h, *root);
      put32(h + 4, kCdxNone);
    }
    put32(h + 8, get32(h + 8) + 1);
    if (root)
      file->write_at(offset, h, sizeof h);
    else
      file->write_at(offset + 8, h + 8, 4);
  };
  for (size_t i = 0; i < places.size(); ++i) bump_header(places[i].header_offset, &roots[i]);
  bump_header(0, nullptr);
}

}  // namespace dz::tables

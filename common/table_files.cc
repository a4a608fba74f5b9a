#include "common/table_files.h"

#include <filesystem>
#include <initializer_list>
#include <system_error>

#include "common/routine_name.h"
#include "platform/base/text.h"

namespace dz {
namespace {

bool same_char(char a, char b) { return upper_char(a) == upper_char(b); }

// Whether text begins with the parts, one after the other, letter case ignored.
bool begins_with_parts(std::string_view text, std::initializer_list<std::string_view> parts) {
  // Runs on across the parts, so they are compared as if joined without building the joined text.
  size_t at = 0;
  for (std::string_view part : parts) {
    // Checked before the characters are read, which keeps the index inside the text.
    if (text.size() - at < part.size()) return false;
    for (char c : part)
      if (!same_char(text[at++], c)) return false;
  }
  return true;
}

// The path with its folder as the system resolves it: a relative one taken
// from the current folder, symbolic links, "." and ".." followed. The name
// itself is kept as written.
std::string resolved(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  if (error) return path.string();
  std::filesystem::path folder = std::filesystem::weakly_canonical(whole.parent_path(), error);
  if (error) folder = whole.parent_path();
  return (folder / whole.filename()).string();
}

// Whether the engine's file is the path followed by the extension (or, not
// whole, begins with them), both resolved.
bool matches(std::string_view full_name, std::string_view path, std::string_view extension, bool whole) {
  const std::string engine_file = resolved(full_name);
  const std::string wanted = resolved(std::string(path) + std::string(extension));
  if (whole && engine_file.size() != wanted.size()) return false;
  return begins_with_parts(engine_file, {wanted});
}

}  // namespace

std::string folder_with_separator(std::string_view folder) {
  if (folder.empty() || folder.back() == '/') return std::string(folder);
  return std::string(folder) + "/";
}

std::string file_in_folder(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return path;
  const std::filesystem::path wanted(path);
  const std::filesystem::path folder = wanted.has_parent_path() ? wanted.parent_path() : ".";
  const std::string name = wanted.filename().string();
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (candidate.size() == name.size() && begins_with_parts(candidate, {name}))
      return wanted.has_parent_path() ? (wanted.parent_path() / candidate).string() : candidate;
  }
  return path;
}

bool opened_from(const tables::Area& area, std::string_view table_path) {
  return matches(area.full_file_name(), table_path, ".DBF", false);
}

bool current_order_from(const tables::Area& area, std::string_view index_path) {
  // Order 0 is the natural order, which has no index file to compare.
  if (area.order() == 0) return false;
  return matches(area.order_file(area.order()), index_path, ".CDX", true);
}

void report_open_failure(Program& p, const tables::TableError& error, const std::source_location& caller) {
  p.kit.errors().report(std::string(error.what()) + "\r\nError DOS: " + std::to_string(error.os_code()) +
                        "\r\nLlamado por: " + std::to_string(caller.line()) + "-" + routine_name(caller));
}

}  // namespace dz

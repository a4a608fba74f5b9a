#include "common/icons.h"

#include <filesystem>
#include <system_error>

#include "common/table_files.h"
#include "platform/base/text.h"

namespace dz {

namespace {

constexpr std::string_view kFamilyFolder = "KAVROWIN";

// The candidate as it is named on disk, its icon folder and file name found
// whatever their letter case ("ICO/BUSCAR.ICO" for "Ico/buscar.ico").
std::string as_named_on_disk(const std::string& candidate) {
  const std::filesystem::path path(candidate);
  if (!path.has_parent_path()) return file_in_folder(candidate);
  const std::filesystem::path folder(file_in_folder(path.parent_path().string()));
  return file_in_folder((folder / path.filename()).string());
}

}  // namespace

std::vector<std::string> icon_candidates(std::string_view program_folder, std::string_view name,
                                         char separator) {
  const std::string sep(1, separator);
  const std::string file = "Ico" + sep + std::string(name) + ".ico";
  std::vector<std::string> candidates;

  const size_t last = program_folder.rfind(separator);
  // The parent keeps its final separator, so "/apps/prog" gives "/apps/Ico/buscar.ico".
  const std::string parent =
      last == std::string_view::npos ? "" : std::string(program_folder.substr(0, last + 1));
  candidates.push_back(parent + file);

  // The position found in the upper-cased copy is used on the original, which relies on upper
  // keeping the length.
  const size_t family = upper(program_folder).find(kFamilyFolder);
  if (family != std::string::npos)
    candidates.push_back(std::string(program_folder.substr(0, family + kFamilyFolder.size())) +
                         sep + file);

  candidates.push_back(sep + "KavroWin" + sep + file);
  return candidates;
}

std::string ICOBUS(const Settings& settings, std::string_view name) {
  for (const std::string& candidate : icon_candidates(settings.RUTAPROGRAMA, name)) {
    const std::string path = as_named_on_disk(candidate);
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
  }
  return "Z" + std::string(name);
}

}  // namespace dz

#include "common/vat_rates.h"

#include <string>

#include "common/table_files.h"
#include "data/k_iva_mem.h"
#include "platform/base/text.h"
#include "platform/tables/mem_file.h"
#include "platform/tables/table_error.h"

namespace dz {
namespace {

// The value of the last entry of that name into `rate`; a run-time error
// when there is none or it is not a number.
bool read_rate(Program& p, const std::vector<tables::MemVariable>& entries, std::string_view name,
               const std::string& path, double& rate) {
  // Only the entry's name is upper-cased, so `name` must already be in capitals to match.
  const tables::MemVariable* last = nullptr;
  for (const auto& entry : entries)
    if (upper(entry.name) == name) last = &entry;
  if (!last || !last->value.is_number()) {
    p.kit.errors().report(path + ": no se puede leer la variable " + std::string(name));
    return false;
  }
  rate = last->value.number();
  return true;
}

}  // namespace

double TC_IVA(Program& p, double vat_class, std::string_view what) {
  const std::string path = file_in_folder(folder_with_separator(p.settings.RUTAEMPRESA) + data::kIvaMemFile);
  std::vector<tables::MemVariable> entries;
  try {
    entries = tables::restore_mem_file(path);
  } catch (const tables::TableError& error) {
    p.kit.errors().report(std::string(error.what()) + "\r\nError DOS: " + std::to_string(error.os_code()));
    return 0;
  }
  double vat = 0, surcharge = 0;
  if ((vat_class == 0 || vat_class == 2 || vat_class == 3) &&
      !read_rate(p, entries, data::kIvaGeneralRate, path, vat))
    return 0;
  if (vat_class == 3 && !read_rate(p, entries, data::kIvaSurchargeRate, path, surcharge)) return 0;
  return starts_with(what, "IVA") ? vat : surcharge;
}

}  // namespace dz

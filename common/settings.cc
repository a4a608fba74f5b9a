/*
 * Builds a run's settings; started in 2024, the century window opens at 1974, so two-digit years
 * mean 1974 to 2073.
 */
#include "common/settings.h"

namespace dz {

Settings start_settings(Date today, const std::string& current_folder) {
  Settings s;
  s.EJERANY = today.year();
  s.NUMEMP = 1;
  s.DMA1 = Date::from_ymd(2008, 1, 1);
  s.DMA2 = Date::from_ymd(2008, 12, 31);
  s.RUTAEMPRESA = current_folder;
  s.RUTAPROGRAMA = current_folder;
  s.century_window_start = today.year() - 50;
  return s;
}

}  // namespace dz

// The values that hold for a whole run: the working year, the company, the
// listing's default dates, the data and program folders and the first year of
// the century window in which two-digit years are read.
//
// Made once at start-up and passed to whatever needs them; never changed
// during the run.
#pragma once

#include <string>

#include "platform/base/date.h"

namespace dz {

struct Settings {
  int EJERANY = 0;           // working year: the year of the system date at start
  int NUMEMP = 1;            // company number
  Date DMA1;                 // first date offered by the order-line listing
  Date DMA2;                 // last date offered by the order-line listing
  std::string RUTAEMPRESA;   // data folder
  std::string RUTAPROGRAMA;  // program folder
  int century_window_start = 0;  // two-digit years fall in the 100 years from here
};

// The settings of a run started on `today` in `current_folder`.
Settings start_settings(Date today, const std::string& current_folder);

}  // namespace dz

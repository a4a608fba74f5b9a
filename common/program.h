// The state one running program carries to every handler: its window kit,
// its open tables, its print backend and the run-long settings.
//
// There are no globals: the app makes one Program at start-up, and a test
// makes its own over the scripted kit, so two programs can run side by side.
#pragma once

#include "common/settings.h"
#include "platform/print/backend.h"
#include "platform/tables/session.h"
#include "platform/window/kit.h"

namespace dz {

struct Program {
  window::Kit& kit;
  tables::Session& tables;
  print::Backend& printers;
  Settings settings;
};

}  // namespace dz

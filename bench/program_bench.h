// Benchmarks of the program's own windows on the benchmark folder, through
// the scripted window kit (and, for the order browser's opening, the Qt
// one offscreen) and a print backend that only counts the previewed pages:
// the order browser's opening, one of its sorts and a search that walks
// every row, and the order-line listing up to its preview.
#pragma once

#include <filesystem>

#include "bench/sqlite_peer.h"

namespace dz::bench {

// Registers them; `data` and `sqlite` must outlive the run.
void register_program_benchmarks(const std::filesystem::path& data, SqlitePeer& sqlite);

}  // namespace dz::bench

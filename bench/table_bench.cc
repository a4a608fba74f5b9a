// The table engine against SQLite on one data folder of about 1,000,000
// order lines: exact seeks on the order key, a full scan in key order
// reading four fields, appends committed one by one with the index kept up
// to date; and the scan against a plain read of the table file's bytes,
// appends with and without forcing each commit to disk; and the program's
// windows on the same folder (program_bench.h), the order browser's opening
// against the same per-order aggregate in SQLite.
//
// The folder is DZ_BENCH_DATA when set (made there by the sample writer
// when it holds no DAZAZUD.DBF, reused otherwise), else a temporary folder.
// Appends go to copies; the listing leaves its extract FIN in the folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "bench/program_bench.h"
#include "bench/ratio_reporter.h"
#include "bench/sqlite_peer.h"
#include "data/dazazud.h"
#include "platform/tables/key_expression.h"
#include "platform/tables/session.h"
#include "tools/mkdata/make_data_folder.h"
#include "tools/mkdata/sample_random.h"
#include "tools/stored_records.h"

namespace dz::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kBenchOrders = 215500;  // about 1,000,000 lines
constexpr int kSeekKeys = 100000;
constexpr int kAppends = 100000;
constexpr int kSyncedAppends = 2000;

struct Folder {
  fs::path data;
  fs::path work;   // temporary: the SQLite peer and the copies appended to
  bool data_is_temporary = false;

  tables::Session session;
  tables::Area* orders = nullptr;
  std::unique_ptr<SqlitePeer> sqlite;
  std::vector<std::string> keys;  // existing order keys in random order

  size_t f_servsl = 0, f_nvsl = 0, f_unidad = 0, f_precio = 0;
};
Folder* folder = nullptr;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

tables::Area* open_orders(tables::Session& session, const fs::path& dir) {
  tables::Area* area = session.open_table((dir / "DAZAZUD.DBF").string(), "DAZAZUD", true);
  if (!area || !area->add_index_file((dir / "DAZAZUD.CDX").string()))
    throw std::runtime_error(dir.string() + ": DAZAZUD cannot be opened");
  area->set_order(1);
  return area;
}

// A file in the system's cache as reading it from the disk leaves it,
// whatever wrote it before: written out, dropped from the cache and read
// once. How a file came into the cache decides how the system maps it (in
// large pages after a read from the disk, in small ones right after small
// writes), and with it the cost of every read through a view and of every
// plain read: without this the figures would depend on the folder's history
// (made by this run or an earlier one, copied, read since the last boot).
void cache_as_read_from_disk(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error(file.string() + ": cannot be opened");
  ::fsync(fd);  // only pages already written out leave the cache
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  std::string block(1 << 20, '\0');
  while (::read(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

void cache_folder_as_read_from_disk(const fs::path& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file()) cache_as_read_from_disk(entry.path());
}

void prepare(Folder& f) {
  char pattern[] = "/tmp/dz-bench-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  f.work = pattern;
  const char* given = std::getenv("DZ_BENCH_DATA");
  f.data = given && *given ? fs::path(given) : f.work / "data";
  f.data_is_temporary = !(given && *given);
  if (!fs::exists(f.data / "DAZAZUD.DBF")) {
    const auto start = std::chrono::steady_clock::now();
    tools::DataFolderOptions options;
    options.orders = kBenchOrders;
    const auto counts = tools::make_data_folder(f.data.string(), options);
    std::printf("made %s: %u order lines in %.1f s\n", f.data.c_str(), counts.order_lines, seconds_since(start));
  }
  f.orders = open_orders(f.session, f.data);
  f.f_servsl = *f.orders->field_index("SERVSL");
  f.f_nvsl = *f.orders->field_index("NVSL");
  f.f_unidad = *f.orders->field_index("UNIDAD");
  f.f_precio = *f.orders->field_index("PRECIO");

  const auto start = std::chrono::steady_clock::now();
  f.sqlite = std::make_unique<SqlitePeer>((f.work / "peer.sqlite").string(), f.orders->table());
  std::printf("SQLite peer: %ld rows loaded and indexed in %.1f s\n", f.sqlite->rows(), seconds_since(start));

  const auto key = tables::KeyExpression::compile(data::dazazud_table().tags[0].expression, f.orders->schema());
  std::set<std::string> distinct;
  tools::for_each_stored_record(f.orders->table(), [&](uint32_t, const tools::StoredRecord& record) {
    if (!record.deleted()) distinct.insert(key.evaluate(record).text());
  });
  f.keys.assign(distinct.begin(), distinct.end());
  tools::SampleRandom random(0xBE7C);
  for (size_t i = f.keys.size(); i > 1; --i) std::swap(f.keys[i - 1], f.keys[size_t(random.below(int(i)))]);
  if (f.keys.size() > size_t(kSeekKeys)) f.keys.resize(kSeekKeys);

  fs::create_directories(f.work / "append");
  for (const char* name : {"DAZAZUD.DBF", "DAZAZUD.CDX"}) fs::copy_file(f.data / name, f.work / "append" / name);
  cache_folder_as_read_from_disk(f.data);
  cache_folder_as_read_from_disk(f.work);  // SQLite's database among them
}

void seek_engine(benchmark::State& state) {
  size_t i = 0;
  double sum = 0;
  for (auto _ : state) {
    const std::string& key = folder->keys[i++ % folder->keys.size()];
    if (!folder->orders->seek(Value(key))) state.SkipWithError("key not found");
    sum += folder->orders->field_value(folder->f_nvsl).number();
  }
  benchmark::DoNotOptimize(sum);
}

void seek_sqlite(benchmark::State& state) {
  size_t i = 0;
  double sum = 0;
  for (auto _ : state) {
    const double nvsl = folder->sqlite->seek(folder->keys[i++ % folder->keys.size()]);
    if (nvsl == -1e9) state.SkipWithError("key not found");
    sum += nvsl;
  }
  benchmark::DoNotOptimize(sum);
}

void scan_engine(benchmark::State& state) {
  tables::Area& a = *folder->orders;
  for (auto _ : state) {
    double sum = 0;
    for (a.go_top(); !a.eof(); a.skip()) {
      // As the program's walks read them: a text in place, numbers decoded.
      sum += double(a.field_text(folder->f_servsl).size()) + a.field_number(folder->f_nvsl) +
             a.field_number(folder->f_unidad) + a.field_number(folder->f_precio);
    }
    benchmark::DoNotOptimize(sum);
  }
}

void scan_sqlite(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(folder->sqlite->scan());
}

// The block starts a page: one that starts a few bytes past a page boundary,
// as an allocator hands out large blocks, makes the system's copy into it
// five to seven times slower on this machine's processors (every store
// lands a few bytes after the load before it, modulo the page), which would
// flatter the scan against it.
void read_table_bytes(benchmark::State& state) {
  const auto file = tables::OsFile::open((folder->data / "DAZAZUD.DBF").string());
  constexpr size_t kBlock = 1 << 20;
  const std::unique_ptr<char, decltype(&std::free)> block(static_cast<char*>(std::aligned_alloc(4096, kBlock)),
                                                          &std::free);
  if (!block) throw std::bad_alloc();
  std::memset(block.get(), 0, kBlock);
  for (auto _ : state) {
    uint64_t total = 0;
    for (uint64_t at = 0;; at += kBlock) {
      const size_t n = file->read_at(at, block.get(), kBlock);
      total += n ? uint64_t(static_cast<unsigned char>(block.get()[n - 1])) + n : 0;
      if (n < kBlock) break;
    }
    benchmark::DoNotOptimize(total);
  }
}

// One new order line per iteration, in series A after its last number, so
// that the key lands inside the tree rather than at its end. Both kinds of
// append go to the same copy of the table, each with numbers of its own.
void append_lines(benchmark::State& state, bool synced, int number) {
  tables::Session session;
  session.set_sync_commits(synced);
  tables::Area& a = *open_orders(session, folder->work / "append");
  for (auto _ : state) {
    if (!a.append_blank()) state.SkipWithError("append refused");
    a.replace("SERVSL", Value("A"));
    a.replace("NVSL", Value(number));
    a.replace("LINVSL", Value(1));
    a.replace("FVSL", Value(Date::from_ymd(2013, 12, 20)));
    a.replace("CODCLI", Value(7));
    a.replace("CODART", Value("TORH-02"));
    a.replace("NOMART", Value("TORN. HEXAGONAL M6X30"));
    a.replace("UNIDAD", Value(200));
    a.replace("PRECIO", Value(0.1148));
    a.replace("PCOSTE", Value(0.07));
    a.commit();
    a.unlock();
    ++number;
  }
}

void append_engine(benchmark::State& state) { append_lines(state, false, 800000); }
void append_engine_synced(benchmark::State& state) { append_lines(state, true, 900000); }

void append_sqlite(benchmark::State& state) {
  int number = 800000;
  for (auto _ : state) folder->sqlite->append("A", number++, 1);
}

}  // namespace
}  // namespace dz::bench

int main(int argc, char** argv) {
  using namespace dz::bench;
  benchmark::Initialize(&argc, argv);
  Folder f;
  try {
    prepare(f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "table_bench: %s\n", e.what());
    return 1;
  }
  folder = &f;

  // Both sides seek every key of the list once, in the same order.
  const auto seeks = benchmark::IterationCount(f.keys.size());
  benchmark::RegisterBenchmark("seek/engine", seek_engine)->Iterations(seeks)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("seek/sqlite", seek_sqlite)->Iterations(seeks)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("scan/engine", scan_engine)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("scan/sqlite", scan_sqlite)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("scan/read_bytes", read_table_bytes)->Unit(benchmark::kMillisecond);
  // Before the appends, which add rows to the SQLite peer.
  register_program_benchmarks(f.data, *f.sqlite);
  benchmark::RegisterBenchmark("append/engine", append_engine)->Iterations(kAppends)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("append/sqlite", append_sqlite)->Iterations(kAppends)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("append/engine_synced", append_engine_synced)
      ->Iterations(kSyncedAppends)
      ->Unit(benchmark::kMicrosecond);

  RatioReporter reporter({
      {"seek: engine / SQLite", "seek/engine", "seek/sqlite"},
      {"scan in key order: engine / SQLite", "scan/engine", "scan/sqlite"},
      {"append, one commit each: engine / SQLite", "append/engine", "append/sqlite"},
      {"scan: engine / plain read of the bytes", "scan/engine", "scan/read_bytes"},
      {"append: forced to disk / not forced", "append/engine_synced", "append/engine"},
      {"order browser opening / SQLite aggregate", "browser/opening", "browser/sqlite_totals"},
      {"order browser opening, Qt / SQLite aggregate", "browser/opening_qt", "browser/sqlite_totals"},
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  f.sqlite.reset();
  f.session.close_all();
  std::error_code ignored;
  fs::remove_all(f.work, ignored);
  return 0;
}

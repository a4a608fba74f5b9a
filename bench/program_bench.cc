#include "bench/program_bench.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>

#include "common/program.h"
#include "common/settings.h"
#include "history/listing_dialog.h"
#include "history/order_browser.h"
#include "platform/print/backend.h"
#include "platform/print/qt/qt_backend.h"
#include "platform/tables/session.h"
#include "platform/window/kit.h"
#include "platform/window/qt/qt_backend.h"
#include "platform/window/scripted_backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

namespace dz::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBrowser = "WinBRvsl1";
constexpr const char* kList = "GR_Dazazud";

// A printer whose preview only counts the pages, so that what the listing
// itself holds is what the memory figures show.
class CountingPrinters : public print::Backend {
 public:
  size_t pages_previewed = 0;

  std::vector<std::string> printer_names() override { return {"PDF"}; }
  std::string default_printer() override { return "PDF"; }
  std::unique_ptr<print::Device> open_printer(std::string_view) override {
    return std::make_unique<Device>(*this);
  }
  std::unique_ptr<print::Device> choose_printer() override { return std::make_unique<Device>(*this); }

 private:
  class Device : public print::Device {
   public:
    explicit Device(CountingPrinters& owner) : owner_(owner) {}
    std::string name() const override { return "PDF"; }
    bool print(const print::Document&) override { return true; }
    void preview(const print::Document& document) override { owner_.pages_previewed = document.pages.size(); }

   private:
    CountingPrinters& owner_;
  };
};

// A run of the program on the benchmark folder, as started there on the
// last day of its order lines' year.
struct BenchProgram {
  explicit BenchProgram(const fs::path& data)
      : program{kit, tables, printers, start_settings(Date::from_ymd(2013, 12, 31), data.string())} {
    script.on_failure([](const std::string& message) { throw std::runtime_error(message); });
  }
  ~BenchProgram() { tables.close_all(); }

  window::ScriptedBackend script;
  window::Kit kit{script};
  tables::Session tables;
  CountingPrinters printers;
  Program program;
};

const fs::path* data_folder = nullptr;
SqlitePeer* peer = nullptr;

// Opens the browser on the folder and runs `in_window` in it, then closes it.
void with_browser(benchmark::State& state, const std::function<void(BenchProgram&, window::Form&)>& in_window) {
  BenchProgram run(*data_folder);
  run.script.on_modal(kBrowser, [&](window::Form& f) {
    in_window(run, f);
    if (!f.released()) run.script.close_box(f);
  });
  try {
    BR_VSL1(run.program, "A", 1, "", "", "");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void browser_opening(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state)
    with_browser(state, [&](BenchProgram&, window::Form& f) { rows = f.grid(kList).row_count(); });
  state.counters["rows"] = rows;
}

// A run of the program on the Qt backend (offscreen unless told
// otherwise); `in_window` runs once the browser is on screen, from a timer,
// and the window is closed after it.
struct QtProgram {
  // On printers that only count what they are given, unless told others.
  explicit QtProgram(print::Backend* given_printers = nullptr)
      : program{kit, tables, given_printers ? *given_printers : printers,
                start_settings(Date::from_ymd(2013, 12, 31), data_folder->string())} {}
  ~QtProgram() { tables.close_all(); }

  void open_browser(const std::function<void(window::Form&)>& in_window) {
    QTimer shown;
    shown.setInterval(1);
    QObject::connect(&shown, &QTimer::timeout, [&] {
      if (!kit.exists(kBrowser)) return;
      window::Form& form = kit.form(kBrowser);
      if (!qt.window(form)) return;  // still being filled
      shown.stop();
      in_window(form);
      form.release();
    });
    shown.start();
    BR_VSL1(program, "A", 1, "", "", "");
  }

  window::QtBackend qt;
  window::Kit kit{qt};
  tables::Session tables;
  CountingPrinters printers;
  Program program;
};

// The opening on Qt, up to the list shown. The program's order form is on
// screen before the browser is ever opened: a window with a grid is shown
// and closed first, outside the timing, so that what every window shares
// (the fonts Qt loads for the first one) is loaded already, as it is then.
void browser_opening_qt(benchmark::State& state) {
  QtProgram run;
  window::Form& first = run.kit.define_window("WinPrimera", window::WindowKind::Modal);
  first.add_grid("GR_Primera", {10, 10, 300, 200});
  first.activate_no_wait();
  first.release();
  int rows = 0;
  for (auto _ : state) {
    run.open_browser([&](window::Form& f) { rows = f.grid(kList).row_count(); });
    state.PauseTiming();
    run.tables.close_all();  // each opening starts from closed tables, as the scripted one does
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
}

// A search from the first row for a name after every customer's, so that
// it walks every row; each iteration starts again from the first row.
void search_every_row(benchmark::State& state, Program& p, window::Form& f) {
  window::Grid& list = f.grid(kList);
  f.text("T_BuscarNom").set_value("ZZZZ");
  for (auto _ : state) {
    state.PauseTiming();
    list.set_value(1);
    state.ResumeTiming();
    BR_VSL1_BUSCAR(p);
    if (list.value() != 1) state.SkipWithError("a row was found");
  }
}

// The search over every row on Qt, where processing pending messages per
// row costs what the window system makes it cost.
void browser_search_qt(benchmark::State& state) {
  QtProgram run;
  run.open_browser([&](window::Form& f) { search_every_row(state, run.program, f); });
}

void sqlite_order_totals(benchmark::State& state) {
  long orders = 0;
  for (auto _ : state) orders = peer->order_totals();
  state.counters["rows"] = double(orders);
}

// Each iteration is a click on the header of the column given (1, 3 and 4
// sort by the browser's own keys, 2, 5 and 6 through the grid's menu), then
// (untimed) one on "Vorsal", back to series and number, so that every timed
// sort starts from the key order.
void browser_sort(benchmark::State& state) {
  const int column = int(state.range(0));
  with_browser(state, [&](BenchProgram& run, window::Form& f) {
    for (auto _ : state) {
      run.script.header_click(f, kList, column);
      state.PauseTiming();
      run.script.header_click(f, kList, 1);
      state.ResumeTiming();
    }
  });
}

// The same sorts on Qt, each up to the list drawn again.
void browser_sort_qt(benchmark::State& state) {
  const int column = int(state.range(0));
  QtProgram run;
  run.open_browser([&](window::Form& f) {
    window::Control& list = f.control(kList);
    for (auto _ : state) {
      run.kit.input().header_click(list, column);
      QCoreApplication::processEvents();
      state.PauseTiming();
      run.kit.input().header_click(list, 1);
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
  });
}

void browser_search(benchmark::State& state) {
  with_browser(state, [&](BenchProgram& run, window::Form& f) { search_every_row(state, run.program, f); });
}

// The resident set's peak, in MB, since it was last reset.
double peak_resident_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
double resident_mb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
void reset_peak_resident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The listing of the default dates, "Imprimir" with the preview ticked, up
// to the preview; the memory it took on top of what the process held (what
// earlier benchmarks freed is given back first, so that it is not reused
// unseen).
void listing_to_preview(benchmark::State& state) {
  double extra_mb = 0;
  size_t pages = 0;
  for (auto _ : state) {
    BenchProgram run(*data_folder);
    run.script.on_modal(kListingDialog, [&](window::Form& f) { run.script.click(f, "B_Imp"); });
    state.PauseTiming();
    malloc_trim(0);
    const double before = resident_mb();
    reset_peak_resident();
    state.ResumeTiming();
    VSLLIS(run.program);
    extra_mb = std::max(extra_mb, peak_resident_mb() - before);
    pages = run.printers.pages_previewed;
    if (pages == 0) state.SkipWithError("nothing previewed");
  }
  state.counters["pages"] = double(pages);
  state.counters["peak_MB"] = extra_mb;
}

// Counts the paintings of the widgets of the modal window other than `shown`
// (the listing dialog), and names that window.
class PreviewWatch : public QObject {
 public:
  QWidget* shown = nullptr;
  QWidget* preview = nullptr;
  int paints = 0;

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !shown) return false;
    QWidget* modal = QApplication::activeModalWidget();
    auto* widget = qobject_cast<QWidget*>(object);
    if (modal && modal != shown && widget && widget->window() == modal) {
      preview = modal;
      ++paints;
    }
    return false;
  }
};

// The same listing on Qt offscreen with the system's printers (the default
// one chosen in the dialog), up to the print kit's preview window on screen
// with its first page painted; the window is then closed. peak_MB as above.
void listing_to_preview_qt(benchmark::State& state) {
  print::QtBackend system_printers;
  QtProgram run(&system_printers);
  PreviewWatch watch;
  qApp->installEventFilter(&watch);
  double extra_mb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    watch.shown = watch.preview = nullptr;
    watch.paints = 0;
    // Two timers, since a timer does not fire again inside its own call
    // (the click runs the preview's loop).
    QTimer press, close;
    press.setInterval(1);
    close.setInterval(1);
    QObject::connect(&press, &QTimer::timeout, [&] {
      if (!run.kit.exists(kListingDialog)) return;
      window::Form& dialog = run.kit.form(kListingDialog);
      watch.shown = run.qt.window(dialog);
      if (!watch.shown) return;
      press.stop();
      run.kit.input().click(dialog.control("B_Imp"));
    });
    QObject::connect(&close, &QTimer::timeout, [&] {
      if (!watch.preview) return;  // not painted yet
      close.stop();
      watch.preview->close();
    });
    // The listing not over in this long (no printer reachable, say): what is
    // open closes, so that the run ends with the reason instead of waiting.
    bool gave_up = false;
    QTimer give_up;
    give_up.setSingleShot(true);
    give_up.setInterval(60000);
    QObject::connect(&give_up, &QTimer::timeout, [&] {
      gave_up = true;
      press.stop();
      close.stop();
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != watch.shown) modal->close();
      if (run.kit.exists(kListingDialog)) run.kit.input().click(run.kit.form(kListingDialog).control("B_Can"));
    });
    malloc_trim(0);
    const double before = resident_mb();
    reset_peak_resident();
    state.ResumeTiming();
    press.start();
    close.start();
    give_up.start();
    VSLLIS(run.program);
    extra_mb = std::max(extra_mb, peak_resident_mb() - before);
    if (gave_up) state.SkipWithError("the listing not over in 60 s: is a printer queue reachable (the CUPS scheduler running)?");
    else if (watch.paints == 0) state.SkipWithError("no preview painted");
  }
  qApp->removeEventFilter(&watch);
  state.counters["peak_MB"] = extra_mb;
}

}  // namespace

void register_program_benchmarks(const fs::path& data, SqlitePeer& sqlite) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  data_folder = &data;
  peer = &sqlite;
  benchmark::RegisterBenchmark("browser/opening", browser_opening)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/opening_qt", browser_opening_qt)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/sqlite_totals", sqlite_order_totals)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/sort", browser_sort)->ArgName("column")->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/sort_qt", browser_sort_qt)->ArgName("column")->DenseRange(1, 6)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/search", browser_search)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("browser/search_qt", browser_search_qt)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("listing/preview", listing_to_preview)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("listing/preview_qt", listing_to_preview_qt)->Unit(benchmark::kMillisecond);
}

}  // namespace dz::bench

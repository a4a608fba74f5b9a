// A fixed table of guarded mappings, read by the SIGBUS handler without
// locks, and the handler itself.
#include "platform/tables/view_guard.h"

#include <signal.h>
#include <sys/mman.h>

#include <cstdint>
#include <mutex>

namespace dz::tables {
namespace {

struct Guarded {
  std::atomic<uintptr_t> start{0};  // 0: a free slot
  std::atomic<size_t> length{0};
  std::atomic<bool> lost{false};
};

constexpr size_t kMaxGuarded = 1024;
Guarded guarded[kMaxGuarded];
std::mutex slots_mutex;  // taken by registration only, never by the handler
struct sigaction earlier_handler;

void on_bus_error(int signal, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  for (Guarded& g : guarded) {
    const uintptr_t start = g.start.load(std::memory_order_acquire);
    const size_t length = g.length.load(std::memory_order_acquire);
    if (start == 0 || address < start || address - start >= length) continue;
    // Zeroed private memory in place of the pages the file no longer has.
    void* fresh = ::mmap(reinterpret_cast<void*>(start), length, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (fresh == MAP_FAILED) break;
    g.lost.store(true, std::memory_order_release);
    return;  // the faulting access runs again, on the zeroed memory
  }
  // Not a table file's view: as if this handler had never been there. A
  // fault raised by the access itself comes back at once when it runs again.
  ::sigaction(SIGBUS, &earlier_handler, nullptr);
  if (info->si_code <= 0) ::raise(signal);
}

void install_handler() {
  struct sigaction action {};
  action.sa_sigaction = on_bus_error;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &earlier_handler);
}

}  // namespace

const std::atomic<bool>* guard_mapping(void* address, size_t length) {
  static std::once_flag installed;
  std::call_once(installed, install_handler);
  std::lock_guard lock(slots_mutex);
  for (Guarded& g : guarded) {
    if (g.start.load(std::memory_order_relaxed) != 0) continue;
    g.lost.store(false, std::memory_order_relaxed);
    g.length.store(length, std::memory_order_release);
    g.start.store(reinterpret_cast<uintptr_t>(address), std::memory_order_release);
    return &g.lost;
  }
  return nullptr;
}

void unguard_mapping(void* address) {
  std::lock_guard lock(slots_mutex);
  for (Guarded& g : guarded) {
    if (g.start.load(std::memory_order_relaxed) == reinterpret_cast<uintptr_t>(address)) {
      g.start.store(0, std::memory_order_release);
      return;
    }
  }
}

}  // namespace dz::tables

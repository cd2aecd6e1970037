#include "platform/signal_cleanup.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include <atomic>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// The handler may run at any moment: it reads these slots only, and a slot is
// published (busy) after its name is complete.
constexpr int kSlots = 8;
using Char = std::filesystem::path::value_type;  // the system's own form of a name
constexpr size_t kNameChars = 4096;
struct Slot {
  std::atomic<bool> taken{false};  // owned by a RemovedOnSignal
  std::atomic<bool> ready{false};  // its name is complete
  Char name[kNameChars];
};
Slot slots[kSlots];

void remove_registered() {
  for (auto& slot : slots) {
#ifdef _WIN32
    if (slot.ready.load()) ::DeleteFileW(slot.name);
#else
    if (slot.ready.load()) ::unlink(slot.name);
#endif
  }
}

#ifdef _WIN32
// Ctrl+C, Ctrl+Break and the console window closed; the default handler then ends the program.
BOOL WINAPI remove_on_console_event(DWORD) {
  remove_registered();
  return FALSE;
}
#else
extern "C" void remove_and_end(int sig) {
  remove_registered();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}
#endif

}  // namespace

void install_signal_cleanup() {
#ifdef _WIN32
  ::SetConsoleCtrlHandler(remove_on_console_event, TRUE);
#else
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, remove_and_end);
  ::signal(SIGXFSZ, SIG_IGN);
#endif
}

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& file) {
  const auto& name = file.native();
  if (name.size() >= kNameChars) return;
  for (int i = 0; i < kSlots; ++i) {
    bool free = false;
    if (!slots[i].taken.compare_exchange_strong(free, true)) continue;
    std::memcpy(slots[i].name, name.c_str(), (name.size() + 1) * sizeof(Char));
    slots[i].ready.store(true);
    slot_ = i;
    return;
  }
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
  if (this != &other) {
    this->~RemovedOnSignal();
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ < 0) return;
  slots[slot_].ready.store(false);
  slots[slot_].taken.store(false);
  slot_ = -1;
}

}  // namespace platform

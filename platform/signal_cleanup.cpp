#include "platform/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <utility>

namespace platform {
namespace {

// The handler may run at any moment: it reads these slots only, and a slot is
// published (busy) after its name is complete.
constexpr int kSlots = 8;
constexpr size_t kNameBytes = 4096;
struct Slot {
  std::atomic<bool> taken{false};  // owned by a RemovedOnSignal
  std::atomic<bool> ready{false};  // its name is complete
  char name[kNameBytes];
};
Slot slots[kSlots];

extern "C" void remove_and_end(int sig) {
  for (auto& slot : slots) {
    if (slot.ready.load()) ::unlink(slot.name);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void install_signal_cleanup() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::signal(sig, remove_and_end);
  ::signal(SIGXFSZ, SIG_IGN);
}

RemovedOnSignal::RemovedOnSignal(const std::filesystem::path& file) {
  const std::string name = file.string();
  if (name.size() >= kNameBytes) return;
  for (int i = 0; i < kSlots; ++i) {
    bool free = false;
    if (!slots[i].taken.compare_exchange_strong(free, true)) continue;
    std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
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

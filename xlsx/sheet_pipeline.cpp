#include "xlsx/detail/sheet_pipeline.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "xlsx/detail/worksheet_writer.h"

namespace xlsx {

SheetPipeline::SheetPipeline(unsigned workers)
    : wanted_(workers ? workers : std::clamp(std::thread::hardware_concurrency(), 1u, 4u)), capacity_(8 * wanted_) {}

SheetPipeline::~SheetPipeline() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  work_ready_.notify_all();
  for (auto& t : threads_) t.join();
}

// Started with the first job, so that a workbook that writes no sheet starts none.
void SheetPipeline::start_workers() {
  try {
    while (threads_.size() < wanted_) threads_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {  // fewer threads than asked for; none at all: the caller does the work
  }
}

void SheetPipeline::run(SheetJob& job, Deflater& deflater, std::string& xml) {
  worksheet_xml(xml, *job.sheet, job.xfs, job.tab_selected, job.drawing, job.tab_colour);
  job.sheet.reset();
  *job.into = deflater.compress(xml);
  for (auto& part : job.parts) *part.into = deflater.compress(std::exchange(part.xml, {}));
}

void SheetPipeline::rethrow_failure() {
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SheetPipeline::submit(SheetJob job) {
  if (threads_.empty()) start_workers();
  if (threads_.empty()) {
    if (!own_deflater_) own_deflater_ = std::make_unique<Deflater>();
    std::string xml;
    run(job, *own_deflater_, xml);
    return;
  }
  {
    std::unique_lock lock(mutex_);
    room_ready_.wait(lock, [this] { return queue_.size() < capacity_ || failure_; });
    rethrow_failure();
    queue_.push_back(std::move(job));
  }
  work_ready_.notify_one();
}

void SheetPipeline::wait() {
  std::unique_lock lock(mutex_);
  all_done_.wait(lock, [this] { return (queue_.empty() && running_ == 0) || failure_; });
  rethrow_failure();
}

void SheetPipeline::work() {
  std::optional<Deflater> deflater;  // made with the first job, where a failure is caught
  std::string xml;                   // each sheet's, in the room of the one before
  std::unique_lock lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    SheetJob job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    room_ready_.notify_one();
    lock.unlock();
    std::exception_ptr failed;
    try {
      if (!deflater) deflater.emplace();
      run(job, *deflater, xml);
    } catch (...) {  // out of memory: told to whoever waits next
      failed = std::current_exception();
    }
    job = {};
    lock.lock();
    --running_;
    if (failed && !failure_) failure_ = failed;
    if (failed) room_ready_.notify_all();
    all_done_.notify_all();
  }
}

}  // namespace xlsx

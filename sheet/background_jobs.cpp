/*
 * Runs jobs on a pool of threads that share one mutex, one condition variable and one queue. add()
 * waits while the queue is full, workers run each job outside the lock, and busy_ lets finish()
 * wait until nothing is queued or running. The first failure is stored, the queue is cleared, and
 * add() or finish() rethrows it.
 */
#include "sheet/background_jobs.h"

#include <algorithm>

namespace sheet {

BackgroundJobs::BackgroundJobs(unsigned threads, size_t limit) : limit_(limit) {
  // At least one worker, even when threads is 0.
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { work(); });
}

BackgroundJobs::~BackgroundJobs() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // With the queue cleared, each worker returns once its current job ends.
    waiting_.clear();
  }
  changed_.notify_all();
  for (auto& t : threads_) t.join();
}

void BackgroundJobs::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, nothing left
    auto job = std::move(waiting_.front());
    waiting_.pop_front();
    ++busy_;
    // Unlocked so that other workers and add() can go on while the job runs.
    lock.unlock();
    std::exception_ptr failed;
    try {
      job();
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    --busy_;
    if (failed && !failure_) failure_ = failed;
    // Jobs still queued after any failure are dropped, not only after the first.
    if (failure_) waiting_.clear();
    changed_.notify_all();
  }
}

void BackgroundJobs::throw_failure() {
  if (failure_) std::rethrow_exception(failure_);
}

void BackgroundJobs::add(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || waiting_.size() < limit_; });
  throw_failure();
  waiting_.push_back(std::move(job));
  changed_.notify_all();
}

void BackgroundJobs::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return failure_ || (waiting_.empty() && busy_ == 0); });
  throw_failure();
}

}  // namespace sheet

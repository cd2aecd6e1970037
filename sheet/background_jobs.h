#pragma once
// Jobs done on threads of their own, in no set order, while the caller goes
// on: at most `limit` wait at once (a caller ahead of them waits), and the
// first job's failure is thrown to the caller at its next add() or at
// finish(); the jobs waiting after a failure are dropped.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sheet {

class BackgroundJobs {
 public:
  BackgroundJobs(unsigned threads, size_t limit);
  BackgroundJobs(const BackgroundJobs&) = delete;
  BackgroundJobs& operator=(const BackgroundJobs&) = delete;
  // Drops the jobs still waiting and waits for those under way.
  ~BackgroundJobs();

  void add(std::function<void()> job);
  // Waits until every job is done; throws the first failure.
  void finish();

 private:
  void work();
  void throw_failure();

  const size_t limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> waiting_;
  unsigned busy_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;  // last: started once the rest is ready
};

}  // namespace sheet

#pragma once
// Finished sheets become compressed XML on worker threads that live as long
// as the workbook: the thread that builds the cells hands each finished sheet
// over and goes on with the next. A bounded queue (eight sheets a worker,
// so that the builder seldom waits) keeps memory to a few megabytes; the
// workers share nothing mutable (each has its own compressor, and a sheet's
// styles are resolved before it is handed over).
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "xlsx/deflate.h"
#include "xlsx/detail/sheet_xfs.h"
#include "xlsx/worksheet.h"

namespace xlsx {

// A part's XML and where its compressed bytes go.
struct PartText {
  std::string xml;
  std::shared_ptr<CompressedPart> into;
};

struct SheetJob {
  std::unique_ptr<Worksheet> sheet;
  SheetXfs xfs;
  bool tab_selected = false;
  bool drawing = false;       // the sheet has a drawing, its relationship rId1
  std::string tab_colour;     // its tabColor element, or ""
  std::shared_ptr<CompressedPart> into;
  std::vector<PartText> parts;  // the sheet's own other parts (drawing, charts), compressed with it
};

class SheetPipeline {
 public:
  // workers: 0 takes one per core, at most four.
  explicit SheetPipeline(unsigned workers = 0);
  SheetPipeline(const SheetPipeline&) = delete;
  SheetPipeline& operator=(const SheetPipeline&) = delete;
  // Stops the workers; jobs not yet started are dropped.
  ~SheetPipeline();

  // Queues a job, waiting while the queue is full; runs it here when no
  // worker thread could be started. Rethrows a failure of an earlier job.
  void submit(SheetJob job);
  // Waits until every job submitted is done; rethrows the first failure
  // (out of memory) of any.
  void wait();

 private:
  void start_workers();
  void work();
  static void run(SheetJob& job, Deflater& deflater, std::string& xml);
  void rethrow_failure();

  unsigned wanted_;
  size_t capacity_;
  std::mutex mutex_;
  std::condition_variable work_ready_, room_ready_, all_done_;
  std::deque<SheetJob> queue_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
  std::unique_ptr<Deflater> own_deflater_;  // for jobs run on the caller's thread
};

}  // namespace xlsx

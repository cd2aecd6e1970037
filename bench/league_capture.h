#pragma once
// What the pipeline benchmarks share: a temporary folder holding the sample
// season, and a listener that keeps each finished sheet's cells for the
// yardstick to write the same.
#include <filesystem>
#include <string>
#include <vector>

#include "bench/yardstick.h"
#include "sheet/process.h"

namespace bench {

// <temp>/gamelog-bench-<name>-<pid>, with the sample season in season/; made once.
std::filesystem::path sample_work_dir(const std::string& name);

// Every team of work/season in one run, into a new work/league.xlsx; keep:
// where the finished sheets' cells go, or nullptr.
void run_league(const std::filesystem::path& work, std::vector<CapturedSheet>* keep = nullptr);

class CaptureListener : public sheet::ProcessListener {
 public:
  // sheets: where the finished sheets' cells go, or nullptr to keep none.
  explicit CaptureListener(std::vector<CapturedSheet>* sheets) : sheets_(sheets) {}
  void player_started(int, int, const std::string&) override {}
  void sheet_written(const std::string&) override {}
  void player_failed(const std::string& player, const std::string& reason) override;
  void sheet_finished(const xlsx::Worksheet& ws) override {
    if (sheets_) sheets_->push_back(capture(ws));
  }

 private:
  std::vector<CapturedSheet>* sheets_;
};

}  // namespace bench

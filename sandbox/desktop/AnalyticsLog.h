#pragma once
// Analytics events of the desktop SDK, one JSON object a line, appended to
// analytics.jsonl in the data folder.
#include <filesystem>
#include <fstream>
#include <string>

namespace sandbox {

class AnalyticsLog {
 public:
  static constexpr const char* FileName = "analytics.jsonl";
  // An empty folder keeps events in memory only.
  explicit AnalyticsLog(const std::filesystem::path& dataDir);
  void append(const std::string& jsonLine);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace sandbox

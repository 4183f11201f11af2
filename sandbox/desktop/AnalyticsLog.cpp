/*
 * Appends event lines to a file, flushing each so it outlasts a crash of the process; with no open
 * file, append does nothing.
 */
#include "sandbox/desktop/AnalyticsLog.h"

#include "engine/core/Log.h"

namespace sandbox {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return;
  std::error_code ec;
  // A failure here does not throw; the open below reports it.
  std::filesystem::create_directories(dataDir, ec);
  file_ = dataDir / FileName;
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_) engine::log::error("desktop SDK: cannot write " + file_.string());
}

void AnalyticsLog::append(const std::string& jsonLine) {
  if (!out_) return;
  out_ << jsonLine << '\n';
  out_.flush();
}

}  // namespace sandbox

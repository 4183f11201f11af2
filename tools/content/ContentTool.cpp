/*
 * Maps resource paths to output files, and reads and writes whole files in binary mode, throwing
 * when a file cannot be opened for reading or written.
 */
#include "ContentTool.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

std::filesystem::path ContentContext::output(const std::string& resourcePath,
                                             std::string_view ext) const {
  // The extension is joined to the string before the path is built; a separate path component
  // would turn it into a file inside a folder.
  std::filesystem::path p = out / (resourcePath + std::string(ext));
  std::filesystem::create_directories(p.parent_path());
  return p;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFileIfChanged(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  // With the error code, a failed check does not throw but counts as absent, so the write is
  // tried.
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (ss.str() == bytes) return;
  }
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace content

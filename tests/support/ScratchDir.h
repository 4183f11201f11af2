/*
 * Creates a folder named after the running test plus two random numbers, and deletes it with
 * everything in it on destruction.
 */
#pragma once
// A fresh temporary folder for one test, removed again at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace testsupport {

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Without a running test there is no info, so the plain stem is used.
    std::string stem = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : stem) {
      // Parameterized names contain slashes, which would nest folders: "Sizes/Board.Fits/3"
      // becomes "Sizes_Board.Fits_3".
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() /
            ("puzzle-" + stem + "-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport

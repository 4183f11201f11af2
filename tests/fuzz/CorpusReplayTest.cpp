// Every input kept in the tree for a fuzz target (its corpus, and every crash
// ever found) is run again through the target with the ordinary build, so a
// fixed crash stays fixed. `./dev fuzz` grows the corpora.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/FileIO.h"
#include "fuzz/targets/FuzzTargets.h"

namespace fs = std::filesystem;

namespace {

// A type of its own, so that the replay loop catches only a failed property and no other
// exception.
struct PropertyFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<fs::path> inputsOf(const std::string& target) {
  std::vector<fs::path> out;
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path dir = fs::path(PUZZLE_SOURCE_DIR) / "fuzz" / kind / target;
    std::error_code ec;
    // A missing directory sets ec and ends the loop at once, so a target with no crashes folder
    // simply adds nothing.
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && it->path().filename() != ".keep") out.push_back(it->path());
  }
  // Directory order is unspecified; sorting makes the inputs run in the same order each time.
  std::sort(out.begin(), out.end());
  return out;
}

class CorpusReplay : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The handler is shared by the whole process, so TearDown has to clear it again. Throwing
    // unwinds out of the target and lets the loop go on to the next file.
    fuzz::setFailureHandler([](const std::string& what) { throw PropertyFailed(what); });
  }
  void TearDown() override { fuzz::setFailureHandler(nullptr); }
};

}  // namespace

TEST_P(CorpusReplay, EveryKeptInputRunsCleanly) {
  const fuzz::Target* target = fuzz::find(GetParam());
  ASSERT_NE(target, nullptr);
  const auto inputs = inputsOf(GetParam());
  EXPECT_FALSE(inputs.empty()) << "a target without a corpus proves nothing";
  for (const auto& file : inputs) {
    auto bytes = engine::files::readRegular(file.string());
    ASSERT_TRUE(bytes) << file;
    try {
      target->run(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    } catch (const PropertyFailed& e) {
      // Not fatal, so one run reports each failing input along with its file.
      ADD_FAILURE() << file << ": " << e.what();
    }
  }
}

// Makes one test per registered target. The target's name also becomes the test's name, so it must
// be unique and hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn([] {
                           std::vector<std::string> names;
                           for (const auto& t : fuzz::targets()) names.push_back(t.name);
                           return names;
                         }()),
                         [](const auto& info) { return info.param; });

// The 300 stages: the cut of each picture into pieces (a template of the
// board's node format) and its painted picture. Stages are independent, so
// they are made on all cores.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/Generators.h"
#include "tools/content/pictures/PicturePainter.h"
#include "tools/content/stages/PieceCutter.h"
#include "tools/content/stages/StageLayout.h"
#include "tools/content/stages/StageWriter.h"

namespace content {

void GenerateStages(const ContentContext& ctx, int first, int count) {
  const int last = std::min(first + count, layout::kStageCount);
  // Make the folders once, before the workers race for them.
  ctx.output("Prefabs/Blocks/stage_0", ".json");
  ctx.output("Pictures/stage_0", ".png");
  std::atomic<int> next{first};
  std::mutex errorLock;
  std::string error;
  auto work = [&] {
    for (int s; (s = next++) < last;) {
      try {
        const Cut cut = cutGrid(layout::kCols, layout::kRows, layout::pieceCount(s), std::uint64_t(s) + 1);
        const std::string picture = "Pictures/stage_" + std::to_string(s);
        writeFileIfChanged(ctx.output(picture, ".png"), paintPicture(s));
        writeFileIfChanged(ctx.output("Prefabs/Blocks/stage_" + std::to_string(s), ".json"),
                           stageJson(s, cut, picture));
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(errorLock);
        error = "stage " + std::to_string(s) + ": " + e.what();
      }
    }
  };
  const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace content

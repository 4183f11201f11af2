// The helpers the screens call often: amount texts and rounding (every
// money display), the request signature digest and encoding, the table
// workbook read (the build's conversion) and a cached sound effect (every
// button press). Goals: text and rounding under 1 us, a play from the clip
// cache without touching the disk, the task workbook read under 5 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/codec/Base64.h"
#include "engine/codec/FloatText.h"
#include "engine/codec/Md5.h"
#include "game/core/ExcelRead.h"
#include "game/core/Utils.h"

namespace {

void BM_FloatText(benchmark::State& state) {
  float v = 38.8f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::floatText(v));
    v += 0.01f;
  }
}
BENCHMARK(BM_FloatText);

void BM_SaveFloat_Two(benchmark::State& state) {
  float v = 2.345678f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Utils::SaveFloat_Two(v));
    v += 0.001f;
  }
}
BENCHMARK(BM_SaveFloat_Two);

void BM_Md5AndBase64OfARequest(benchmark::State& state) {
  const std::string body(512, 'x');
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::codec::md5Hex(body));
    benchmark::DoNotOptimize(engine::codec::base64Encode(body));
  }
}
BENCHMARK(BM_Md5AndBase64OfARequest);

void BM_ReadTaskWorkbook(benchmark::State& state) {
  const std::string path = std::string(PUZZLE_CONTENT_SOURCE_DIR) + "/tables/tasks.xlsx";
  for (auto _ : state) benchmark::DoNotOptimize(ExcelRead::ReadtaskDatas(path));
}
BENCHMARK(BM_ReadTaskWorkbook)->Unit(benchmark::kMicrosecond);

void BM_PlayCachedEffect(benchmark::State& state) {
  engine::audio::useDummyDriver();
  engine::audio::AudioSource source;
  engine::audio::Clips::load("Music/click");
  for (auto _ : state) {
    source.setClip(engine::audio::Clips::load("Music/click"));
    source.play();
  }
  if (engine::audio::Clips::diskReads() != 1) state.SkipWithError("a play read the disk again");
  engine::audio::close();
}
BENCHMARK(BM_PlayCachedEffect);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// The run's answers from its players' records: summary.json (every figure
// of the report), summary.csv (one row a player) and report.html (the plots,
// with Chart.js inlined so that the page works offline and alone). The
// tiers and the profile the run used are written beside them, so that two
// runs can be compared.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What a run was asked for: written to run.json, read back by merge.
struct RunSettings {
  int players = 0;
  int days = 0;
  std::uint32_t seed = 0;
  std::string shard = "1/1";
  bool jni = false;
  nlohmann::json profile;
  nlohmann::json tiers;  // the cash service's withdrawal configuration
  nlohmann::json formulas;  // the reward formulas' inputs of the game that ran

  nlohmann::json ToJson() const;
  static bool FromJson(const nlohmann::json& j, RunSettings& out);
};

// "p0001": a player's folder under players/.
std::string playerName(int index);

// Reads players/*/records.jsonl of every run folder (the slices of one run,
// or one run alone) and writes the summary files into `out`. Answers false,
// with a line on stderr, when the runs do not belong together or a file
// cannot be written.
bool writeReport(const std::filesystem::path& out, const std::vector<std::filesystem::path>& runs);

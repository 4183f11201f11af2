#pragma once
// report.html: one self-contained page (Chart.js from Debian's
// libjs-chart.js inlined, the figures as a JSON block) that plots a run's
// summary.json and lists the tiers and the profile it used.
#include <string>

#include <nlohmann/json.hpp>

std::string reportPage(const nlohmann::json& summary);

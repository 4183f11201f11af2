/*
 * Builds the report as one string in a fixed order: head and styles, the Chart.js source, the
 * figures as a global DATA, then the body with the script that draws them. The order matters
 * because a browser runs inline scripts as it reaches them, so the drawing script needs DATA, and
 * Chart if there is one, defined above it. The C++ side only joins text; the choice of tables,
 * charts and units is made in the page's script. Markup and script meet through element ids, so an
 * id has to be changed in both places.
 */
#include "app/simulate/ReportPage.h"

#include <fstream>
#include <iterator>

namespace {

// Debian's libjs-chart.js.
constexpr const char* kChartJs = "/usr/share/javascript/chart.js/chart.min.js";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// because the iterator over a failed stream is at its end from the start; reportPage takes an
// empty result to mean that Chart.js is not installed.
std::string readFile(const char* file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// JSON inside a <script> element: no "<" may close it early.
std::string scriptSafe(const std::string& json) {
  std::string out;
  // Only a lower bound, since each replaced character grows from one byte to six.
  out.reserve(json.size());
  for (char c : json) {
    if (c == '<') out += "\\u003c";
    else out += c;
  }
  return out;
}

// Leaves the head element open: kBody starts by closing it, which lets reportPage put the library
// and the data in between. The grid fits as many columns of at least 520 px as the width allows.
// With 1100 px of content, two need 2 * 520 + 18 = 1058 and fit, while three would need 3 * 520 +
// 2 * 18 = 1596.
const char* kHead = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8">
<title>Economy simulation</title>
<style>
body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa}
h1{margin:0 0 4px}
.grid{display:grid;grid-template-columns:repeat(auto-fit,minmax(520px,1fr));gap:18px}
.card{background:#fff;border:1px solid #ddd;border-radius:8px;padding:12px}
.card h2{font-size:16px;margin:0 0 8px}
table{border-collapse:collapse;font-size:13px}
td,th{border:1px solid #ddd;padding:3px 8px;text-align:right}
th{background:#f0f0f0}
pre{font-size:12px;background:#f4f4f4;padding:8px;overflow:auto;max-height:320px}
#trouble{color:#b00}
</style>
)";

// The script fills the tables first, so they are there even when Chart is undefined and it returns
// early. In bandChart the 90 % line fills towards the dataset before it ('-1'), so the 10 % line
// must stay directly ahead of it. A tier that no player reached gives null, which leaves a gap
// instead of a bar of 0. Shares come as fractions: 0.25 is drawn as 25 %. Colours repeat after
// nine paths. The data-rendered attribute is set last, after the charts are made with animation
// off, so its presence means the script ran to its end.
const char* kBody = R"(</head><body>
<h1>Economy simulation</h1>
<div id="facts"></div>
<div id="trouble"></div>
<div class="grid">
<div class="card"><h2>Balance over levels (yuan: median, 10-90 % band)</h2><canvas id="balanceLevels"></canvas></div>
<div class="card"><h2>Balance over days (yuan at each day's end: median, 10-90 % band)</h2><canvas id="balanceDays"></canvas></div>
<div class="card"><h2>Payout per level by path (mean yuan a player)</h2><canvas id="payout"></canvas></div>
<div class="card"><h2>Rewarded videos per yuan earned, by day</h2><canvas id="videos"></canvas></div>
<div class="card"><h2>Levels and days to each withdrawal tier (median, first paid withdrawal)</h2><canvas id="toTier"></canvas></div>
<div class="card"><h2>Share of players reaching each tier</h2><canvas id="tierShare"></canvas></div>
<div class="card"><h2>Money withdrawn against money still owed (yuan, all players)</h2><canvas id="owed"></canvas></div>
<div class="card"><h2>Earned by path (yuan, all players)</h2><table id="paths"></table>
<h2 style="margin-top:14px">Ads opened by position (all players)</h2><table id="ads"></table></div>
<div class="card"><h2>Withdrawal tiers the cash service used</h2><pre id="tiers"></pre></div>
<div class="card"><h2>Profile</h2><pre id="profile"></pre></div>
<div class="card"><h2>Reward formulas of the game that ran (yuan, or a factor of the plain amount, by balance tier)</h2><table id="formulas"></table></div>
</div>
<script>
(function () {
  var S = DATA;
  var trouble = document.getElementById('trouble');
  var run = S.run;
  document.getElementById('facts').textContent =
    S.players + ' players, ' + run.days + ' days, profile ' + run.profile.name + ', seed ' + run.seed +
    (run.jni ? ', through JNI' : '') + ': ' + S.levels + ' levels, ' + S.earned + ' yuan earned, ' + S.withdrawn +
    ' withdrawn, ' + S.owed + ' still owed, ' + S.rewardedVideos + ' rewarded videos (' + S.videosPerYuan + ' a yuan)';
  document.getElementById('tiers').textContent = JSON.stringify(run.tiers, null, 2);
  document.getElementById('profile').textContent = JSON.stringify(run.profile, null, 2);
  var formulas = document.getElementById('formulas');
  var f = run.formulas || {};
  var bounds = f.balanceTiersUpTo || [];
  var head = '<tr><th>table</th>';
  for (var i = 0; i < 4; ++i) head += '<th>' + (i < bounds.length ? 'up to ' + bounds[i] : 'above ' + bounds[bounds.length - 1]) + '</th>';
  formulas.innerHTML = head + '</tr>';
  (f.tables || []).forEach(function (t) {
    var tr = document.createElement('tr');
    var name = document.createElement('td'); name.textContent = t.name + (t.factorOfPlain ? ' (x plain)' : ''); name.style.textAlign = 'left';
    tr.appendChild(name);
    t.byBalanceTier.forEach(function (r) {
      var td = document.createElement('td'); td.textContent = r[0] === r[1] ? r[0] : r[0] + ' - ' + r[1]; tr.appendChild(td);
    });
    formulas.appendChild(tr);
  });
  if (f.newPlayer !== undefined) {
    var tr = document.createElement('tr');
    tr.innerHTML = '<td style="text-align:left">new player; task plain</td><td colspan="4">' + f.newPlayer + '; ' + f.taskPlain + '</td>';
    formulas.appendChild(tr);
  }
  var table = document.getElementById('paths');
  table.innerHTML = '<tr><th>path</th><th>yuan</th></tr>';
  Object.keys(S.earnedByPath).forEach(function (p) {
    var tr = document.createElement('tr');
    var a = document.createElement('td'); a.textContent = p; a.style.textAlign = 'left';
    var b = document.createElement('td'); b.textContent = S.earnedByPath[p];
    tr.appendChild(a); tr.appendChild(b); table.appendChild(tr);
  });
  var ads = document.getElementById('ads');
  ads.innerHTML = '<tr><th>position</th><th>opened</th></tr>';
  Object.keys(S.adsByPosition || {}).forEach(function (p) {
    var tr = document.createElement('tr');
    var a = document.createElement('td'); a.textContent = p; a.style.textAlign = 'left';
    var b = document.createElement('td'); b.textContent = S.adsByPosition[p];
    tr.appendChild(a); tr.appendChild(b); ads.appendChild(tr);
  });
  if (typeof Chart === 'undefined') {
    trouble.textContent = 'Chart.js is missing (install libjs-chart.js and run the report again): figures only.';
    return;
  }
  Chart.defaults.animation = false;
  var colors = ['#e4572e', '#29335c', '#f3a712', '#669bbc', '#a8c686', '#8e6c8a', '#4c956c', '#d1495b', '#00798c'];
  function bandChart(id, rows, key, label) {
    var xs = rows.map(function (r) { return r[key]; });
    new Chart(document.getElementById(id), {
      type: 'line',
      data: {labels: xs, datasets: [
        {label: '10 %', data: rows.map(function (r) { return r.p10; }), borderColor: 'rgba(228,87,46,0.3)', pointRadius: 0, fill: false},
        {label: '90 %', data: rows.map(function (r) { return r.p90; }), borderColor: 'rgba(228,87,46,0.3)', backgroundColor: 'rgba(228,87,46,0.18)', pointRadius: 0, fill: '-1'},
        {label: 'median', data: rows.map(function (r) { return r.median; }), borderColor: '#e4572e', backgroundColor: '#e4572e',
         pointRadius: rows.length < 40 ? 3 : 0, fill: false}]},
      options: {scales: {x: {title: {display: true, text: label}}, y: {title: {display: true, text: 'yuan'}}}}
    });
  }
  bandChart('balanceLevels', S.balanceByLevel, 'level', 'level');
  bandChart('balanceDays', S.byDay, 'day', 'day');
  var paths = Object.keys(S.payoutPerLevel);
  var levels = S.balanceByLevel.map(function (r) { return r.level; });
  new Chart(document.getElementById('payout'), {
    type: 'bar',
    data: {labels: levels, datasets: paths.map(function (p, i) {
      return {label: p, data: S.payoutPerLevel[p].slice(0, levels.length), backgroundColor: colors[i % colors.length]};
    })},
    options: {scales: {x: {stacked: true, title: {display: true, text: 'level'}}, y: {stacked: true, title: {display: true, text: 'yuan'}}}}
  });
  new Chart(document.getElementById('videos'), {
    type: 'bar',
    data: {labels: S.byDay.map(function (r) { return r.day; }),
           datasets: [{label: 'videos per yuan', data: S.byDay.map(function (r) { return r.videosPerYuan; }), backgroundColor: '#29335c'}]},
    options: {scales: {x: {title: {display: true, text: 'day'}}}}
  });
  var tiers = S.tiers.map(function (t) { return t.tier + ' yuan'; });
  new Chart(document.getElementById('toTier'), {
    type: 'bar',
    data: {labels: tiers, datasets: [
      {label: 'levels', data: S.tiers.map(function (t) { return t.levels.players ? t.levels.median : null; }), backgroundColor: '#f3a712', yAxisID: 'y'},
      {label: 'days', data: S.tiers.map(function (t) { return t.days.players ? t.days.median : null; }), backgroundColor: '#669bbc', yAxisID: 'y1'}]},
    options: {scales: {y: {position: 'left', title: {display: true, text: 'levels'}},
                       y1: {position: 'right', grid: {drawOnChartArea: false}, title: {display: true, text: 'days'}}}}
  });
  new Chart(document.getElementById('tierShare'), {
    type: 'bar',
    data: {labels: tiers, datasets: [
      {label: 'withdrew the tier', data: S.tiers.map(function (t) { return 100 * t.withdrawnShare; }), backgroundColor: '#4c956c'},
      {label: 'balance reached the tier', data: S.tiers.map(function (t) { return 100 * t.balanceReachedShare; }), backgroundColor: '#a8c686'}]},
    options: {scales: {y: {min: 0, max: 100, title: {display: true, text: '% of players'}}}}
  });
  new Chart(document.getElementById('owed'), {
    type: 'bar',
    data: {labels: S.byDay.map(function (r) { return r.day; }), datasets: [
      {label: 'withdrawn so far', data: S.byDay.map(function (r) { return r.withdrawn; }), backgroundColor: '#29335c'},
      {label: 'still owed (balances)', data: S.byDay.map(function (r) { return r.owed; }), backgroundColor: '#d1495b'}]},
    options: {scales: {x: {stacked: true, title: {display: true, text: 'day'}}, y: {stacked: true, title: {display: true, text: 'yuan'}}}}
  });
  document.title = 'Economy simulation: ' + run.profile.name;
  document.body.setAttribute('data-rendered', 'yes');
})();
</script>
</body></html>
)";

}  // namespace

// The summary's shape is not checked here. The script reads run.profile, earnedByPath,
// payoutPerLevel, balanceByLevel, byDay and tiers directly, and has an empty fallback for
// run.formulas and adsByPosition. A missing required field therefore shows up as a script error in
// the browser, not as a failure of this function.
std::string reportPage(const nlohmann::json& summary) {
  std::string page = kHead;
  const std::string chart = readFile(kChartJs);
  // Without the library the page is still built, and its script shows the notice in the trouble
  // line. The source goes in as read, not through scriptSafe: that escape is only good inside
  // strings and would break a comparison in code.
  if (!chart.empty()) page += "<script>\n" + chart + "\n</script>\n";
  // The JSON text doubles as a JavaScript expression, so the page needs no parsing step. dump()
  // throws if a string in the summary is not valid UTF-8.
  page += "<script>var DATA = " + scriptSafe(summary.dump()) + ";</script>\n";
  page += kBody;
  return page;
}

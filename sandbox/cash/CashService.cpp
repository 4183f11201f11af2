/*
 * Acts as a local cash backend: it logs guests in, binds WeChat accounts, counts progress and
 * records withdrawals in SQLite without moving money. GuestLogin or GetUser sets session_, and
 * binding, counting, listing and withdrawing answer 401 until one of them has succeeded. Counts
 * gathered in the progress table are compared with a tier's requirements when a withdrawal is
 * asked for. A granted one adds to the tier's use and to the history. Replies share one JSON
 * envelope of code, message and data.
 */
#include "sandbox/cash/CashService.h"

#include <openssl/evp.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sandbox/SqliteDb.h"

namespace sandbox {

namespace {
using nlohmann::json;

// Run at each start; IF NOT EXISTS leaves present tables alone, so a column added here does not
// reach an existing file. The keys carry rules too: one account per device, one counter per user
// and type, one sign row per user and day.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  userid TEXT PRIMARY KEY, device TEXT UNIQUE, token_hash TEXT NOT NULL,
  nickname TEXT NOT NULL, head TEXT NOT NULL, openid TEXT NOT NULL,
  user_type TEXT NOT NULL, logins INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS progress(
  userid TEXT NOT NULL, type TEXT NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY(userid, type));
CREATE TABLE IF NOT EXISTS tier_used(
  userid TEXT NOT NULL, tier_id INTEGER NOT NULL, used INTEGER NOT NULL,
  PRIMARY KEY(userid, tier_id));
CREATE TABLE IF NOT EXISTS history(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, userid TEXT NOT NULL,
  date TEXT NOT NULL, amount TEXT NOT NULL, state TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sign_days(
  userid TEXT NOT NULL, day TEXT NOT NULL, PRIMARY KEY(userid, day));
)sql";

// The counters RecordRequire accepts. A tier requirement of a type outside this list would stay at
// 0, as nothing here could raise it.
const char* const kRequireTypes[] = {"pass", "video", "sign", "lottery", "redpass", "fenhongshen"};

// Tokens are kept only as their SHA-256, so the state file holds no secret.
std::string hashToken(const std::string& token) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(token.data(), token.size(), md, &len, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < len; ++i) {
    // High half first: the byte 0xAF becomes "af", so the 32 bytes of a SHA-256 give 64
    // characters.
    out += hex[md[i] >> 4];
    out += hex[md[i] & 15];
  }
  return out;
}

// Each digit carries 4 bits, so the 32 digits of a login token hold 128. They are drawn directly
// from the random device, not from a seeded generator.
std::string randomHex(size_t n) {
  static std::random_device rd;
  std::uniform_int_distribution<int> d(0, 15);
  static const char* hex = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += hex[d(rd)];
  return s;
}

std::string envelope(int code, const std::string& message, json data) {
  return json{{"code", code}, {"message", message}, {"data", std::move(data)}}.dump();
}

// Data stays an object, though an empty one, so a refusal has the same shape as a success.
CashReply refuse(int code, const std::string& message) {
  return {false, envelope(code, message, json::object())};
}

std::string localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  // The date fills the first ten characters, which markSignDay cuts off as the day.
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// What an account has reached, read in two queries for a whole ladder.
struct AccountCounts {
  std::map<std::string, int, std::less<>> progress;  // by requirement type
  std::map<int, int> used;                           // withdrawals by tier id

  AccountCounts(SqliteDb& db, const std::string& user) {
    for (auto& row : db.query("SELECT type, count FROM progress WHERE userid=?1", {user}))
      progress[textOf(row[0])] = int(intOf(row[1]));
    for (auto& row : db.query("SELECT tier_id, used FROM tier_used WHERE userid=?1", {user}))
      used[int(intOf(row[0]))] = int(intOf(row[1]));
  }
  int progressOf(const std::string& type) const {
    auto it = progress.find(type);
    // Rows appear with the first count, so a missing one means 0.
    return it == progress.end() ? 0 : it->second;
  }
  int usedOf(int tierId) const {
    auto it = used.find(tierId);
    return it == used.end() ? 0 : it->second;
  }
};

// A tier as this account sees it: withdrawals left and progress reached.
json tierJson(const AccountCounts& counts, const CashTier& t) {
  json reqs = json::array();
  for (const auto& r : t.requirements) {
    // Capped at the need: a count of 7 against a need of 5 is shown as 5.
    int real = std::min(counts.progressOf(r.type), r.need);
    reqs.push_back({{"txt", r.txt}, {"need", r.need}, {"real", real}, {"type", r.type}, {"name", r.name}});
  }
  // total_num goes out as what is left: 3 allowed and 1 used gives 2. It stops at 0 even if the
  // configured total was lowered below the number already used.
  return {{"amount", t.amount},   {"grade", t.grade},
          {"total_num", std::max(0, t.total_num - counts.usedOf(t.id))},
          {"isWithdraw", t.isWithdraw}, {"day_num", t.day_num}, {"id", t.id},
          {"type", t.type},       {"isActive", t.isActive}, {"mark", t.mark},
          {"desc", t.desc},       {"requires", std::move(reqs)}};
}

json listsJson(SqliteDb& db, const std::string& user, const CashTiers& tiers) {
  // Read once and shared by the three lists, so they show the same moment and the number of
  // queries does not grow with the tiers.
  const AccountCounts counts(db, user);
  auto list = [&](const std::vector<CashTier>& v) {
    json a = json::array();
    for (const auto& t : v) a.push_back(tierJson(counts, t));
    return a;
  };
  return {{"conditionList", list(tiers.conditionList)},
          {"sevenList", list(tiers.sevenList)},
          {"lucklyList", list(tiers.lucklyList)}};
}

json historyJson(SqliteDb& db, const std::string& user) {
  json a = json::array();
  // seq grows with each insert, so the newest withdrawal comes first, even when two share a date.
  // The stored state is sent under the name "desc".
  for (auto& row : db.query("SELECT date, amount, state FROM history WHERE userid=?1 ORDER BY seq DESC", {user})) {
    a.push_back({{"date", textOf(row[0])}, {"amount", textOf(row[1])}, {"desc", textOf(row[2])}});
  }
  return a;
}

}  // namespace

CashService::CashService(const std::filesystem::path& dbFile, CashTiers tiers, std::string deviceId,
                         Clock clock)
    : db_(std::make_unique<SqliteDb>(dbFile)),
      tiers_(std::move(tiers)),
      deviceId_(std::move(deviceId)),
      clock_(std::move(clock)) {
  db_->script(kSchema);
}

// Defined here, where SqliteDb is a complete type, as destroying the pointer to it requires.
CashService::~CashService() = default;

// A supplied clock replaces local time for both sign days and withdrawal dates. Its text has to
// begin with a ten-character date as localNow's does.
std::string CashService::now() const { return clock_ ? clock_() : localNow(); }

// Counts at most one sign per calendar day: three logins spread over two days make 2. It opens no
// transaction itself, so callers wrap it in one; otherwise a failure between the two inserts could
// leave the day marked but not counted, and the early return would keep it so.
void CashService::markSignDay(const std::string& userId) {
  std::string day = now().substr(0, 10);
  auto before = db_->query("SELECT 1 FROM sign_days WHERE userid=?1 AND day=?2", {userId, day});
  if (!before.empty()) return;
  db_->exec("INSERT INTO sign_days(userid, day) VALUES(?1, ?2)", {userId, day});
  db_->exec("INSERT INTO progress(userid, type, count) VALUES(?1, 'sign', 1) "
            "ON CONFLICT(userid, type) DO UPDATE SET count = count + 1",
            {userId});
}

CashReply CashService::GuestLogin() {
  std::string token = randomHex(32);
  std::string userId;
  bool isNew = false;
  db_->transaction([&] {
    auto rows = db_->query("SELECT userid FROM accounts WHERE device=?1", {deviceId_});
    if (rows.empty()) {
      auto count = db_->query("SELECT COUNT(*) FROM accounts");
      // The first account gets 100001, the next 100002. This relies on accounts not being deleted,
      // since a lower count would give out a number already in use. The immediate transaction
      // keeps another connection from inserting between the count and the insert.
      userId = std::to_string(100001 + intOf(count[0][0]));
      isNew = true;
      // The nickname ends in the last four digits of the id: user 100001 becomes "游客0001". The
      // empty openid marks an account not yet bound.
      db_->exec("INSERT INTO accounts(userid, device, token_hash, nickname, head, openid, user_type) "
                "VALUES(?1, ?2, ?3, ?4, '', '', 'guest')",
                {userId, deviceId_, hashToken(token), "游客" + userId.substr(userId.size() - 4)});
    } else {
      userId = textOf(rows[0][0]);
      // A device keeps its account but gets a new token at each login, and the one before it stops
      // working in GetUser.
      db_->exec("UPDATE accounts SET token_hash=?2 WHERE userid=?1", {userId, hashToken(token)});
    }
    db_->exec("UPDATE accounts SET logins = logins + 1 WHERE userid=?1", {userId});
    markSignDay(userId);
  });
  // Set only after the commit, so a login that throws leaves the previous session in place.
  session_ = userId;
  engine::log::info("sandbox cash: guest login of user " + userId + (isNew ? " (new)" : ""));
  auto rows = db_->query("SELECT nickname, head, openid, user_type FROM accounts WHERE userid=?1", {userId});
  // The plain token goes out in this reply; it cannot be read back from the database, which has
  // just its hash.
  json data{{"apiToken", token},          {"head", textOf(rows[0][1])}, {"isNew", isNew ? "1" : "0"},
            {"nickName", textOf(rows[0][0])}, {"openid", textOf(rows[0][2])},
            {"userType", textOf(rows[0][3])}, {"userid", userId}};
  return {true, envelope(200, "ok", std::move(data))};
}

CashReply CashService::GetUser(const std::string& userId, const std::string& apiToken) {
  auto rows = db_->query("SELECT token_hash, nickname, head, openid, user_type FROM accounts WHERE userid=?1",
                         {userId});
  // An unknown user and a wrong token get the same answer. The empty check comes first because
  // rows[0] exists only when the user was found.
  if (rows.empty() || apiToken.empty() || textOf(rows[0][0]) != hashToken(apiToken)) {
    engine::log::warning("sandbox cash: user lookup refused for user " + userId);
    return refuse(401, "登录已失效，请重新登录");
  }
  // Resuming with a token counts as the day's sign just as a login does, but leaves the login
  // counter alone.
  db_->transaction([&] { markSignDay(userId); });
  session_ = userId;
  json data{{"apiToken", apiToken},        {"head", textOf(rows[0][2])}, {"isNew", "0"},
            {"nickName", textOf(rows[0][1])}, {"openid", textOf(rows[0][3])},
            {"userType", textOf(rows[0][4])}, {"userid", userId}};
  return {true, envelope(200, "ok", std::move(data))};
}

CashReply CashService::BindWX(const std::string& openId, const std::string& accessToken,
                              const std::string& nickName, const std::string& head) {
  if (!session_) return refuse(401, "请先登录");
  if (openId.empty() || accessToken.empty()) return refuse(400, "微信授权失败，请重试");
  // The caller's own account is left out, so binding the same WeChat again is allowed and
  // refreshes the nickname and head.
  auto other = db_->query("SELECT userid FROM accounts WHERE openid=?1 AND userid<>?2", {openId, *session_});
  if (!other.empty()) return refuse(409, "该微信已绑定其他账号");
  db_->exec("UPDATE accounts SET openid=?2, nickname=?3, head=?4, user_type='wx' WHERE userid=?1",
            {*session_, openId, nickName, head});
  engine::log::info("sandbox cash: user " + *session_ + " bound to WeChat " + openId);
  return {true, envelope(200, "ok", json{{"bindSucc", true}, {"bindMessage", "绑定成功"}})};
}

CashReply CashService::RecordRequire(const std::string& requireType) {
  if (!session_) return refuse(401, "请先登录");
  bool known = false;
  for (auto* t : kRequireTypes) known = known || requireType == t;
  if (!known) return refuse(400, "未知的任务类型");
  // Declared outside the lambda so that the lists outlive the transaction and are sent only once
  // it has committed.
  json lists;
  // One transaction: the lists answered are the state this count made.
  db_->transaction([&] {
    db_->exec("INSERT INTO progress(userid, type, count) VALUES(?1, ?2, 1) "
              "ON CONFLICT(userid, type) DO UPDATE SET count = count + 1",
              {*session_, requireType});
    lists = listsJson(*db_, *session_, tiers_);
  });
  return {true, envelope(200, "ok", std::move(lists))};
}

CashReply CashService::WithDrawConfig() {
  if (!session_) return refuse(401, "请先登录");
  json data{{"withdrawHistory", historyJson(*db_, *session_)},
            {"withDrawConfig", listsJson(*db_, *session_, tiers_)}};
  return {true, envelope(200, "ok", std::move(data))};
}

int CashService::ProgressOf(const std::string& userId, const std::string& type) const {
  // Needs no session, and gives 0 for an unknown user or type.
  return AccountCounts(*db_, userId).progressOf(type);
}

CashReply CashService::RequireWithDraw(const std::string& drawId, const std::string& userType, float amount) {
  if (!session_) return refuse(401, "请先登录");
  const std::string& user = *session_;
  int id = 0;
  try {
    size_t used = 0;
    id = std::stoi(drawId, &used);
    // stoi stops at the first character that is no digit: "12abc" gives 12 with 2 of 5 characters
    // used. The throw sends that to the same refusal as empty, non-numeric or overflowing text.
    if (used != drawId.size()) throw std::invalid_argument(drawId);
  } catch (const std::exception&) {
    return refuse(404, "提现档位不存在");
  }
  const CashTier* tier = tiers_.find(id);
  // A tier that is switched off is answered as if it did not exist.
  if (!tier || !tier->isActive) return refuse(404, "提现档位不存在");
  auto account = db_->query("SELECT openid, user_type FROM accounts WHERE userid=?1", {user});
  // Guests have an empty openid, so they stop here until BindWX has filled it.
  if (account.empty() || textOf(account[0][0]).empty() || userType != "wx") {
    return refuse(403, "请先绑定微信");
  }
  // The amount arrives as a float, which cannot hold most decimals exactly, so 0.005 of difference
  // is allowed: 0.3 passes against "0.3", while 0.31 is refused. The tier's amount has to begin
  // with a number, or stod throws.
  if (std::fabs(std::stod(tier->amount) - double(amount)) > 0.005) return refuse(400, "提现金额有误");
  const AccountCounts counts(*db_, user);
  // Uses the uncapped difference: 2 allowed and 2 used leaves 0 and is refused.
  if (tier->total_num - counts.usedOf(id) <= 0) return refuse(403, "该档位提现次数已用完");
  for (const auto& r : tier->requirements) {
    // Reaching the need exactly is enough, and the first unmet requirement is the one named.
    // Progress is compared but not spent, so the same counts can serve a tier's next withdrawal
    // and other tiers.
    if (counts.progressOf(r.type) < r.need) return refuse(403, "未达到提现条件：" + r.txt);
  }
  std::string date = now();
  // The use and its history entry are written together or not at all, so the remaining count and
  // the history cannot drift apart.
  db_->transaction([&] {
    db_->exec("INSERT INTO tier_used(userid, tier_id, used) VALUES(?1, ?2, 1) "
              "ON CONFLICT(userid, tier_id) DO UPDATE SET used = used + 1",
              {user, std::int64_t(id)});
    db_->exec("INSERT INTO history(userid, date, amount, state) VALUES(?1, ?2, ?3, '提现成功')",
              {user, date, tier->amount + "元"});
  });
  engine::log::info("sandbox cash: user " + user + " withdrew " + tier->amount + " from tier " + drawId);
  // Both parts are read after the commit, so the new entry leads the history and the tier already
  // shows one withdrawal fewer.
  json data{{"withdrawHistory", historyJson(*db_, user)},
            {"withdrawSucc", true},
            {"withdrawMessage", "提现成功，" + tier->amount + "元将在24小时内到账"},
            {"withDrawConfig", listsJson(*db_, user, tiers_)}};
  return {true, envelope(200, "ok", std::move(data))};
}

}  // namespace sandbox

#pragma once
// The maker's cash account server as the sandbox plays it: guest accounts per
// device, user lookup by id and token, WeChat binding, requirement progress,
// the withdrawal configuration and withdrawal requests. State lives in its
// own SQLite file. Every operation answers the SDK's success flag and the
// reply text: {"code":..,"message":..,"data":{..}}.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sandbox/cash/CashTiers.h"

namespace sandbox {

class SqliteDb;

// Action names of the SDK's cash service (the second field of its answers).
namespace CashAction {
inline constexpr const char* GuestLogin = "guest_login";
inline constexpr const char* GetUser = "get_user";
inline constexpr const char* BindWx = "bind_wx";
inline constexpr const char* RecordRequire = "record_require";
inline constexpr const char* GetWithdrawConfig = "get_withdraw_config";
inline constexpr const char* RequireWithdraw = "require_withdraw";
}  // namespace CashAction

struct CashReply {
  bool ok = false;
  std::string desc;  // the reply JSON
};

class CashService {
 public:
  // Local date-time "YYYY-MM-DD HH:MM:SS" for history entries and sign days.
  using Clock = std::function<std::string()>;

  CashService(const std::filesystem::path& dbFile, CashTiers tiers, std::string deviceId,
              Clock clock = {});
  ~CashService();

  CashReply GuestLogin();
  CashReply GetUser(const std::string& userId, const std::string& apiToken);
  CashReply BindWX(const std::string& openId, const std::string& accessToken,
                   const std::string& nickName, const std::string& head);
  CashReply RecordRequire(const std::string& requireType);
  CashReply WithDrawConfig();
  CashReply RequireWithDraw(const std::string& drawId, const std::string& userType, float amount);

  // The progress of a requirement type the server holds for an account
  // (for tests and inspection).
  int ProgressOf(const std::string& userId, const std::string& type) const;

  // The account of the running session (set by a login or a user lookup).
  std::optional<std::string> sessionUser() const { return session_; }

  static const char* DbFileName() { return "sandbox_cash.sqlite"; }

 private:
  std::string now() const;
  void markSignDay(const std::string& userId);

  std::unique_ptr<SqliteDb> db_;
  CashTiers tiers_;
  std::string deviceId_;
  Clock clock_;
  std::optional<std::string> session_;
};

}  // namespace sandbox

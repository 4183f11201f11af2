// Replies of the cash account service as the game turns them into player
// state: any text, handed to one of the game's reply handlers (the first
// byte chooses which and whether the SDK called it a success) with a caller
// waiting. A reply that does not hold what its handler reads fails the call;
// nothing may escape, and the waiting caller is told at most once.
#include "engine/core/Engine.h"
#include "engine/store/PrefStore.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/cash/NetServe.h"
#include "game/core/GameRun.h"

namespace fuzz {

int cashReply(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int which = data[0] % 6;
  const bool result = (data[0] / 6) % 2 == 0;
  const std::string desc(textOf(data + 1, size - 1));

  engine::PrefStore store(":memory:");
  engine::PrefStore* before = engine::PrefStore::current();
  engine::PrefStore::setCurrent(&store);
  {
    GameRun run;
    engine::Engine::setSimulated(true);
    NetServe& serve = *NetServe::This();
    int told = 0;
    auto count = [&told](bool) { ++told; };
    serve.action_Login = count;
    serve.action_GetUserInfo = count;
    serve.action_BindWX = count;
    serve.action_UpLoadingCumulativeNumber = count;
    serve.action_GeTxConditionInfo = count;
    serve.action_CumulativeTx = [&told](bool, const std::string&) { ++told; };
    switch (which) {
      case 0: serve.onLogin(result, "guest_login", desc); break;
      case 1: serve.onGetUserInfo(result, "get_user", desc); break;
      case 2: serve.onBindWX(result, "bind_wx", desc); break;
      case 3: serve.onUpLoadingCumulativeNumber(result, "record_require", desc); break;
      case 4: serve.onGeTxConditionInfo(result, "get_withdraw_config", desc); break;
      default: serve.onCumulativeTx(result, "withdraw", desc); break;
    }
    for (int i = 0; i < 2; ++i) engine::Engine::frame();
    if (told > 1) fail("a waiting caller was told " + std::to_string(told) + " times");
    engine::Engine::reset();
  }
  engine::PrefStore::setCurrent(before);
  return 0;
}

}  // namespace fuzz

#include "app/GameSetup.h"

#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/res/SceneFiles.h"
#include "game/cash/HongbaoServer.h"
#include "game/cash/Location.h"
#include "game/core/GameRun.h"
#include "game/core/NetTime.h"
#include "game/startup/GameComponents.h"
#include "sandbox/redpacket/LocationService.h"
#include "sandbox/redpacket/RedPacketKeys.h"
#include "sandbox/redpacket/RedPacketServer.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

namespace {
// The run opens on the loading screen, which loads the game scene when ready.
constexpr int kLoadingScene = 0;

// The maker's services played on loopback for those the configuration does
// not name: the time endpoints, the red-packet server (with keys made for
// this run only) and the IP-location service. The run holds them, so they
// stop when it ends.
struct LocalServices {
  sandbox::LoopbackHttp http;
  // Destroyed before http stops, so that a held answer lets go.
  std::unique_ptr<sandbox::RedPacketServer> redPacket;
};

std::function<std::int64_t()>& timeSource() {
  static std::function<std::int64_t()> source;
  return source;
}

// The loading screen fetches the clock from the time endpoints served here.
void startLocalServices() {
  const engine::Config* config = engine::Config::current();
  auto configured = [&](const char* key) { return config && config->has(key); };
  bool time = !configured(NetTime::ConfigKeyUrls);
  bool redPacket = !configured(HongbaoServer::ConfigReleaseHost);
  bool location = !configured(Location::ConfigUrl);
  if (!time && !redPacket && !location) return;

  LocalServices& local = GameRun::current().get<LocalServices>();
  sandbox::RedPacketKeys keys = sandbox::RedPacketKeys::Generate();
  if (time) sandbox::addTimeEndpoints(local.http, timeSource());
  if (redPacket) local.redPacket = std::make_unique<sandbox::RedPacketServer>(local.http, keys);
  if (location) sandbox::addLocationService(local.http, keys.locationKey);
  if (!local.http.start()) {
    engine::log::error("the local services could not bind a loopback port");
    return;
  }
  std::string origin = local.http.url("");
  if (time) NetTime::SetDateUrls(sandbox::timeEndpointUrls(local.http));
  if (redPacket) HongbaoServer::Use({origin, origin, keys.requestKey, keys.responseKey});
  if (location) Location::UseService(origin, keys.locationKey);
  engine::log::info(std::string("served on loopback port ") + std::to_string(local.http.port()) + ":" +
                    (time ? " time endpoints" : "") + (redPacket ? " red-packet server" : "") +
                    (location ? " IP location" : ""));
}
}  // namespace

void setLocalTimeSource(std::function<std::int64_t()> nowUtcMs) { timeSource() = std::move(nowUtcMs); }

void setUpGame(const Options& options) {
  RegisterGameComponents();
  engine::SceneFiles::install();
  startLocalServices();
}

bool openFirstScene(const Options& options) {
  int index = kLoadingScene;
  if (!options.scene.empty()) {
    auto named = engine::SceneFiles::indexOf(options.scene);
    if (!named) {
      engine::log::error("no scene named " + options.scene);
      return false;
    }
    index = *named;
  }
  if (!engine::SceneFiles::fileOf(index)) {
    engine::log::warning("scene " + std::to_string(index) + " is not there yet; running an empty world");
    return true;
  }
  return engine::SceneManager::loadSceneNow(index);
}

void tearDownGame() { GameRun::current().drop<LocalServices>(); }

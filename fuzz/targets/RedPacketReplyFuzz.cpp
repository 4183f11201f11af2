// Replies of the red-packet server as the game reads them: any text, read
// into each of the four reply kinds and checked against its request's
// signature. A reply that is not a JSON object is refused with its reason;
// nothing else may escape, and a reply verifies only with the right digest.
#include <stdexcept>

#include "fuzz/targets/FuzzTargets.h"
#include "game/cash/HongbaoRequest.h"
#include "game/cash/HongbaoResponse.h"
#include "game/cash/HongbaoServer.h"
#include "game/core/GameRun.h"

namespace fuzz {

namespace {

template <class Request, class Reply>
void readAs(const std::string& text, Request& request) {
  Reply reply;
  try {
    reply.ReadText(text);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).empty()) fail("a refused reply gives no reason");
    return;
  }
  (void)reply.SignValidFor(request);
}

}  // namespace

int redPacketReply(const std::uint8_t* data, std::size_t size) {
  const std::string text(textOf(data, size));
  GameRun run;
  HongbaoServer server;
  server.requestKey = "rq8Kx2mA";
  server.responseKey = "rs4Lp9w";
  HongbaoServer::Use(server);
  AmountRequest amount;
  readAs<AmountRequest, AmountResponse>(text, amount);
  TixianRequest withdrawal;
  readAs<TixianRequest, TixianResponse>(text, withdrawal);
  TixianConfigRequest config;
  readAs<TixianConfigRequest, TixianConfigResponse>(text, config);
  EventRequest event;
  readAs<EventRequest, EventResponse>(text, event);
  // Without the response key nothing verifies, whatever the reply says.
  HongbaoServer::Use(HongbaoServer{});
  AmountResponse unkeyed;
  try {
    unkeyed.ReadText(text);
    if (unkeyed.isSignValid(amount)) fail("a balance reply verified without a response key");
  } catch (const std::runtime_error&) {
  }
  HongbaoServer::Reset();
  return 0;
}

}  // namespace fuzz

#pragma once
// The harness with the desktop SDK's cash server and three time endpoints on
// loopback, for tests of the loading screen and the game screen as scenes.
#include <memory>
#include <string>
#include <vector>

#include "../cash/CashFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Http.h"
#include "game/core/NetTime.h"
#include "game/screens/PopUpPanel.h"
#include "game/sdk/MdRecorder.h"
#include "sandbox/services/LoopbackHttp.h"
#include "sandbox/services/TimeEndpoints.h"

class ScreenFixture : public CashFixture {
 protected:
  void SetUp() override {
    CashFixture::SetUp();
    clock_ = std::make_unique<sandbox::LoopbackHttp>();
    sandbox::addTimeEndpoints(*clock_);
    ASSERT_TRUE(clock_->start());
    NetTime::SetDateUrls(sandbox::timeEndpointUrls(*clock_));
  }
  void TearDown() override {
    CashFixture::TearDown();
    clock_.reset();
  }
  // Frames until pred holds (HTTP answers come in real time), at most seconds of game time.
  template <class Pred>
  bool runUntil(Pred pred, double seconds = 10) {
    for (int k = 0; k < int(seconds * 60); ++k) {
      if (pred()) return true;
      frame();
      if (engine::Http::pendingCount() > 0) engine::Http::pollWait(0.002);
    }
    return pred();
  }
  std::vector<std::string> eventIds(const std::string& prefix = "") const {
    std::vector<std::string> ids;
    for (auto& e : MdRecorder::events())
      if (e.eventId.rfind(prefix, 0) == 0) ids.push_back(e.eventId);
    return ids;
  }
  int count(const std::string& id) const {
    int n = 0;
    for (auto& e : MdRecorder::events()) n += e.eventId == id;
    return n;
  }
  // The shown dialogs on the pop-up layer, by name.
  std::vector<std::string> dialogs() const {
    std::vector<std::string> out;
    if (PopUpPanel* p = PopUpPanel::Registered())
      for (const auto& d : p->node()->children())
        if (d->activeSelf()) out.push_back(d->name());
    return out;
  }
  std::unique_ptr<sandbox::LoopbackHttp> clock_;
};

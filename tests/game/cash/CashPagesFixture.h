#pragma once
// The game scene with the network clock answered, for tests of the
// withdrawal page, its condition view, the lucky wheel and the guide.
#include <chrono>
#include <cstdint>
#include <string>

#include "../screens/ScreenFixture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/DataPrefabs.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResourcesLoad.h"
#include "game/core/Utils.h"
#include "game/cash/TurnTableToggle.h"
#include "game/puzzle/GuideManager.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/UiManager.h"
#include "support/LogCapture.h"

class CashPagesFixture : public ScreenFixture {
 protected:
  // The pages count deadlines in whole seconds on the network clock, across
  // restarts too: the time endpoints answer one instant, so however slowly a
  // loaded machine runs, only the run's own time moves the clock.
  void SetUp() override {
    ScreenFixture::SetUp();
    const auto fixed = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    clock_ = std::make_unique<sandbox::LoopbackHttp>();
    sandbox::addTimeEndpoints(*clock_, [fixed] { return std::int64_t(fixed); });
    ASSERT_TRUE(clock_->start());
    NetTime::SetDateUrls(sandbox::timeEndpointUrls(*clock_));
  }
  void open() {
    ResourcesLoad::LoadResources();
    NetTime::SetDateUrls(sandbox::timeEndpointUrls(*clock_));
    NetTime::This()->GetDateTimeFromNet();
    ASSERT_TRUE(runUntil([] { return NetTime::This()->IsGetInitDateTime; }));
    ASSERT_TRUE(loadScene(1));
    frame();
    ui = UiManager::Registered();
    ASSERT_NE(ui, nullptr);
    page = ui->myInfoPanel;
    ASSERT_NE(page, nullptr);
    wheel = ui->turnTablePanel;
    ASSERT_NE(wheel, nullptr);
    for (const auto& d : PopUpPanel::This()->node()->children())
      if (d->activeSelf() && d->name() != "Idle") PopUpPanel::This()->Close(d.get());
    frame();
  }
  void showPage() {
    page->node()->setActive(true);
    frame();
  }
  engine::DateTime now() const { return NetTime::This()->GetTimeNow(); }
  // A whole second just ahead of now: stored date-time texts keep whole
  // seconds, so spans from it read as whole minutes and seconds.
  engine::DateTime wholeNow() const { return engine::DateTime::parse(now().toText())->addSeconds(1); }
  static std::string text(engine::Node* n) {
    auto* t = n ? n->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text() : "(no text)";
  }
  static std::string text(engine::ui::Text* t) { return t ? t->text() : "(no text)"; }
  static void setBalance(float yuan) { UserData::redTicket = Utils::YuanToHB(yuan); }
  int tips(const std::string& t) const { return log.count("ShowTips: " + t); }
  int callsOf(const std::string& method) {
    int n = 0;
    for (const auto& c : sdk().calls()) n += c.method == method;
    return n;
  }
  static amountList tier(const char* amount, int id, int totalNum, std::vector<requires_> reqs) {
    amountList t;
    t.amount = amount;
    t.id = id;
    t.total_num = totalNum;
    t.Requires = std::move(reqs);
    return t;
  }
  static requires_ req(const char* txt, int need, int real) {
    requires_ r;
    r.txt = txt;
    r.type = "pass";
    r.need = need;
    r.real = real;
    return r;
  }
  static LocalAmountList local(const char* amount, const char* condition = "余额达到") {
    LocalAmountList l;
    l.amount = amount;
    l.TxCondition = condition;
    return l;
  }

  testsupport::LogCapture log;
  UiManager* ui = nullptr;
  MyInfoPanel* page = nullptr;
  TurnTablePanel* wheel = nullptr;
};

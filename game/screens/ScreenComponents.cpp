#include "game/screens/ScreenComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/SpriteField.h"
#include "game/puzzle/Game.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiManager2.h"
#include "game/screens/VictoryPanel.h"
#include "game/tasks/TaskPanel.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

namespace {

void templateField(ComponentFields& f, const char* name, engine::TemplatePtr& out) {
  std::string path;
  if (!f.read(name, path)) return;
  out = engine::Resources::loadTemplate(path);
  if (!out) f.warn(std::string("no template at \"") + path + "\"");
}

}  // namespace

void RegisterScreenComponents() {
  ComponentRegistry::add<UiManager>("UiManager", [](UiManager& u, ComponentFields& f) {
    f.refComponent("taskPanel", u.taskPanel);
    f.refComponent("myInfoPanel", u.myInfoPanel);
    f.refComponent("downBtnUi", u.downBtnUi);
    f.refComponent("gamePanel", u.gamePanel);
    f.refComponent("turnTablePanel", u.turnTablePanel);
    f.refComponent("hbPanel", u.hbPanel);
    f.refComponent("LevelName", u.LevelName);
    f.refComponent("game", u.game);
    f.ref("BlackImage", [&u](Node* n) { u.BlackImage = n; });
    f.ref("GuideMSG", [&u](Node* n) { u.GuideMSG = n; });
    f.ref("GuideHand", [&u](Node* n) { u.GuideHand = n; });
  });
  ComponentRegistry::add<PopUpPanel>("PopUpPanel", [](PopUpPanel& p, ComponentFields& f) {
    SpriteField(f, "JXGG", p.JXGG);
    SpriteField(f, "MSTX", p.MSTX);
    SpriteField(f, "KSGGZQ", p.KSGGZQ);
    f.ref("SpecialBanner", [&p](Node* n) { p.SpecialBanner = n; });
    templateField(f, "RewardObj", p.RewardObj);
    templateField(f, "NewPlayerCanTxObj", p.NewPlayerCanTxObj);
    templateField(f, "VideoRewardObj", p.VideoRewardObj);
    templateField(f, "EveryDayTXObj", p.EveryDayTXObj);
    templateField(f, "ExitObj", p.ExitObj);
    templateField(f, "VideoWXTSObj", p.VideoWXTSObj);
    templateField(f, "NewPalyerWXTSObj", p.NewPalyerWXTSObj);
    templateField(f, "NotNetObj", p.NotNetObj);
  });
  ComponentRegistry::add<UiManager2>("UiManager2", [](UiManager2& u, ComponentFields& f) {
    f.refComponent("VictoryPanel", u.VictoryPanel_);
    f.ref("BlackImage", [&u](Node* n) { u.BlackImage = n; });
  });
  // The victory panel's button settles the level when it is clicked.
  ComponentRegistry::add<VictoryPanel>("VictoryPanel", [](VictoryPanel& v, ComponentFields& f) {
    f.ref("button", [&v](Node* n) {
      if (auto* b = n ? n->getComponent<engine::ui::Button>() : nullptr) b->onClick.addListener([&v] { v.butClick(); });
    });
  });
  ComponentRegistry::add<GamePanel>("GamePanel", [](GamePanel& g, ComponentFields& f) {
    f.ref("SpeicalName", [&g](Node* n) { g.SpeicalName = n; });
  });
  ComponentRegistry::add<MyInfoPanel>("MyInfoPanel", [](MyInfoPanel& m, ComponentFields& f) {
    f.refComponent("ConditionTxPanel", m.ConditionTxPanel_);
  });
  ComponentRegistry::add<DownBtnUi>("DownBtnUi");
  ComponentRegistry::add<HbPanel>("HbPanel");
  ComponentRegistry::add<TurnTablePanel>("TurnTablePanel");
  ComponentRegistry::add<ConditionTxPanel>("ConditionTxPanel");
}

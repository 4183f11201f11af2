#include "game/screens/ScreenComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/Bobbing.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HBFLY.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/ScreenPart.h"
#include "game/screens/TimeHb.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

namespace {

// A field naming a node whose component of type T is wanted.
template <class T>
void component(ComponentFields& f, const char* name, T*& out) {
  f.ref(name, [&out](Node* n) { out = n ? n->getComponent<T>() : nullptr; });
}
void node(ComponentFields& f, const char* name, Node*& out) {
  f.ref(name, [&out](Node* n) { out = n; });
}
void sprite(ComponentFields& f, const char* name, engine::SpritePtr& out) {
  std::string path;
  if (f.read(name, path)) out = engine::Resources::loadSprite(path);
}

}  // namespace

void RegisterScreenComponents() {
  ComponentRegistry::add<UiManager>("UiManager", [](UiManager& u, ComponentFields& f) {
    f.ref("taskPanel", [&u](Node* n) { u.taskPanel = n; });
    f.ref("myInfoPanel", [&u](Node* n) { u.myInfoPanel = n ? n->getComponent<MyInfoPanel>() : nullptr; });
    f.ref("BlackImage", [&u](Node* n) { u.BlackImage = n; });
  });
  ComponentRegistry::add<Bobbing>("Bobbing", [](Bobbing& b, ComponentFields& f) {
    f.read("offset", b.offset);
    f.read("seconds", b.seconds);
  });
  ComponentRegistry::add<MyInfoPanel>("MyInfoPanel", [](MyInfoPanel& m, ComponentFields& f) { component(f, "HbNum", m.HbNum); });
  ComponentRegistry::add<ScreenPart>("ScreenPart",
                                     [](ScreenPart& p, ComponentFields& f) { f.read("template", p.templatePath); });
  ComponentRegistry::add<TopUi>("TopUi", [](TopUi& t, ComponentFields& f) {
    component(f, "TXBtn", t.TXBtn);
    node(f, "CanTxTips", t.CanTxTips);
    node(f, "TxNumTips", t.TxNumTips);
    node(f, "HandMover", t.HandMover);
    node(f, "HBNumParent", t.HBNumParent);
    component(f, "TimeHbBtn", t.TimeHbBtn);
    component(f, "TimeHbTimes", t.TimeHbTimes);
    node(f, "TimeHbPanel", t.TimeHbPanel);
  });
  ComponentRegistry::add<TimeHb>("TimeHb", [](TimeHb& t, ComponentFields& f) {
    node(f, "CKText", t.CKText);
    component(f, "timeText", t.timeText);
    component(f, "TimeSlider", t.TimeSlider);
  });
  ComponentRegistry::add<HbPanel>("HbPanel", [](HbPanel& p, ComponentFields& f) {
    component(f, "HbNum", p.HbNum);
    component(f, "LDText", p.LDText);
    component(f, "SpeedText", p.SpeedText);
    component(f, "MoreReceiveBtn", p.MoreReceiveBtn);
    component(f, "ReceiveBtn", p.ReceiveBtn);
    node(f, "Packet", p.Packet);
  });
  ComponentRegistry::add<HBFLY>("HBFLY", [](HBFLY& h, ComponentFields& f) {
    std::string path;
    if (f.read("hbprefab", path)) h.hbprefab = engine::Resources::loadTemplate(path);
    node(f, "EndPos", h.EndPos);
  });
  ComponentRegistry::add<DownBtnUi>("DownBtnUi", [](DownBtnUi& d, ComponentFields& f) {
    node(f, "TaskBtn", d.TaskBtn);
    node(f, "GameBtn", d.GameBtn);
    node(f, "MyBtn", d.MyBtn);
    node(f, "Point1", d.Point1);
    node(f, "Point2", d.Point2);
  });
  ComponentRegistry::add<GamePanel>("GamePanel", [](GamePanel& g, ComponentFields& f) {
    component(f, "ConditionTaskBtn", g.ConditionTaskBtn);
    node(f, "ConditionTaskText", g.ConditionTaskText);
    node(f, "ConditionTaskNumText", g.ConditionTaskNumText);
    node(f, "NumParent", g.NumParent);
    component(f, "EveryDayTxBtn", g.EveryDayTxBtn);
    node(f, "Task1TextParent", g.Task1TextParent);
    node(f, "EveryDayTxPanel", g.EveryDayTxPanel);
    sprite(f, "s_AllPass", g.s_AllPass);
    sprite(f, "s_AllVideo", g.s_AllVideo);
    sprite(f, "s_ConPass", g.s_ConPass);
    sprite(f, "s_Pass", g.s_Pass);
    sprite(f, "s_Video", g.s_Video);
    sprite(f, "s_Level", g.s_Level);
    sprite(f, "s_vidoe2", g.s_vidoe2);
    component(f, "ReStart", g.ReStart);
    node(f, "SpeicalName", g.SpeicalName);
  });
}

/*
 * Ties the type names used in scene and template data to the C++ screen components. Each
 * registration pairs a name with a callback that gets a component and a field reader, and binds
 * the named fields to members: plain values, nodes, components on other nodes, sprites or
 * templates. The callbacks store what they are given and start no screen logic; the victory
 * panel's also wires a click. Registration has to come before any scene or template that uses
 * these names is built.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cash/TurnTablePanel.h"
#include "game/core/FieldReaders.h"
#include "game/puzzle/Game.h"
#include "game/screens/DownBtnUi.h"
#include "game/screens/GamePanel.h"
#include "game/screens/HbPanel.h"
#include "game/screens/MyInfoPanel.h"
#include "game/screens/PopUpPanel.h"
#include "engine/ui/Slider.h"
#include "game/screens/Bobbing.h"
#include "game/screens/HBFLY.h"
#include "game/screens/ScreenPart.h"
#include "game/screens/TimeHb.h"
#include "game/screens/TopUi.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiManager2.h"
#include "game/screens/VictoryPanel.h"
#include "game/tasks/TaskPanel.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

void RegisterScreenComponents() {
  // topUi is not read here: ScreenPart::awake sets it when its template holds a top bar. The same
  // step replaces downBtnUi, gamePanel and hbPanel when a slot builds them, so a value read here
  // for those three may not be the final one.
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
    // Held as a NodeRef, so a banner that went with its scene can be told from a live one.
    f.ref("SpecialBanner", [&p](Node* n) { p.SpecialBanner = n; });
    // These field names are separate from the pool keys in PopUpPanel: "RewardObj" is the field
    // while "Reward" is the key. Only "NotNetObj" serves as both, so renaming one side does not
    // rename the other.
    TemplateField(f, "RewardObj", p.RewardObj);
    TemplateField(f, "NewPlayerCanTxObj", p.NewPlayerCanTxObj);
    TemplateField(f, "VideoRewardObj", p.VideoRewardObj);
    TemplateField(f, "EveryDayTXObj", p.EveryDayTXObj);
    TemplateField(f, "ExitObj", p.ExitObj);
    TemplateField(f, "VideoWXTSObj", p.VideoWXTSObj);
    TemplateField(f, "NewPalyerWXTSObj", p.NewPalyerWXTSObj);
    TemplateField(f, "NotNetObj", p.NotNetObj);
  });
  ComponentRegistry::add<UiManager2>("UiManager2", [](UiManager2& u, ComponentFields& f) {
    // The data key has no underscore; the member has one to keep it apart from the type
    // VictoryPanel.
    f.refComponent("VictoryPanel", u.VictoryPanel_);
    f.ref("BlackImage", [&u](Node* n) { u.BlackImage = n; });
  });
  // The victory panel's button settles the level when it is clicked.
  ComponentRegistry::add<VictoryPanel>("VictoryPanel", [](VictoryPanel& v, ComponentFields& f) {
    // The button is wired on the spot and not kept in the panel. Each run adds a listener, so a
    // second run for the same panel would make one click call butClick twice. The listener refers
    // to the panel itself, which therefore has to live as long as the button can be clicked. A
    // missing node or a node without a Button is passed over silently.
    f.ref("button", [&v](Node* n) {
      if (auto* b = n ? n->getComponent<engine::ui::Button>() : nullptr) b->onClick.addListener([&v] { v.butClick(); });
    });
  });
  // The reward screens: the bars, the game page, the red-packet panel and its
  // flight, the timed buttons, and the slots that place the panels' templates.
  ComponentRegistry::add<Bobbing>("Bobbing", [](Bobbing& b, ComponentFields& f) {
    f.read("offset", b.offset);
    f.read("seconds", b.seconds);
  });
  // The key is "template", a reserved word in C++, hence the member's other name. It must be
  // filled before ScreenPart::awake, which instantiates that path.
  ComponentRegistry::add<ScreenPart>("ScreenPart",
                                     [](ScreenPart& p, ComponentFields& f) { f.read("template", p.templatePath); });
  ComponentRegistry::add<TopUi>("TopUi", [](TopUi& t, ComponentFields& f) {
    f.refComponent("TXBtn", t.TXBtn);
    NodeField(f, "CanTxTips", t.CanTxTips);
    NodeField(f, "TxNumTips", t.TxNumTips);
    NodeField(f, "HandMover", t.HandMover);
    NodeField(f, "HBNumParent", t.HBNumParent);
    f.refComponent("TimeHbBtn", t.TimeHbBtn);
    f.refComponent("TimeHbTimes", t.TimeHbTimes);
    NodeField(f, "TimeHbPanel", t.TimeHbPanel);
  });
  // TimeHb tests these three for null before use, so a packet may go without any of them. Its
  // button is not a field: it is looked up on the packet's own node, whose name is also part of
  // the stored keys. Renaming that node in the data makes the packet lose its running countdown.
  ComponentRegistry::add<TimeHb>("TimeHb", [](TimeHb& t, ComponentFields& f) {
    NodeField(f, "CKText", t.CKText);
    f.refComponent("timeText", t.timeText);
    f.refComponent("TimeSlider", t.TimeSlider);
  });
  ComponentRegistry::add<HbPanel>("HbPanel", [](HbPanel& p, ComponentFields& f) {
    f.refComponent("HbNum", p.HbNum);
    f.refComponent("LDText", p.LDText);
    f.refComponent("SpeedText", p.SpeedText);
    f.refComponent("MoreReceiveBtn", p.MoreReceiveBtn);
    f.refComponent("ReceiveBtn", p.ReceiveBtn);
    NodeField(f, "Packet", p.Packet);
  });
  ComponentRegistry::add<HBFLY>("HBFLY", [](HBFLY& h, ComponentFields& f) {
    TemplateField(f, "hbprefab", h.hbprefab);
    NodeField(f, "EndPos", h.EndPos);
  });
  ComponentRegistry::add<DownBtnUi>("DownBtnUi", [](DownBtnUi& d, ComponentFields& f) {
    NodeField(f, "TaskBtn", d.TaskBtn);
    NodeField(f, "GameBtn", d.GameBtn);
    NodeField(f, "MyBtn", d.MyBtn);
    NodeField(f, "Point1", d.Point1);
    NodeField(f, "Point2", d.Point2);
  });
  // Keys such as "s_vidoe2" and "SpeicalName" are matched as text against the data, so their
  // spelling can only change together with it.
  ComponentRegistry::add<GamePanel>("GamePanel", [](GamePanel& g, ComponentFields& f) {
    f.refComponent("ConditionTaskBtn", g.ConditionTaskBtn);
    NodeField(f, "ConditionTaskText", g.ConditionTaskText);
    NodeField(f, "ConditionTaskNumText", g.ConditionTaskNumText);
    NodeField(f, "NumParent", g.NumParent);
    f.refComponent("EveryDayTxBtn", g.EveryDayTxBtn);
    NodeField(f, "Task1TextParent", g.Task1TextParent);
    NodeField(f, "EveryDayTxPanel", g.EveryDayTxPanel);
    SpriteField(f, "s_AllPass", g.s_AllPass);
    SpriteField(f, "s_AllVideo", g.s_AllVideo);
    SpriteField(f, "s_ConPass", g.s_ConPass);
    SpriteField(f, "s_Pass", g.s_Pass);
    SpriteField(f, "s_Video", g.s_Video);
    SpriteField(f, "s_Level", g.s_Level);
    SpriteField(f, "s_vidoe2", g.s_vidoe2);
    f.refComponent("ReStart", g.ReStart);
    NodeField(f, "SpeicalName", g.SpeicalName);
  });
}

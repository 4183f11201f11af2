#include "game/cash/CashComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/cash/TurnTableToggle.h"
#include "game/puzzle/GuideManager.h"
#include "game/screens/MyInfoPanel.h"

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

void nodeField(ComponentFields& f, const char* name, Node*& out) {
  f.ref(name, [&out](Node* n) { out = n; });
}

}  // namespace

void RegisterCashComponents() {
  ComponentRegistry::add<MyInfoPanel>("MyInfoPanel", [](MyInfoPanel& m, ComponentFields& f) {
    nodeField(f, "Content", m.Content);
    f.refComponent("CloseBtn", m.CloseBtn);
    f.refComponent("TxHistoryBtn", m.TxHistoryBtn);
    f.refComponent("HbNum", m.HbNum);
    f.refComponent("Id", m.Id);
    f.refComponent("ConditionTxPanel", m.ConditionTxPanel_);
    nodeField(f, "TXToggleParent", m.TXToggleParent);
    templateField(f, "ToggleObj", m.ToggleObj);
    nodeField(f, "RequiresParent", m.RequiresParent);
    templateField(f, "RequiresObj", m.RequiresObj);
    f.refComponent("TXBtn", m.TXBtn);
    f.refComponent("yszc", m.yszc);
    f.refComponent("txsm", m.txsm);
    nodeField(f, "TurnTableTXToggleParent", m.TurnTableTXToggleParent);
    templateField(f, "TurnTableToggleObj", m.TurnTableToggleObj);
    nodeField(f, "TurnTableRequiresParent", m.TurnTableRequiresParent);
    nodeField(f, "FitScroll", m.FitScroll);
    nodeField(f, "FitTitle", m.FitTitle);
  });
  ComponentRegistry::add<ConditionTxPanel>("ConditionTxPanel", [](ConditionTxPanel& c, ComponentFields& f) {
    nodeField(f, "ConditionTxObj", c.ConditionTxObj);
    f.refComponent("Title", c.Title);
    f.refComponent("progress", c.progress);
    f.refComponent("TXBtn", c.TXBtn);
    nodeField(f, "TimeTxObj", c.TimeTxObj);
    f.refComponent("time_Title", c.time_Title);
    f.refComponent("time_progress", c.time_progress);
    f.refComponent("time_TXBtn", c.time_TXBtn);
  });
  ComponentRegistry::add<TurnTablePanel>("TurnTablePanel", [](TurnTablePanel& t, ComponentFields& f) {
    f.refComponent("StartBtn", t.StartBtn);
    f.refComponent("text", t.text);
    f.refList("TurnTable_SelectBG", [&t](std::vector<Node*> nodes) { t.TurnTable_SelectBG = std::move(nodes); });
  });
  ComponentRegistry::add<TurnTableToggle>("TurnTableToggle", [](TurnTableToggle& t, ComponentFields& f) {
    nodeField(f, "NotSelete", t.NotSelete);
    f.refComponent("label", t.label);
    f.refComponent("Time", t.Time);
  });
  ComponentRegistry::add<GuideManager>("GuideManager", [](GuideManager& g, ComponentFields& f) {
    nodeField(f, "Bg", g.Bg);
    nodeField(f, "Mask", g.Mask);
    nodeField(f, "Tips", g.Tips);
    f.refComponent("TipsText", g.TipsText);
    f.refComponent("TimeTxBtn", g.TimeTxBtn);
  });
}

/*
 * Teaches the component registry how to fill five UI components from template data. Each entry
 * pairs a type name with a function that gets a component and its template fields, and points the
 * component's public members at nodes, other components or templates. The quoted strings must
 * match the names used in the template files, while the members on the right can be renamed
 * freely. The registration has to run before a template that holds one of these types is built.
 */
#include "game/cash/CashComponents.h"

#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cash/ConditionTxPanel.h"
#include "game/cash/TurnTablePanel.h"
#include "game/cash/TurnTableToggle.h"
#include "game/core/FieldReaders.h"
#include "game/puzzle/GuideManager.h"
#include "game/screens/MyInfoPanel.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::Node;

void RegisterCashComponents() {
  ComponentRegistry::add<MyInfoPanel>("MyInfoPanel", [](MyInfoPanel& m, ComponentFields& f) {
    NodeField(f, "Content", m.Content);
    f.refComponent("CloseBtn", m.CloseBtn);
    f.refComponent("TxHistoryBtn", m.TxHistoryBtn);
    f.refComponent("HbNum", m.HbNum);
    f.refComponent("Id", m.Id);
    // The member ends in an underscore because ConditionTxPanel is also its type's name; the
    // template key has no underscore.
    f.refComponent("ConditionTxPanel", m.ConditionTxPanel_);
    NodeField(f, "TXToggleParent", m.TXToggleParent);
    TemplateField(f, "ToggleObj", m.ToggleObj);
    NodeField(f, "RequiresParent", m.RequiresParent);
    TemplateField(f, "RequiresObj", m.RequiresObj);
    f.refComponent("TXBtn", m.TXBtn);
    f.refComponent("yszc", m.yszc);
    f.refComponent("txsm", m.txsm);
    NodeField(f, "TurnTableTXToggleParent", m.TurnTableTXToggleParent);
    TemplateField(f, "TurnTableToggleObj", m.TurnTableToggleObj);
    NodeField(f, "TurnTableRequiresParent", m.TurnTableRequiresParent);
    NodeField(f, "FitScroll", m.FitScroll);
    NodeField(f, "FitTitle", m.FitTitle);
  });
  ComponentRegistry::add<ConditionTxPanel>("ConditionTxPanel", [](ConditionTxPanel& c, ComponentFields& f) {
    NodeField(f, "ConditionTxObj", c.ConditionTxObj);
    f.refComponent("Title", c.Title);
    f.refComponent("progress", c.progress);
    f.refComponent("TXBtn", c.TXBtn);
    NodeField(f, "TimeTxObj", c.TimeTxObj);
    f.refComponent("time_Title", c.time_Title);
    f.refComponent("time_progress", c.time_progress);
    f.refComponent("time_TXBtn", c.time_TXBtn);
  });
  ComponentRegistry::add<TurnTablePanel>("TurnTablePanel", [](TurnTablePanel& t, ComponentFields& f) {
    f.refComponent("StartBtn", t.StartBtn);
    f.refComponent("text", t.text);
    // The list arrives as a whole through a callback and is moved into the panel. The callback
    // holds t by reference, so the panel must still exist when it runs.
    f.refList("TurnTable_SelectBG", [&t](std::vector<Node*> nodes) { t.TurnTable_SelectBG = std::move(nodes); });
  });
  ComponentRegistry::add<TurnTableToggle>("TurnTableToggle", [](TurnTableToggle& t, ComponentFields& f) {
    // The key's spelling is part of the template data: correcting it here alone would break the
    // match.
    NodeField(f, "NotSelete", t.NotSelete);
    f.refComponent("label", t.label);
    f.refComponent("Time", t.Time);
  });
  ComponentRegistry::add<GuideManager>("GuideManager", [](GuideManager& g, ComponentFields& f) {
    NodeField(f, "Bg", g.Bg);
    NodeField(f, "Mask", g.Mask);
    NodeField(f, "Tips", g.Tips);
    f.refComponent("TipsText", g.TipsText);
    f.refComponent("TimeTxBtn", g.TimeTxBtn);
  });
}

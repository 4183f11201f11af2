/*
 * Teaches the component registry how to build the puzzle's components from named fields. Each
 * entry pairs a type name with a function that copies the fields into a new component, replacing
 * or skipping values it cannot use. Node references arrive through callbacks that fill in the
 * pointers.
 */
#include "game/puzzle/PuzzleComponents.h"

#include "engine/core/Log.h"
#include "engine/geom/ShapeMesh.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "game/puzzle/BarMove.h"
#include "game/puzzle/FlowEffect.h"
#include "game/puzzle/Game.h"
#include "game/puzzle/NamedAnimation.h"
#include "game/puzzle/RotateAni.h"
#include "game/puzzle/SeamLine.h"

using engine::ComponentFields;
using engine::ComponentRegistry;
using engine::FieldValue;

namespace {

// Fewer than three numbers give the default colour; a missing fourth gives full alpha.
engine::Color colorField(FieldValue v, engine::Color def) {
  if (v.size() < 3) return def;
  return {v[0].asFloat(), v[1].asFloat(), v[2].asFloat(), v.size() > 3 ? v[3].asFloat() : 1.f};
}

}  // namespace

void RegisterPuzzleComponents() {
  // Makes a repeated call do nothing, so no type is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  engine::geom::registerComponents();

  ComponentRegistry::add<Game>("Game", [](Game& g, ComponentFields& f) {
    f.read("off_x", g.off_x);
    f.ref("GameRoot", [&g](engine::Node* n) { g.GameRoot = n; });
    // The location text is copied into the callback, so the warning does not depend on f still
    // existing when the reference is resolved.
    f.ref("Block", [&g, where = f.where()](engine::Node* n) {
      g.Block = n->getComponent<NamedAnimation>();
      if (!g.Block) engine::log::warning(where + ": field \"Block\": node \"" + n->path() + "\" has no NamedAnimation");
    });
    f.ref("BlockSprite", [&g](engine::Node* n) { g.BlockSprite = n; });
    f.ref("Mask", [&g](engine::Node* n) { g.Mask = n; });
    f.ref("CaptureView", [&g](engine::Node* n) { g.CaptureView = n; });
  });
  ComponentRegistry::add<BarMove>("BarMove", [](BarMove& b, ComponentFields& f) {
    // Entries that are not pairs are skipped, so later ones move up in off_XList.
    FieldValue list = f.get("off_XList");
    for (std::size_t i = 0; i < list.size(); ++i)
      if (auto v = list[i].asVec2()) b.off_XList.push_back(*v);
  });
  ComponentRegistry::add<RotateAni>("RotateAni", [](RotateAni& r, ComponentFields& f) {
    int dir = int(r._RotateDir);
    // Values outside 0 to 2 become 2: both -1 and 5 end as 2, while 1 stays 1.
    if (f.read("_RotateDir", dir)) r._RotateDir = RotateAni::RotateDir(dir < 0 || dir > 2 ? 2 : dir);
    f.read("Speed", r.Speed);
    f.read("isDeadLock", r.isDeadLock);
  });
  ComponentRegistry::add<NamedAnimation>("NamedAnimation", [](NamedAnimation& a, ComponentFields& f) {
    FieldValue states = f.get("states");
    for (const auto& name : states.memberNames()) {
      FieldValue s = states[name];
      NamedAnimation::State st;
      st.active = s["active"].asBool(true);
      st.scaleFrom = s["scaleFrom"].asFloat(1);
      // Defaults to the state's own scaleFrom, so a state giving only scaleFrom 0.5 stays at 0.5
      // instead of growing to 1.
      st.scaleTo = s["scaleTo"].asFloat(st.scaleFrom);
      st.seconds = s["seconds"].asFloat(0);
      a.states[name] = st;
    }
  });
  ComponentRegistry::add<SeamLine>("SeamLine", [](SeamLine& l, ComponentFields& f) {
    // Only entries of exactly four numbers become segments; others are passed over.
    FieldValue segs = f.get("segments");
    for (std::size_t i = 0; i < segs.size(); ++i)
      if (segs[i].size() == 4)
        l.segments.push_back({segs[i][0].asFloat(), segs[i][1].asFloat(), segs[i][2].asFloat(), segs[i][3].asFloat()});
    f.read("width", l.width);
    l.color = colorField(f.get("color"), l.color);
    // Comes last because the line is built from the segments, width and colour read above.
    l.rebuild();
  });
  ComponentRegistry::add<FlowEffect>("FlowEffect", [](FlowEffect& e, ComponentFields& f) {
    f.read("count", e.count);
    f.read("seconds", e.seconds);
    f.read("area", e.area);
  });
}

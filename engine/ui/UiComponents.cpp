/*
 * Turns fields from data files into settings on UI and drawing components. registerUiComponents
 * gives ComponentRegistry a name for each type and, for nearly all, a reader that receives the
 * component and a ComponentFields to pull values from. The helpers before it hold the field forms
 * that several readers share, such as colours, sprites and sorting. A field that is absent leaves
 * the component's present value alone, except for sprites, which are assigned either way. Some
 * readers depend on the order of their lines, because a later setter builds on what an earlier one
 * stored.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/Log.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/WorldRenderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {
// Returns true only when out was written. An absent field fails silently, a malformed one fails
// with a warning, and both leave out as it was, so callers can pass a member that already holds
// its default.
bool readColor(ComponentFields& f, const char* name, Color& out) {
  if (!f.has(name)) return false;
  FieldValue v = f.get(name);
  if (v.isString()) {
    if (auto c = parseHtmlColor(v.asString())) {
      out = *c;
      return true;
    }
  } else if (v.isArray() && v.size() >= 3) {
    // A list of three is opaque: [0.2, 0.4, 0.6] gives alpha 1. Elements past the fourth are
    // ignored.
    out = {v[0].asFloat(1), v[1].asFloat(1), v[2].asFloat(1), v.size() > 3 ? v[3].asFloat(1) : 1.f};
    return true;
  }
  f.warn(std::string("\"") + name + "\" is not a colour: " + v.dump());
  return false;
}

// Gives null for an absent field without a warning, since having no sprite is legal. A string
// loads a single sprite; an object picks one entry out of a sheet.
SpritePtr readSprite(ComponentFields& f, const char* name) {
  if (!f.has(name)) return nullptr;
  FieldValue v = f.get(name);
  if (v.isString()) {
    auto s = Resources::loadSprite(v.asString());
    if (!s) f.warn("no sprite at \"" + v.asString() + "\"");
    return s;
  }
  if (v.isObject() && v["sheet"].isString()) {
    auto sheet = Resources::loadSheet(v["sheet"].asString());
    // A name takes precedence over an index: when both are given and the name matches nothing, the
    // index is not tried. With duplicate names the first entry wins.
    if (v["name"].isString()) {
      for (auto& s : sheet)
        if (s && s->name == v["name"].asString()) return s;
    } else {
      // A missing index becomes -1, which fails the range check and so ends in the warning below.
      // A sheet of 4 accepts 0 to 3.
      int i = v["index"].asInt(-1);
      if (i >= 0 && i < int(sheet.size())) return sheet[i];
    }
    f.warn("no such sprite in sheet \"" + v["sheet"].asString() + "\": " + v.dump());
    return nullptr;
  }
  f.warn(std::string("\"") + name + "\" is not a sprite: " + v.dump());
  return nullptr;
}

void readAnchor(ComponentFields& f, const char* name, TextAnchor& out) {
  std::string s;
  if (f.read(name, s)) out = textAnchorFromName(s);
}

// The part common to Button, Toggle, Slider and InputField. Interactability goes through its
// setter, while the colours and the target are plain members.
void readSelectable(Selectable& s, ComponentFields& f) {
  bool b;
  if (f.read("interactable", b)) s.setInteractable(b);
  f.read("targetGraphic", s.targetGraphic);
  readColor(f, "normalColor", s.normalColor);
  readColor(f, "pressedColor", s.pressedColor);
  readColor(f, "disabledColor", s.disabledColor);
}

void readGraphic(Graphic& g, ComponentFields& f) {
  readColor(f, "color", g.color);
  f.read("raycastTarget", g.raycastTarget);
}

// Files name the layer, components keep its index; without the field the layer stays unchanged.
void readSorting(ComponentFields& f, int& layer, int& order) {
  std::string name;
  if (f.read("sortingLayer", name)) layer = SortingLayers::index(name);
  f.read("sortingOrder", order);
}

void readLayout(LayoutGroup& g, ComponentFields& f) {
  std::vector<float> pad;
  // Padding is taken whole or not at all: [8, 8, 4, 4] is applied, while [8] only warns and keeps
  // the old padding.
  if (f.read("padding", pad)) {
    if (pad.size() == 4)
      g.padding = {pad[0], pad[1], pad[2], pad[3]};
    else
      f.warn("\"padding\" takes [left, right, top, bottom]");
  }
  f.read("spacing", g.spacing);
  readAnchor(f, "childAlignment", g.childAlignment);
  f.read("childControlWidth", g.childControlWidth);
  f.read("childControlHeight", g.childControlHeight);
  f.read("childForceExpandWidth", g.childForceExpandWidth);
  f.read("childForceExpandHeight", g.childForceExpandHeight);
  f.read("fitWidth", g.fitWidth);
  f.read("fitHeight", g.fitHeight);
}
}  // namespace

void registerUiComponents() {
  // Anchors come before the sizes because setSize works out its delta from the anchors in force;
  // anchors changed afterwards would alter the resulting size.
  ComponentRegistry::add<UiRect>("Rect", [](UiRect& r, ComponentFields& f) {
    Vec2 v;
    // Both start from the current anchors, so a file that gives just one keeps the other, and a
    // single setAnchors call applies the pair.
    Vec2 aMin = r.anchorMin(), aMax = r.anchorMax();
    bool anchors = f.read("anchorMin", aMin);
    // The read stands left of the || on purpose: the other way round, a found anchorMin would
    // short-circuit it and anchorMax would never be read.
    anchors = f.read("anchorMax", aMax) || anchors;
    if (anchors) r.setAnchors(aMin, aMax);
    if (f.read("pivot", v)) r.setPivot(v);
    if (f.read("sizeDelta", v)) r.setSizeDelta(v);
    // Applied after sizeDelta, so it wins when both are given. It is converted once, against the
    // parent's size at this moment: 300 wide with anchors 0..1 in a 400-wide parent stores a delta
    // of -100, and if the parent later grows to 500 the width becomes 400.
    if (f.read("size", v)) r.setSize(v);
    // Without it the node's "position" places the pivot from the parent's pivot.
    if (f.read("anchoredPosition", v)) r.setAnchoredPosition(v);
  });
  ComponentRegistry::add<Canvas>("Canvas", [](Canvas& c, ComponentFields& f) {
    f.read("overrideSorting", c.overrideSorting);
    readSorting(f, c.sortingLayer, c.sortingOrder);
    f.read("planeZ", c.planeZ);
  });
  ComponentRegistry::add<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, ComponentFields& f) {
    f.read("alpha", g.alpha);
    f.read("blocksRaycasts", g.blocksRaycasts);
    f.read("interactable", g.interactable);
  });
  // Has no reader, so it takes no fields of its own.
  ComponentRegistry::add<RectMask>("RectMask");
  ComponentRegistry::add<Image>("Image", [](Image& img, ComponentFields& f) {
    readGraphic(img, f);
    // Assigned unconditionally: an absent or unreadable sprite field sets null.
    img.sprite = readSprite(f, "sprite");
    std::string s;
    // "type" names the component itself in a file, so the image type is "imageType".
    if (f.read("imageType", s)) img.type = imageTypeFromName(s);
    if (f.read("fillMethod", s)) img.fillMethod = fillMethodFromName(s);
    if (f.read("shape", s)) img.shape = imageShapeFromName(s);
    f.read("fillAmount", img.fillAmount);
    f.read("fillOrigin", img.fillOrigin);
    f.read("fillClockwise", img.fillClockwise);
    f.read("preserveAspect", img.preserveAspect);
    f.read("cornerRadius", img.cornerRadius);
    // A one-time action rather than a stored setting, run once the sprite and the other image
    // fields are in place. False does the same as leaving it out.
    bool native = false;
    if (f.read("nativeSize", native) && native) img.setNativeSize();
  });
  ComponentRegistry::add<Text>("Text", [](Text& t, ComponentFields& f) {
    readGraphic(t, f);
    std::string s;
    if (f.read("text", s)) t.setText(s);
    f.read("fontSize", t.fontSize);
    readAnchor(f, "alignment", t.alignment);
    // The match is exact, and any other text selects Wrap.
    if (f.read("horizontalOverflow", s)) t.horizontalOverflow = s == "Overflow" ? Overflow::Overflow : Overflow::Wrap;
    f.read("lineSpacing", t.lineSpacing);
    f.read("richText", t.richText);
  });
  ComponentRegistry::add<Button>("Button", [](Button& b, ComponentFields& f) { readSelectable(b, f); });
  ComponentRegistry::add<ToggleGroup>("ToggleGroup",
                                      [](ToggleGroup& g, ComponentFields& f) { f.read("allowSwitchOff", g.allowSwitchOff); });
  ComponentRegistry::add<Toggle>("Toggle", [](Toggle& t, ComponentFields& f) {
    readSelectable(t, f);
    bool on;
    // The starting state is data, not a change made by the user, so it is set without telling
    // listeners.
    if (f.read("isOn", on)) t.setIsOnWithoutNotify(on);
    f.read("graphic", t.graphic);
    Toggle* tp = &t;
    // The callback holds the component pointer and its own copy of the location text, so it needs
    // neither f nor this reader's locals when it runs. A null node clears the group quietly; a
    // node without a ToggleGroup clears it with a warning.
    f.ref("group", [tp, where = f.where()](Node* n) {
      auto* g = n ? n->getComponent<ToggleGroup>() : nullptr;
      if (n && !g) log::warning(where + ": \"group\" names a node without a ToggleGroup");
      tp->setGroup(g);
    });
  });
  ComponentRegistry::add<Slider>("Slider", [](Slider& s, ComponentFields& f) {
    readSelectable(s, f);
    float v;
    bool b;
    // Whole-number mode and both limits go in before the value, so that the value meets the file's
    // own range and not the default one.
    if (f.read("wholeNumbers", b)) s.setWholeNumbers(b);
    if (f.read("minValue", v)) s.setMinValue(v);
    if (f.read("maxValue", v)) s.setMaxValue(v);
    if (f.read("value", v)) s.setValueWithoutNotify(v);
    f.read("fillRect", s.fillRect);
    f.read("handleRect", s.handleRect);
  });
  ComponentRegistry::add<ScrollRect>("ScrollRect", [](ScrollRect& s, ComponentFields& f) {
    f.read("content", s.content);
    f.read("viewport", s.viewport);
    f.read("horizontal", s.horizontal);
    f.read("vertical", s.vertical);
    f.read("inertia", s.inertia);
    f.read("decelerationRate", s.decelerationRate);
  });
  ComponentRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                                [](HorizontalLayoutGroup& g, ComponentFields& f) { readLayout(g, f); });
  ComponentRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup",
                                              [](VerticalLayoutGroup& g, ComponentFields& f) { readLayout(g, f); });
  ComponentRegistry::add<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& r, ComponentFields& f) {
    r.sprite = readSprite(f, "sprite");
    readColor(f, "color", r.color);
    readSorting(f, r.sortingLayer, r.sortingOrder);
    f.read("flipX", r.flipX);
    f.read("flipY", r.flipY);
  });
  // Only the tint and the sorting come from the file; no mesh is read here.
  ComponentRegistry::add<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, ComponentFields& f) {
    readColor(f, "color", r.color);
    readSorting(f, r.sortingLayer, r.sortingOrder);
  });
  ComponentRegistry::add<InputField>("InputField", [](InputField& i, ComponentFields& f) {
    readSelectable(i, f);
    f.read("textComponent", i.textComponent);
    f.read("placeholder", i.placeholder);
    f.read("characterLimit", i.characterLimit);
    std::string type;
    // "Standard" is accepted but assigns nothing, so the field's present type stays; an unknown
    // name warns and also leaves it.
    if (f.read("contentType", type)) {
      if (type == "IntegerNumber") i.contentType = InputField::ContentType::IntegerNumber;
      else if (type != "Standard") f.warn("contentType must be Standard or IntegerNumber");
    }
  });
  ComponentRegistry::add<media::VideoPlayer>("VideoPlayer", [](media::VideoPlayer& p, ComponentFields& f) {
    f.read("autoPlay", p.autoPlay);
    f.read("loop", p.loop);
    f.read("display", p.display);
  });
}

}  // namespace engine::ui

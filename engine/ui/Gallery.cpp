/*
 * Builds the scene from small local helpers that make nodes and widgets, laid out in sections by
 * fixed pixel offsets under a root canvas. Listeners carry state between widgets: a click rewrites
 * a counter label, a toggle the chosen amount, a slider its number. One endless routine drives the
 * radial image and the second slider, and tweens drive the card. The routine starts and the layout
 * is rebuilt last, once the nodes they work on exist.
 */
#include "engine/ui/Gallery.h"

#include <cmath>
#include <string>

#include "engine/core/ReferenceCanvas.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

namespace {
const Color kPanel{0.16f, 0.19f, 0.27f, 1};
const Color kAccent = Color::rgba(0xf1291dff);
const Color kGold = Color::rgba(0xffc94aff);
const Color kText{0.95f, 0.95f, 0.97f, 1};

// A node whose top-left corner sits at (x, y) pixels from its parent's
// top-left corner (y down, as a designer measures a screen).
Node* at(const std::string& name, Node* parent, float x, float y, float w, float h) {
  Node* n = makeUiNode(name, parent, {w, h});
  auto* r = UiRect::of(n);
  // Anchor and pivot are both top-left and local y points up, so y is negated: (20, 130) becomes
  // an anchored position of (20, -130).
  r->setAnchors({0, 1}, {0, 1});
  r->setPivot({0, 1});
  r->setAnchoredPosition({x, -y});
  return n;
}

Node* fill(const std::string& name, Node* parent) {
  Node* n = makeUiNode(name, parent);
  UiRect::of(n)->stretchToParent();
  return n;
}

// No sprite is set, so the rounded shape is what gets drawn. raycastTarget keeps its default of
// true, so the pointer can hit a panel unless the caller turns that off.
Image* panel(Node* n, Color c, float radius = 18) {
  auto* img = n->addComponent<Image>();
  img->shape = Image::Shape::RoundedRect;
  img->cornerRadius = radius;
  img->color = c;
  return img;
}

Text* label(Node* n, const std::string& s, float size, TextAnchor a = TextAnchor::MiddleCenter,
            Color c = kText) {
  auto* t = n->addComponent<Text>();
  t->setText(s);
  t->fontSize = size;
  t->alignment = a;
  t->color = c;
  // Keeps captions out of raycasts, so a press on the text hits the panel behind it.
  t->raycastTarget = false;
  return t;
}

Button* button(Node* parent, const std::string& name, const std::string& caption, float x, float y, float w,
               float h, Color c) {
  Node* n = at(name, parent, x, y, w, h);
  panel(n, c, 20);
  label(fill("Text", n), caption, 30);
  return n->addComponent<Button>();
}

// Gets a size but no position, so the parent must place it, here a row with a layout group. The
// label starts at 58, past the box that ends at 50, and its width of 92 reaches the right edge at
// 150.
Toggle* toggle(Node* parent, const std::string& name, const std::string& caption, ToggleGroup* group) {
  Node* n = makeUiNode(name, parent, {150, 64});
  panel(n, Color{1, 1, 1, 0.12f}, 14);
  Node* box = at("Background", n, 10, 12, 40, 40);
  panel(box, Color{1, 1, 1, 0.9f}, 8);
  Node* mark = makeUiNode("Checkmark", box, {26, 26});
  auto* m = panel(mark, kAccent, 6);
  m->raycastTarget = false;
  label(at("Label", n, 58, 0, 92, 64), caption, 28, TextAnchor::MiddleLeft);
  auto* t = n->addComponent<Toggle>();
  t->graphic = mark;
  t->setGroup(group);
  return t;
}

// Fill and handle are left out of raycasts, so a press on the bar hits the panel on the Slider's
// own node. Without a handle, handleRect stays unset.
Slider* slider(Node* parent, const std::string& name, float x, float y, float w, bool handle) {
  Node* n = at(name, parent, x, y, w, 36);
  auto* bg = panel(n, Color{0, 0, 0, 0.35f}, 12);
  (void)bg;
  Node* area = fill("Fill Area", n);
  Node* f = fill("Fill", area);
  panel(f, kGold, 12)->raycastTarget = false;
  auto* s = n->addComponent<Slider>();
  s->fillRect = f;
  if (handle) {
    Node* slide = fill("Handle Slide Area", n);
    Node* h = makeUiNode("Handle", slide, {44, 44});
    auto* img = h->addComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = Color::white();
    img->raycastTarget = false;
    s->handleRect = h;
  }
  return s;
}

// Never ends. Each ref is looked up again every round and skipped when null. The radial node must
// carry an Image and the progress node a Slider, as both are used unchecked.
Routine spin(NodeRef radial, NodeRef progress) {
  for (;;) {
    co_await anyLaterFrame();  // only moves
    float t = Time::time();
    // One round takes 4 seconds: at t = 5 the amount is 0.25.
    if (auto* n = radial.get()) n->getComponent<Image>()->fillAmount = std::fmod(t * 0.25f, 1.f);
    // The modulus is 21, not 20, so that the count reaches the slider's top value: t = 5 gives 20
    // and t = 5.25 starts again at 0.
    if (auto* n = progress.get()) n->getComponent<Slider>()->setValue(std::fmod(t * 4.f, 21.f));
  }
}
}  // namespace

Node* buildGallery() {
  Renderer::setClearColor(Color{0.09f, 0.1f, 0.15f, 1});
  Node* root = Node::create("Gallery");
  root->addComponent<Canvas>();
  auto* rr = ensureRect(root);
  rr->setSizeDelta(ReferenceCanvas::size());

  // Title.
  Node* title = at("Title", root, 20, 20, 710, 96);
  panel(title, kAccent, 24);
  label(fill("TitleText", title), "<color=#ffe08a>控件</color>一览 <size=26>UI Gallery</size>", 46);

  // Rich text as the screens write it.
  Node* texts = at("Texts", root, 20, 130, 710, 250);
  panel(texts, kPanel);
  label(at("Left", texts, 20, 14, 670, 50), "左对齐：第<color=#f1291d>6</color>项", 32, TextAnchor::MiddleLeft);
  label(at("Centre", texts, 20, 64, 670, 100), "+<color=#fffff><size=64>0.3</size></color>米", 32);
  label(at("Right", texts, 20, 150, 670, 40), "右对齐 <size>{0}</size> 原样显示", 28, TextAnchor::MiddleRight,
        Color{0.7f, 0.85f, 1, 1});
  label(at("Lines", texts, 20, 186, 670, 60),
        "两行文字<color=#f1291d><size=34>1.88</size></color>米\n第二行居中", 22, TextAnchor::MiddleCenter,
        kGold);

  // Buttons.
  Node* btns = at("Buttons", root, 20, 394, 710, 110);
  panel(btns, kPanel);
  auto* b1 = button(btns, "ClickBtn", "点我", 20, 18, 190, 74, Color::rgba(0x2f9e62ff));
  auto* b2 = button(btns, "DisabledBtn", "不可用", 230, 18, 190, 74, Color::rgba(0x2f9e62ff));
  b2->setInteractable(false);
  Node* count = at("Count", btns, 440, 18, 250, 74);
  auto* countText = label(count, "点击次数：<color=#ffc94a>0</color>", 30, TextAnchor::MiddleLeft);
  // The listener outlives this function, so its shared pointer keeps the counter alive. countText
  // is a plain pointer: the label must exist for as long as the button can be clicked.
  auto clicks = std::make_shared<int>(0);
  b1->onClick.addListener([clicks, countText] {
    ++*clicks;
    countText->setText("点击次数：<color=#ffc94a>" + std::to_string(*clicks) + "</color>");
  });

  // Toggles in an exclusive group.
  Node* tg = at("Toggles", root, 20, 518, 710, 96);
  panel(tg, kPanel);
  Node* row = at("ToggleRow", tg, 16, 16, 480, 64);
  auto* group = row->addComponent<ToggleGroup>();
  auto* h = row->addComponent<HorizontalLayoutGroup>();
  // Three toggles of 150 and two gaps of 14 take 478 of the row's 480 pixels.
  h->spacing = 14;
  h->childAlignment = TextAnchor::MiddleLeft;
  Node* chosen = at("Chosen", tg, 510, 16, 190, 64);
  auto* chosenText = label(chosen, "已选：小", 28, TextAnchor::MiddleLeft, kGold);
  const char* amounts[] = {"小", "中", "大"};
  for (int i = 0; i < 3; ++i) {
    auto* t = toggle(row, std::to_string(i), amounts[i], group);
    std::string a = amounts[i];
    t->onValueChanged.addListener([chosenText, a](bool on) {
      // Without this test a toggle being switched off could overwrite the new choice with its own
      // caption.
      if (on) chosenText->setText("已选：" + a);
    });
    // Comes after the group and listener are attached. The label already starts with this choice,
    // so the two agree.
    if (i == 0) t->setIsOn(true);
  }

  // Sliders.
  Node* sl = at("Sliders", root, 20, 628, 710, 130);
  panel(sl, kPanel);
  auto* s1 = slider(sl, "ValueSlider", 24, 24, 480, true);
  s1->setWholeNumbers(true);
  // Set before setValue(30) below, so that 30 is under the maximum when it is assigned.
  s1->setMaxValue(100);
  auto* valueText = label(at("Value", sl, 530, 10, 170, 60), "数值：30", 28, TextAnchor::MiddleLeft);
  s1->onValueChanged.addListener([valueText](float v) { valueText->setText("数值：" + std::to_string(int(v))); });
  s1->setValue(30);
  auto* s2 = slider(sl, "TimeSlider", 24, 82, 480, false);
  s2->setWholeNumbers(true);
  s2->setMaxValue(20);
  // The spin routine sets this slider's value every frame and would fight a user's drag.
  s2->setInteractable(false);
  label(at("TimeText", sl, 530, 70, 170, 56), "倒计时 <size=22>(整数)</size>", 24, TextAnchor::MiddleLeft);

  // Images: radial fill, horizontal fill, 9-sliced panels, circle.
  Node* imgs = at("Images", root, 20, 772, 710, 130);
  panel(imgs, kPanel);
  Node* radial = at("Radial", imgs, 24, 15, 100, 100);
  auto* rad = radial->addComponent<Image>();
  rad->shape = Image::Shape::Circle;
  rad->type = Image::Type::Filled;
  rad->fillMethod = Image::FillMethod::Radial360;
  rad->fillOrigin = 2;
  rad->color = kGold;
  Node* bar = at("HFill", imgs, 150, 45, 200, 40);
  panel(bar, Color{0, 0, 0, 0.35f}, 10);
  // With neither sprite nor shape this is a plain box, cut to 0.65 of the 200 pixel track: 130
  // pixels from the left.
  auto* hf = fill("Fill", bar)->addComponent<Image>();
  hf->type = Image::Type::Filled;
  hf->fillAmount = 0.65f;
  hf->color = Color::rgba(0x4aa3ffff);
  // Two corners of radius 40 fit the height of 100, so they are not shrunk.
  panel(at("Sliced", imgs, 376, 15, 180, 100), Color::rgba(0xe86a92ff), 40);
  auto* circle = at("Circle", imgs, 590, 25, 80, 80)->addComponent<Image>();
  circle->shape = Image::Shape::Circle;
  circle->color = Color::rgba(0x7ee081ff);

  // A scroll list of 50 rows.
  Node* scroll = at("Scroll", root, 20, 916, 430, 290);
  panel(scroll, kPanel);
  scroll->addComponent<RectMask>();
  Node* content = makeUiNode("Content", scroll, {0, 0});
  auto* cr = UiRect::of(content);
  // Spans the viewport's width and hangs from its top edge. With the pivot at the top, added
  // height extends downward and the first row stays put.
  cr->setAnchors({0, 1}, {1, 1});
  cr->setPivot({0.5f, 1});
  cr->setSizeDelta({0, 0});
  cr->setAnchoredPosition({0, 0});
  auto* v = content->addComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 10, 10};
  v->spacing = 6;
  v->childControlWidth = true;
  v->childForceExpandWidth = true;
  // 50 rows of 52, 49 gaps of 6 and 20 of padding make 2914 pixels, so the height is left to the
  // group instead of being fixed here.
  v->fitHeight = true;
  for (int i = 1; i <= 50; ++i) {
    Node* r = makeUiNode("Row" + std::to_string(i), content, {400, 52});
    panel(r, i % 2 ? Color{1, 1, 1, 0.1f} : Color{1, 1, 1, 0.05f}, 10);
    // The digits derive from the row number: row 7 gives 21 % 10 and 49 % 10, shown as 1.9.
    label(fill("Text", r), "第 <color=#ffc94a>" + std::to_string(i) + "</color> 行  数值 " +
                               std::to_string(i * 3 % 10) + "." + std::to_string(i * 7 % 10),
          26, TextAnchor::MiddleCenter);
    r->addComponent<Button>();
  }
  auto* sr = scroll->addComponent<ScrollRect>();
  sr->content = content;

  // The looping animation.
  Node* stage = at("Tween", root, 466, 916, 264, 290);
  panel(stage, kPanel);
  Node* card = makeUiNode("Card", stage, {110, 140});
  panel(card, kAccent, 16);
  // A child of the card, so it moves and scales along with it.
  Node* badge = makeUiNode("Badge", card, {54, 54});
  auto* badgeImg = badge->addComponent<Image>();
  badgeImg->shape = Image::Shape::Circle;
  badgeImg->color = kGold;
  label(fill("Text", badge), "动", 30, TextAnchor::MiddleCenter, kAccent);
  // It bobs up and down and breathes, both looping without end.
  float y = card->localPosition.y;
  // The targets are absolute, worked out once from the card's y at this point. The moves take 0.6
  // + 1.2 + 0.6 = 2.4 seconds and end where they began, so a new loop starts without a jump.
  Sequence::create()
      .append(Tween::localMoveY(card, y + 50, 0.6f))
      .append(Tween::localMoveY(card, y - 50, 1.2f).setEase(Ease::InOutSine))
      .append(Tween::localMoveY(card, y, 0.6f).setEase(Ease::InQuad))
      .setLoops(-1);
  // Can run beside the sequence because that one changes only position. Yoyo returns to the
  // starting scale, so one breath takes 0.6 seconds.
  Tween::scale(card, 1.1f, 0.3f).setLoops(-1, LoopType::Yoyo);

  // A horizontal layout group of chips.
  Node* chips = at("Chips", root, 20, 1220, 710, 94);
  panel(chips, kPanel);
  auto* hl = chips->addComponent<HorizontalLayoutGroup>();
  hl->padding = {16, 16, 14, 14};
  hl->spacing = 12;
  hl->childControlWidth = true;
  hl->childForceExpandWidth = true;
  hl->childControlHeight = true;
  hl->childForceExpandHeight = true;
  const char* chipNames[] = {"红", "橙", "绿", "蓝", "紫"};
  // Matched to chipNames by index: a new chip needs an entry in both arrays and a higher loop
  // bound.
  const std::uint32_t chipColors[] = {0xf1291dff, 0xff8a3dff, 0x2f9e62ff, 0x4aa3ffff, 0x9b6bffff};
  for (int i = 0; i < 5; ++i) {
    Node* c = makeUiNode(chipNames[i], chips, {100, 60});
    panel(c, Color::rgba(chipColors[i]), 30);
    label(fill("Text", c), chipNames[i], 26);
  }

  Routines::start(root, spin(radial, s2->node()));
  // Must follow the last added node, so that rows, toggles and chips are placed before the caller
  // gets the root.
  rebuildLayoutImmediate(root);
  return root;
}

}  // namespace engine::ui

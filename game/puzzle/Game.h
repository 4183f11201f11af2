#pragma once
// The board of the current level: builds the level's stage (background
// regions, target outlines, bar slots, seam lines), turns every outline into
// a draggable piece parked in the scrolling bar, routes the pointer to the
// pieces, decides whether a released piece fits, sits right, and whether all
// do, shows the seams between placed neighbours, and plays the victory
// sequence (the finished picture captured as one image) before handing over
// to the reward flow.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Texture;
}

class Item_pictrue;
class bg_pictrue;
class NamedAnimation;

class Game : public engine::Component {
 public:
  static constexpr int kMaxOverlaps = 20;
  static constexpr float kBarRise = 36.5f;   // slots are authored this far below the bar line
  static constexpr float kSlotSeconds = 0.2f;
  static constexpr float kRightTolerance2 = 1e-10f;

  // Scene references (set in the scene; looked up by name when left empty).
  engine::Node* GameRoot = nullptr;
  float off_x = 10;
  std::vector<bg_pictrue*> bg_pictrueList;
  std::map<std::string, engine::Vec3> rightPosDic;
  std::vector<Item_pictrue*> Item_pictrueList;
  std::vector<engine::Node*> ItemList;
  std::vector<engine::Vec3> Botom_posList;
  std::vector<engine::Node*> LineList;
  bool isDown = false;
  Item_pictrue* SecletItem_pictrue = nullptr;
  engine::Node* stageObj = nullptr;
  float scoll_x = 0;
  engine::Vec3 Bar_pos;
  bool isDoMove = false;
  NamedAnimation* Block = nullptr;          // the background ("Background_H", "Background")
  engine::Node* BlockSprite = nullptr;       // the picture display ("BlockSprite_H", "BlockSprite")
  engine::Node* Mask = nullptr;              // shows the same picture
  engine::Node* Eff_flow = nullptr;          // the display's first child: a particle effect
  engine::Node* CaptureView = nullptr;
  // The finished picture read back from the capture of the canvas (RGBA, no mip levels).
  std::shared_ptr<engine::Texture> mTexture;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Clears the board and builds the stage of the current level.
  virtual void LoadNewLevel();
  void ClearLevel();
  // Builds the current level's stage; false (with the reason in *fault)
  // when the stage is missing or cannot be played.
  bool LoadItemGroup(std::string* fault = nullptr);
  void CloseBlock();
  void UpdateBotom_pos();
  bool isSectctItemOverlap(Item_pictrue* item, bool isA);
  bool isRight(Item_pictrue* item);
  bool isAllRight();
  void updateLine();
  int GetDowItemNum() const;

  // Press and release handling (called from update; tests may call them).
  void OnDown();
  void OnUp();
  void onActionVictory();
  void onActionRestLevel();

  // How a stage resource becomes nodes: instantiates the template at path
  // under parent, or answers nullptr. The content's stage templates unless
  // set for this run.
  using StageLoader = std::function<engine::Node*(const std::string& path, engine::Node* parent)>;
  static void setStageLoader(StageLoader loader);
  // Called once the victory sequence has handed over (after PassLevel).
  static inline std::function<void()> afterVictory;

  // The captured picture of the last victory (the canvas's size, RGBA), for the display.
  int victories() const { return victories_; }

 private:
  void findSceneObjects();
  void victoryCapture();
  void victoryHandOver();
  int victoryHandler_ = 0, restHandler_ = 0;
  int victories_ = 0;
  bool created_ = false;
};

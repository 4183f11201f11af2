#pragma once
// How the stage's shapes are shown: the filled meshes built from their paths,
// the hint material of the outlines and the capture of the finished picture.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {
class Texture;
}

namespace board {

// Builds the node's filled mesh from its path (full build).
void buildMesh(engine::Node* node);
// The outline's mesh display takes the material "Materials/tipsColor".
void useTipsMaterial(engine::Node* outline);
// A thin dark edge along the piece's outline, so that its cut reads on light
// pictures and on the bar.
void addPieceEdge(engine::Node* piece, const std::vector<engine::Vec2>& outline);
// The edge shows while the piece waits, is dragged or lies wrong; a piece in
// its place joins the picture without it.
void showPieceEdge(engine::Node* piece, bool show);
constexpr const char* kPieceEdge = "edge";
// Copies a display component (mesh, seam line) onto another node; false for other kinds.
bool copyDisplayComponent(engine::Component* component, engine::Node* to);
// Copies a stage node (with its shape components and children) under parent.
engine::Node* cloneStageNode(engine::Node* source, engine::Node* parent);
// Renders the finished stage into a target of the canvas's size, reads it back and
// shows it on the picture display and its mask (100 pixels a unit, pivot in
// the middle). False when nothing could be captured.
// `texture` (the board's mTexture) is made on the first capture and refilled after.
// The finished picture draws at this sorting order, above the screen's dark
// cover of a finished level (which dims the bars and the promoted items) and
// under the level's name plate.
inline constexpr int kFinishedPictureOrder = 56;
bool captureFinishedPicture(engine::Node* display, engine::Node* mask, std::shared_ptr<engine::Texture>& texture);
// Plays the particle effect on the node (the picture's Eff_flow).
void playEffect(engine::Node* effect);

}  // namespace board

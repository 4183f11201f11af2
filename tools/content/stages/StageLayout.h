#pragma once
// Where the picture sits on the board and how it is cut. The board snaps
// drops to multiples of kGrid, so every outline lies on that grid.
namespace content::layout {

constexpr double kGrid = 5.21;
constexpr int kCols = 12;  // picture width in grid steps
constexpr int kRows = 13;  // picture height in grid steps
constexpr int kLeftCell = -6;    // grid x of the picture's left edge
constexpr int kBottomCell = -5;  // grid y of the picture's bottom edge

// The picture image covers the picture plus a thin frame, at 10 px per unit.
constexpr int kImageWidth = 636;
constexpr int kImageHeight = 688;
constexpr double kPixelsPerUnit = 10.0;
constexpr double kImageLeft = kLeftCell * kGrid - (kImageWidth / kPixelsPerUnit - kCols * kGrid) / 2;
constexpr double kImageBottom = kBottomCell * kGrid - (kImageHeight / kPixelsPerUnit - kRows * kGrid) / 2;

// Bar slots: the board lays them out from Bar_pos; a slot authored at this y
// lands on Bar_pos.y (the layout adds 36.5).
constexpr double kSlotBaseY = -36.5;
constexpr double kSlotEntryX = 45.0;     // authored slot x: just off the right edge
constexpr double kBarPitch = 14.0;       // the scene's off_x
constexpr double kBarPieceWidth = 12.5;  // a waiting piece fits this box
constexpr double kBarPieceHeight = 15.0;
constexpr double kBarMaxScale = 0.6;

// Pieces smaller than this (either side, world units) get a larger touch box.
constexpr double kMinTouch = 3 * kGrid;

constexpr int kStageCount = 300;
constexpr int kMaxPieces = 16;

// Pieces per stage: 3 in the first levels, growing to 16, then varying.
int pieceCount(int stage);

}  // namespace content::layout

#pragma once
// Registers the engine's UI and drawing component types by name, so templates
// and scenes can use them: "Rect", "Canvas", "CanvasGroup", "RectMask",
// "Image", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "ScrollRect",
// "HorizontalLayoutGroup", "VerticalLayoutGroup", "SpriteRenderer",
// "MeshRenderer", "InputField", "VideoPlayer". Call once at start-up, before the first template.
//
// Field forms: vectors as [x, y]; colours as "#RRGGBB[AA]" or [r, g, b, a]
// (0..1); sprites as a resource path "Sprite/Icon", or a sheet entry
// {"sheet": "Sprite/TXNum", "index": 3} (or "name": "3"); enumerations by
// name ("MiddleCenter", "Sliced", "Radial360", ...); node references as
// {"ref": "Path/To/Node"}.
namespace engine::ui {

void registerUiComponents();

}  // namespace engine::ui

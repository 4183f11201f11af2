#pragma once
// The automation command "panel": shows one page of the game screen as the
// game would, so QA can look at it and drive it. {"cmd":"panel","name":"myInfo"}
// (the withdrawal page, opened as its tab opens it), {"cmd":"panel","name":"turnTable","openType":0,
// "time":"2026-12-23 10:10:00"} (the lucky wheel), "hide": true hides it.
void addPanelCommand();

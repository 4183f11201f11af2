#pragma once
// The automation command "dialog": opens one pop-up dialog as the game would,
// so QA can look at it ({"cmd":"dialog","name":"exit"}). Names: reward,
// newPlayerCanTx, videoReward (with "type" and "amount"), everyDay, exit,
// videoWXTS, newPlayerWXTS, notNet, banner (with "special": true, as on the
// special level).
void addDialogCommand();

#pragma once
// Registers the withdrawal page, its condition view, the lucky wheel with its
// toggles and the first-play guide with the fields their templates set.
void RegisterCashComponents();

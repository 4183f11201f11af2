#pragma once
// Haptic feedback: the device's standard vibration and a short impact pulse.
// Played on an SDL haptic device or a rumbling game controller when there is
// one; otherwise each request is only counted (and logged once), so tests
// and desktops without such a device see what the game asked for.
namespace engine::haptics {

enum class Impact { Light, Medium, Heavy };

// The standard vibration (about 0.4 s).
void vibrate();
// A short impact pulse (tens of milliseconds).
void impact(Impact strength);

// Whether a device that can rumble was found.
bool hasDevice();
int vibrateCount();
int impactCount(Impact strength);
void resetCounts();

}  // namespace engine::haptics

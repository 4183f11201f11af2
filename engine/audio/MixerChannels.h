#pragma once
// Mixer channel bookkeeping shared by the audio sources (internal).
namespace engine::audio::detail {

// A free channel number for a new source (channels are made as needed).
int takeChannel();
void giveBackChannel(int channel);
// Makes the mixer's channel count match the channels handed out.
void allocateChannels();

}  // namespace engine::audio::detail

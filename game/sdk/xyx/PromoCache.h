#pragma once
// The file caches of the cross-promotion media: <data folder>/ImageCache/
// and VideoCache/, one file per media address, kept across runs and bounded
// in size together (the longest unused files go first).
//
// Settings of config.json: "promo.mediaCapMB" (the largest media file
// downloaded, 64 MB) and "promo.cacheMB" (both folders together, 256 MB).
#include <cstddef>
#include <cstdint>
#include <string>

namespace PromoCache {

// The folder of a kind of media, with its trailing '/'.
std::string Folder(bool video);

// What names a media address in the cache: the address itself, with the port
// of a loopback host left out. The desktop's media server takes a new port in
// every run; its media are the same, and so must be their cache files.
std::string Key(const std::string& url);

// From the configuration, a refused value (out of range) logged by name and
// the default kept.
std::size_t DownloadCap();
std::uintmax_t SizeBound();

// A cache file was shown: it counts as the newest, so it goes last.
void Touch(const std::string& path);

// Removes the files of both folders that were used longest ago until they
// hold at most `bound` bytes together; `keep` (the file just fetched) stays.
// Part files of downloads that ended long ago (a killed run) go too.
void Trim(std::uintmax_t bound, const std::string& keep);

}  // namespace PromoCache

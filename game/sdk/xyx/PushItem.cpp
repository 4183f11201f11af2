/*
 * Runs one promotion slot as a cycle: OnClick gives back the position on show, takes the next from
 * the manager and copies its item, and LoadItem then uses the cached file or downloads it first.
 * The button, the beat timer and fresh lists in the manager all lead back to OnClick. Loads finish
 * in routines, so each carries the value load_ had when it began and drops its result once that
 * has moved on. bindObj stays at scale zero until SetVisible finds the item both visible and
 * loaded.
 */
#include "game/sdk/xyx/PushItem.h"

#include <filesystem>

#include "engine/core/FileIO.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/Http.h"
#include "engine/net/HttpAwait.h"
#include "engine/render/DecodeImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Debug_ger.h"
#include "game/core/MusicManager.h"
#include "game/sdk/xyx/PromoCache.h"
#include "game/sdk/xyx/XyxManager.h"

namespace fs = std::filesystem;
using engine::media::VideoPlayer;

namespace {

// Must stay well below the ten minutes after which PromoCache::Trim takes a part file for
// abandoned.
constexpr double kDownloadTimeoutSeconds = 30;
// Matches the starting value of reloopTime, so the first countdown is as long as later ones.
constexpr int kReloopFrames = 2;

const char* boolText(bool b) { return b ? "True" : "False"; }

std::string cacheFolder(PushItem::XYXFileType type) { return PromoCache::Folder(type == PushItem::XYXFileType::Video); }

// Whether node is `obj` or lies under it.
bool holds(const engine::Node* obj, const engine::Node* node) {
  for (; node; node = node->parent())
    if (node == obj) return true;
  return false;
}

void forget(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

}  // namespace

// The product wraps at 32 bits, as FNV-1a needs. The signed result can be negative (4294967295
// becomes -1), so a file name may begin with a minus sign.
int PushItem::UrlHash(const std::string& url) {
  // FNV-1a: the same address gives the same name in every run.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : url) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

std::string PushItem::CachePath(const std::string& url, XYXFileType type) {
  return cacheFolder(type) + std::to_string(UrlHash(PromoCache::Key(url))) +
         (type == XYXFileType::Video ? ".mp4" : ".png");
}

void PushItem::start() {
  Debug_ger::Log("PushItem Start~~~~~~~~~~");
  std::error_code ec;
  for (auto type : {XYXFileType::Video, XYXFileType::Image}) {
    fs::create_directories(cacheFolder(type), ec);
    if (ec) Debug_ger::LogError("cannot make the cache folder " + cacheFolder(type) + ": " + ec.message());
  }
  started_ = true;
  // The item's button (on the item object, else on this object) shows the next item.
  engine::ui::Button* button = bindObj ? bindObj->getComponent<engine::ui::Button>() : nullptr;
  if (!button) button = node()->getComponent<engine::ui::Button>();
  if (button)
    button->onClick.addListener([this] {
      MusicManager::This()->playClickBtnSound();
      OnClick();
    });
  // No position is held yet at a first start, so the true reports no click and this just takes the
  // first item.
  OnClick(true);
  if (auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr) {
    playerListener_ = player->addListener([this](VideoPlayer::Event e) { OnPlayerEvent(int(e)); });
  }
}

// Before start has run, started_ limits this to the visibility; the first load belongs to start.
void PushItem::onEnable() {
  SetVisible(true);
  // A load cut short while the item was hidden starts again.
  if (started_ && xyxItem && !isLoaded && !engine::Routines::running(routine_)) LoadItem();
}

void PushItem::onDisable() { SetVisible(false); }

void PushItem::OnClick(bool isHandleClick) {
  Debug_ger::Log(std::string("OnClick ") + boolText(isHandleClick));
  cLoopTime = 0;
  auto* manager = Zt::XyxManager::Instance();
  if (dataIndex >= 0) {
    if (isHandleClick) HandleClick();
    // Freed before the next pick, so a list with a single item can show it again. With several
    // free, Pick leaves this most recent one out of its random draw.
    ReleasePosition(manager);
  }
  // Noted with the pick, so ReleasePosition can later tell whether the position still belongs to
  // the manager's lists.
  if (manager) restarts_ = manager->restarts;
  int index = manager ? manager->GetEnablePushIndex(pushKey) : -1;
  const Zt::NativeListItem* item = index >= 0 ? manager->GetPushData(index, pushKey) : nullptr;
  if (!item) {
    xyxItem.reset();
    HideAll();
    return;
  }
  dataIndex = index;
  // A copy, so the item stays usable while it is on show even if the manager's lists are replaced.
  xyxItem = *item;
  LoadItem();
}

void PushItem::ReleasePosition(Zt::XyxManager* manager) {
  // A position taken at restarts 3 is not handed back once the manager is at 4, where the same
  // number means another item. dataIndex is cleared either way, so a second call does nothing.
  if (manager && dataIndex >= 0 && restarts_ == manager->restarts) manager->PushToEnablePushData(dataIndex, pushKey);
  dataIndex = -1;
}

void PushItem::HandleClick() {
  Debug_ger::Log("handleClick : " + std::to_string(dataIndex));
  if (auto* manager = Zt::XyxManager::Instance(); manager && xyxItem) manager->handleClick(*xyxItem);
}

void PushItem::LoadItem() {
  // Raised before anything else starts, so a result of the previous load no longer passes
  // Current().
  ++load_;
  engine::Routines::stop(node(), routine_);
  routine_ = 0;
  if (!isInited) SetVisible(isVisible);  // reads showScaleV3 before the item is hidden
  if (auto* obj = bindObj.get()) {
    obj->setActive(true);
    // Hidden while loading; SetVisible restores the scale once isLoaded is true.
    obj->localScale = {0, 0, 0};
  }
  isLoaded = false;
  fileType = xyxItem->IsIcon() ? XYXFileType::Image : XYXFileType::Video;
  // The player (and its picture) only for videos, the image widget only for images.
  auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr;
  if (player) {
    if (fileType == XYXFileType::Image) player->CloseMedia();
    player->setEnabled(fileType == XYXFileType::Video);
    // Player and picture may share one node. Switching it off for a picture would then hide the
    // picture as well.
    if (mediaPlayer.get() != iconRawImage.get()) mediaPlayer->setActive(fileType == XYXFileType::Video);
  }
  if (auto* icon = iconRawImage.get(); icon && icon != mediaPlayer.get()) icon->setActive(fileType == XYXFileType::Image);

  const std::string url = fileType == XYXFileType::Image ? xyxItem->icon : xyxItem->video;
  const std::string path = CachePath(url, fileType);
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) {
    Debug_ger::Log("PushItem OnClick : " + path);
    // Makes the file the newest, so Trim removes it last.
    PromoCache::Touch(path);
    if (fileType == XYXFileType::Image) {
      routine_ = engine::Routines::start(node(), LoadCachedImage(path, load_));
    } else {
      PlayVideo(path);
      ShowReport();
      // PlayVideo leaves the scale at zero. The player's Started event restores it through
      // SetVisible, which requires this flag.
      isLoaded = true;
    }
    return;
  }
  routine_ = engine::Routines::start(node(), DownLoadItem(url, fileType, load_));
}

engine::Routine PushItem::LoadCachedImage(std::string path, unsigned load) {
  co_await engine::nextFrame();  // loads as a request would: never within the call
  // Another item may have been taken during the wait, and xyxItem would no longer match this path.
  if (!Current(load)) co_return;
  auto bytes = engine::files::readRegular(path, PromoCache::DownloadCap());
  auto pixels = bytes ? engine::decodeImage(*bytes, path) : std::nullopt;
  if (!pixels) {
    // A damaged cache file is dropped and the picture fetched again.
    Debug_ger::LogError("PushItem: the cached picture " + path + " cannot be read; downloading it again");
    forget(path);
    // The same load number is passed on, since this is still the same item. routine_ now names the
    // download, so LoadItem and HideAll can stop it.
    routine_ = engine::Routines::start(node(), DownLoadItem(xyxItem->icon, XYXFileType::Image, load));
    co_return;
  }
  ShowLoadedImage(engine::Texture::make(std::move(*pixels)));
  ShowReport();
}

// Address and type come as values, because xyxItem may change while the download is awaited.
engine::Routine PushItem::DownLoadItem(std::string url, XYXFileType type, unsigned load) {
  // Streamed into its cache file, which appears only once whole.
  const std::string path = CachePath(url, type);
  engine::HttpResponse r = co_await engine::await(
      engine::Http::download(url, path, PromoCache::DownloadCap(), kDownloadTimeoutSeconds));
  if (!r.ok()) {
    Debug_ger::Log("download error  =>   " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
    // The item stays hidden with isLoaded false, so the next onEnable starts the load again.
    co_return;
  }
  // Trimmed even when the load has gone stale: the file is in the cache by now and counts towards
  // the bound.
  PromoCache::Trim(PromoCache::SizeBound(), path);
  if (!Current(load)) co_return;
  Debug_ger::Log("PushItem OnClick22 : " + url);
  if (type == XYXFileType::Image) {
    auto bytes = engine::files::readRegular(path, PromoCache::DownloadCap());
    auto pixels = bytes ? engine::decodeImage(*bytes, url) : std::nullopt;
    if (!pixels) {
      // Not a picture: logged, not kept, and the item stays hidden.
      forget(path);
      co_return;
    }
    ShowLoadedImage(engine::Texture::make(std::move(*pixels)));
  } else {
    std::error_code ec;
    if (fs::file_size(path, ec) == 0) Debug_ger::LogError("SaveVideoCache:data length is 0");
    PlayVideo(path);
    isLoaded = true;
  }
  ShowReport();
}

void PushItem::ShowLoadedImage(std::shared_ptr<engine::Texture> texture) {
  if (auto* image = iconRawImage ? iconRawImage->getComponent<engine::ui::Image>() : nullptr) {
    image->sprite = engine::Sprite::fromTexture(std::move(texture));
  }
  isLoaded = true;
  // While hidden only isLoaded is set; the next onEnable then brings back the scale.
  if (isVisible) SetVisible(true);
}

void PushItem::PlayVideo(const std::string& file) {
  auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr;
  if (!player) {
    Debug_ger::LogError("PushItem: no video player for " + file);
    return;
  }
  player->setEnabled(true);
  player->OpenMedia(file, true);
  // A clip that was ready while the item was hidden waits here until SetVisible(true) plays it.
  if (!isVisible) player->Pause();
}

void PushItem::ShowReport() {
  if (auto* manager = Zt::XyxManager::Instance(); manager && xyxItem) manager->XyxAdClickExposure(false, xyxItem->id);
}

void PushItem::HideAll() {
  // Makes a load still under way stale, so it cannot bring back an item that has been dropped.
  ++load_;
  engine::Routines::stop(node(), routine_);
  isLoaded = false;
  if (auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr) player->CloseMedia();
  Debug_ger::Log("PushItem: nothing to show in " + pushKey);
  // The item itself keeps running, so that fresh data can bring it back.
  if (auto* obj = bindObj.get()) {
    obj->localScale = {0, 0, 0};
    // When this component sits on or below obj, deactivating obj would stop update() too, and with
    // it the check for fresh lists; scale zero alone must hide it then.
    if (!holds(obj, node())) obj->setActive(false);
  }
}

// The first call with a bindObj saves its scale, which must happen before any code sets it to
// zero, or the item would be "shown" at zero ever after. Later calls switch between that saved
// scale and zero, and play or pause the clip.
void PushItem::SetVisible(bool v) {
  Debug_ger::Log(std::string("SetVisible : ") + boolText(v));
  isVisible = v;
  auto* obj = bindObj.get();
  if (!isInited && obj) {
    showScaleV3 = obj->localScale;
    isInited = true;
  }
  if (obj) obj->localScale = v && isLoaded ? showScaleV3 : engine::Vec3{0, 0, 0};
  if (auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr) {
    if (v) player->Play();
    else player->Pause();
  }
}

void PushItem::OnPlayerEvent(int event) {
  switch (VideoPlayer::Event(event)) {
    case VideoPlayer::Event::Started:
      Debug_ger::Log("OnMediaPlayerEvent Started");
      // Shows the item once the clip really runs, so no empty player appears while it opens.
      if (isVisible) SetVisible(true);
      break;
    case VideoPlayer::Event::FinishedPlaying:
      Debug_ger::Log("OnMediaPlayerEvent FinishedPlaying");
      break;
    case VideoPlayer::Event::Error:
      // A clip that cannot be played is not kept: the next show fetches it again.
      if (xyxItem && fileType == XYXFileType::Video) {
        Debug_ger::LogError("PushItem: the clip of " + xyxItem->video + " cannot be played");
        forget(CachePath(xyxItem->video, XYXFileType::Video));
        // Lets the next onEnable load the item again, now from the network because the file is
        // gone.
        isLoaded = false;
        if (auto* obj = bindObj.get()) obj->localScale = {0, 0, 0};
      }
      break;
  }
}

void PushItem::Loop() {
  if (fileType == XYXFileType::Video && isVisible) OnClick(false);
}

// Fresh data is taken up after a short countdown: from 2, one frame gives 1 and the next 0, which
// clears the manager's flag and picks an item. The flag is shared, so the first item to reach 0
// ends the countdown for the others too, and they keep their remaining count.
void PushItem::update() {
  auto* manager = Zt::XyxManager::Existing();
  if (manager && manager->getIsActive()) {
    Debug_ger::Log("reloopTime1 = " + std::to_string(reloopTime));
    --reloopTime;
    if (reloopTime == 0) {
      Debug_ger::Log("reloopTime2 = 0");
      manager->setIsActive(false);
      reloopTime = kReloopFrames;  // ready for the next fresh data
      OnClick(false);
    }
  } else if (manager && !xyxItem && restarts_ != manager->restarts) {
    // Hidden for want of items, and the lists have changed since: another
    // item took up the fresh data, this one tries the new lists too.
    OnClick(false);
  }
  unscaledTime += engine::Time::deltaTime();
  // The remainder is dropped, so a beat lasts at least a second: 0.98 plus a frame of 0.05 counts
  // one beat and starts again from 0.
  if (unscaledTime >= 1) {
    unscaledTime = 0;
    if (isVisible) {
      ++cLoopTime;
      // Pictures count beats as well but are not replaced by them; OnClick sets the count back to
      // 0 for the next item.
      if (cLoopTime >= loopTime && fileType == XYXFileType::Video && xyxItem) OnClick(false);
    }
  }
}

void PushItem::onDestroy() {
  if (auto* player = mediaPlayer ? mediaPlayer->getComponent<VideoPlayer>() : nullptr) {
    // The listener captures this object, so it must not outlive it in the player.
    player->removeListener(playerListener_);
  }
  // Gives the position back, so other items on the same list can show it.
  ReleasePosition(Zt::XyxManager::Existing());
}

// With no position held, the onDestroy that follows at shutdown hands nothing back to the manager.
void PushItem::onApplicationQuit() { dataIndex = -1; }

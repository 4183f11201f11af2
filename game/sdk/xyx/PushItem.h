#pragma once
// One cross-promotion item on a screen. It takes the items of one list
// ("adlist": icons, "videolist": videos) from the XyxManager in turn, loads
// the picture or clip through the file caches "ImageCache" / "VideoCache" of
// the data folder (downloading on a miss), shows it, reports shows and
// clicks, and replaces a video after 15 beats of one second while visible.
// Its button shows the next item and reports the click.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "game/sdk/xyx/XyxRecords.h"

namespace engine {
class Texture;
}

namespace Zt {
class XyxManager;
}

class PushItem : public engine::Component {
 public:
  enum class XYXFileType { Video = 0, Image = 1 };

  engine::NodeRef mediaPlayer;   // the node of the video player
  std::string pushKey = "adlist";
  engine::NodeRef bindObj;       // the visible item: shown at showScaleV3, hidden at scale zero
  engine::NodeRef iconRawImage;  // the image widget of picture items
  std::optional<Zt::NativeListItem> xyxItem;
  int dataIndex = -1;
  engine::Vec3 showScaleV3{1, 1, 1};
  int loopTime = 15;
  int cLoopTime = 0;
  int reloopTime = 2;
  XYXFileType fileType = XYXFileType::Image;
  bool isVisible = true;
  bool isLoaded = false;
  bool isInited = false;
  float unscaledTime = 0;

  void OnClick() { OnClick(true); }
  void OnClick(bool isHandleClick);
  void HandleClick();
  void SetVisible(bool v);
  // End of a clip: a visible video item makes way for the next item.
  void Loop();

  // The cache file of a media address: <data folder>/<ImageCache|VideoCache>/
  // <stable 32-bit hash of its cache key (PromoCache::Key)>.png / .mp4.
  static std::string CachePath(const std::string& url, XYXFileType type);
  static int UrlHash(const std::string& url);

  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;
  void onApplicationQuit() override;

 private:
  void LoadItem();
  void ShowLoadedImage(std::shared_ptr<engine::Texture> texture);
  void PlayVideo(const std::string& file);
  void ShowReport();
  void HideAll();
  void OnPlayerEvent(int event);
  engine::Routine LoadCachedImage(std::string path, unsigned load);
  engine::Routine DownLoadItem(std::string url, XYXFileType type, unsigned load);
  bool Current(unsigned load) const { return load == load_ && node(); }

  // Frees the position on show, when it belongs to the manager's current lists.
  void ReleasePosition(Zt::XyxManager* manager);

  unsigned load_ = 0;
  int restarts_ = -1;  // the manager's list the position was taken from  // bumped for each item taken; stale loads drop their result
  std::uint64_t routine_ = 0;
  int playerListener_ = 0;
  bool started_ = false;
};

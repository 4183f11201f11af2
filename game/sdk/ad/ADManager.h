#pragma once
// The SDK's advertising manager (object "ADManager"): opens and closes ads by
// position, keeps one result callback per position, polls native boxes for
// readiness, scales on-screen rectangles to native pixels and routes the
// SDK's result messages.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "game/sdk/ad/ADBase.h"
#include "game/sdk/ADParam.h"
#include "game/sdk/extend/MonoSingleton.h"

namespace Zt {

// A rectangle of a native ad: position from the top-left of the window, size,
// and the window size it is measured in.
struct NativeAdRect {
  float x = 0, y = 0, width = 0, height = 0, winWidth = 0, winHeight = 0;
};

class ADManager : public Extend::MonoSingleton<ADManager, ADBase> {
 public:
  static constexpr const char* ClassName = "ADManager";
  // param is null when the manager answers without asking the SDK.
  using ADCallback = std::function<void(ADResult result, const ADParam* param)>;
  using AdClickListener = std::function<void(const std::string& positionName)>;

  void init() override;

  void OpenAd(const std::string& adName, ADCallback callBackFun);
  // Throws std::invalid_argument for a null callback.
  void AddCallBackFun(const std::string& positionName, ADCallback callBackFun);
  bool IsAdReady(const std::string& adName);
  void CloseAd(const std::string& adName);

  void OpenAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY);
  void OpenYsAd(const std::string& adName, int pxWidth, int pxHeight, int pxX, int pxY);
  void OpenAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
              float winSizeH);
  void OpenYsAd(const std::string& adName, float width, float height, float x, float y, float winSizeW,
                float winSizeH);
  void OpenNativeAd(const NativeAdRect& rect, const std::string& adName);
  void OpenYsAd(const NativeAdRect& rect, const std::string& adName);
  // The same for a UI element, taken with its on-screen rectangle.
  void OpenNativeAd(engine::Node* rect, const std::string& adName);
  void OpenYsAd(engine::Node* rect, const std::string& adName);

  // The rectangle of a UI element measured from the top-left corner of its
  // outermost canvas, with that canvas's size as the window; zeros when it
  // is under no canvas.
  static NativeAdRect ConvertNativeParam(engine::Node* rect);
  // The same measured against `frame` (an enclosing UI element).
  static NativeAdRect MeasureIn(engine::Node* rect, engine::Node* frame);

  // Opens the native box once the SDK has it ready: checked at once, then
  // every second. The rectangle form forgets the poll after opening; the
  // numeric form keeps it registered until CloseAd.
  void OpenYsAdWhenReady(const NativeAdRect& rect, const std::string& positionName);
  void OpenYsAdWhenReady(engine::Node* rect, const std::string& positionName);
  void OpenYsAdWhenReady(const std::string& positionName, float width, float height, float x, float y,
                         float winSizeW, float winSizeH);
  bool IsPolling(const std::string& positionName) const { return ysEnumDics.count(positionName) > 0; }

  bool IsAdBeOpenInLevel(const std::string& adName, int level);
  std::string GetAdPositionParam(const std::string& positionName, const std::string& param);
  bool IsAdTypeExist(const std::string& positionName);
  int GetVideoLimitOpenNum();

  // Messages of the SDK.
  void VideoCallBack(const std::string& param);
  void AdClicked(const std::string& positionName);
  void RegisterAdClickedCallFun(AdClickListener listener) { adClickFun = std::move(listener); }
  void UnRegisterAdClickedCallFun() { adClickFun = nullptr; }

  bool ReceiveMessage(const std::string& method, const std::string& message) override;

  // The screen in pixels that native ads are placed on: the renderer's
  // output, or the reference canvas when nothing is open. Tests set their own.
  static void SetScreenSizeProvider(std::function<std::pair<int, int>()> provider);
  static std::pair<int, int> ScreenSize();

  std::map<std::string, ADCallback> callFunDt;
  AdClickListener adClickFun;
  std::map<std::string, engine::RoutineId> ysEnumDics;

 private:
  // A rectangle measured in a window of winSizeW x winSizeH, scaled to screen
  // pixels (truncated toward zero) and logged as both native opens log it.
  struct PixelRect {
    int width, height, x, y;
  };
  static PixelRect ToScreenPixels(float width, float height, float x, float y, float winSizeW, float winSizeH,
                                  const char* linePrefix);
  void StartPoll(const std::string& positionName, std::function<void()> action);
};

}  // namespace Zt

// The SDL back end behind the Backend interface, and the factory the game looks up by name when
// it opens this module (or calls directly when the back end is linked in).
#include <memory>

#include "platform/Backend.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/GameWindow.h"
#include "platform/OffscreenCanvas.h"
#include "platform/SdlAssets.h"

namespace bw {
namespace {

class ScreenshotCamera : public BackendCamera {
public:
  ScreenshotCamera(AssetSource& assets, std::optional<WindowSize> window)
      : shots_(assets, window) {}
  bool take(const World& world, const std::string& file, std::string& error) override {
    return shots_.take(world, file, error);
  }

private:
  Screenshots shots_;
};

class SdlBackend : public Backend {
public:
  std::unique_ptr<AssetSource> assets(std::string root) override {
    return std::make_unique<SdlAssets>(std::move(root));
  }
  std::unique_ptr<BackendWindow> openWindow(const WindowSettings& settings, AssetSource& assets,
                                            std::string& why) override {
    return GameWindow::open(settings, assets, why);
  }
  std::unique_ptr<UrlOpener> desktopUrls(Trace& trace) override {
    return std::make_unique<DesktopUrlOpener>(trace);
  }
  std::unique_ptr<BackendCamera> camera(AssetSource& assets,
                                        std::optional<WindowSize> window) override {
    return std::make_unique<ScreenshotCamera>(assets, window);
  }
};

}  // namespace
}  // namespace bw

extern "C" bw::Backend* bw_create_backend(int wanted, int* provided) {
  if (provided != nullptr) *provided = bw::kBackendInterfaceVersion;
  if (wanted != bw::kBackendInterfaceVersion) return nullptr;
  return new bw::SdlBackend();
}

/*
 * Turns text into pictures and caches them by text and pixel size. The font is looked for on the
 * first cache miss, and every use stamps the entry with the current frame, which forgetOldTexts
 * compares to drop idle ones.
 */
#include "platform/SceneRendererImpl.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace bw {

// The flag is set before any work, so a failure is diagnosed once and later calls just return
// false.
bool SceneRenderer::Impl::openFont() {
  if (fontTried) return font != nullptr;
  fontTried = true;
  if (!ttfStarted) {
    diagnose(std::string("text is not drawn: the font library did not start: ") + TTF_GetError());
    return false;
  }
  namespace fs = std::filesystem;
  const std::array<const char*, 2> wanted = {"Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf"};
  const std::array<const char*, 2> usual = {
      "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
  // The first font is searched for in the whole tree before the second is considered; a file that
  // fails to open also moves on to the second.
  for (std::size_t i = 0; i < wanted.size() && font == nullptr; ++i) {
    std::error_code ec;
    std::string path = fs::is_regular_file(usual[i], ec) ? usual[i] : "";
    if (path.empty()) {
      for (auto it = fs::recursive_directory_iterator(
               "/usr/share/fonts", fs::directory_options::skip_permission_denied, ec);
           !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == wanted[i]) {
          path = it->path().string();
          break;
        }
      }
    }
    if (!path.empty()) font = TTF_OpenFont(path.c_str(), 32);
  }
  if (font == nullptr) {
    diagnose(
        "text is not drawn: no Comfortaa Bold or DejaVu Sans Bold font under /usr/share/fonts");
  }
  return font != nullptr;
}

Bitmap& SceneRenderer::Impl::textBitmap(std::string_view text, int pixels) {
  auto it = texts.find(TextKeyView{text, pixels});
  if (it == texts.end()) {
    Bitmap made;
    if (openFont()) {
      // One font object serves all sizes, so the size must be set before each rendering.
      TTF_SetFontSize(font, pixels);
      const std::string copy(text);
      made = bitmapOf(TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), {255, 255, 255, 255}, 0));
    }
    // Kept even when it failed, so a text the font cannot draw is not retried every frame.
    it = texts.emplace(TextKey{std::string(text), pixels}, std::move(made)).first;
  }
  it->second.lastUsed = frame;
  return it->second;
}

// An erased entry's Bitmap is destroyed, so references from textBitmap must not be kept across
// this call.
void SceneRenderer::Impl::forgetOldTexts() {
  std::erase_if(texts,
                [this](const auto& kv) { return frame - kv.second.lastUsed > kTextKeepFrames; });
}

}  // namespace bw

/*
 * Checks what a page looks like, either as a saved picture or by walking the objects under a root
 * and measuring their place and text. The two walks report through test expectations and carry on
 * after a failure, so one call names all the offenders.
 */
#include "support/Screens.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Testing {

bool DrawAndKeep(const std::filesystem::path& folder, std::string_view name) {
  Engine::Renderer::DrawFrame(Engine::Device().screenSize);
  const auto file = folder / kShotFile;
  if (!Engine::Renderer::SaveScreenshot(file)) return false;
  const char* keep = std::getenv("KESTRUNE_KEEP_SCREENSHOTS");
  // The kept copy goes into a folder that must already exist; a failed copy throws rather than
  // returning false.
  if (keep && !name.empty()) {
    std::filesystem::copy_file(file, std::filesystem::path(keep) / (std::string(name) + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  return true;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x = 10
  // is clear of one starting there.
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

void ExpectClearOfControls(const Engine::Object& root, const Engine::Rect& area) {
  int controls = 0;
  for (const Engine::Graphic* part : root.GetAllInChildren<Engine::Graphic>()) {
    if (!part->raycastTarget || !part->Owner().IsActive()) continue;
    ++controls;
    EXPECT_FALSE(Overlap(part->Owner().Require<Engine::RectTransform>().ScreenRect(), area))
        << part->Owner().Path();
  }
  // Keeps the check from passing on a root with next to nothing to test.
  EXPECT_GT(controls, 2);
}

void ExpectReadable(const Engine::Object& page) {
  for (Engine::Text* text : page.GetAllInChildren<Engine::Text>()) {
    if (text->GetText().empty()) continue;
    SCOPED_TRACE(text->Owner().Path() + ": " + text->GetText());
    EXPECT_TRUE(text->Layout().fits);
    EXPECT_GE(text->ShownSize(), 18);
    EXPECT_EQ(text->GetText().find('_'), std::string::npos);
  }
}

}  // namespace Testing

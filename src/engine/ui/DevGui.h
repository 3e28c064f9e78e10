#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Texture;

// Boxes, labels, buttons and pictures for developer tools, drawn over everything this frame only. Call them
// each frame from `OnFrame`. Rectangles are in reference units from the bottom left of the screen, scaled
// like a canvas.
namespace DevGui {

void Box(const Rect& area, Color color = Color::Bytes(14, 18, 22, 220));
void Label(const Rect& area, std::string_view text, float size = 18,
           Color color = Color::Bytes(233, 238, 242));
// True in the frame in which a finger that went down on it is lifted over it.
bool Button(const Rect& area, std::string_view text, float size = 18);
void Picture(const Rect& area, const Texture* texture, Color tint = kWhite);

}  // namespace DevGui
}  // namespace Engine

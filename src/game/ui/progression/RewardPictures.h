#pragma once

#include <memory>

#include "game/Prelude.h"

namespace Engine {
class Texture;
}

// The picture of any reward by its item id: the currencies' own, the item's sprite when the game has one,
// else a picture of its kind, so that no reward is ever shown without one.
std::shared_ptr<const Engine::Texture> RewardPicture(int id);

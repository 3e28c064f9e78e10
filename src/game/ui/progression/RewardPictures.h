#pragma once

#include <memory>

#include "game/Prelude.h"

namespace Engine {
class Texture;
}
namespace DataCenter {
struct StoreData;
}

// The picture of any reward by its item id: the currencies' own, the item's sprite when the game has one,
// else a picture of its kind, so that no reward is ever shown without one.
std::shared_ptr<const Engine::Texture> RewardPicture(int id);

// The picture of a store entry: its own when the game has one, else that of the first item it holds (for a
// gun pack, the gun).
std::shared_ptr<const Engine::Texture> StorePicture(const DataCenter::StoreData& entry);

#pragma once

#include <vector>

namespace Engine {

// A smooth line through keys that never overshoots them, and holds its end values outside them.
// In content: "0 0, 0.5 1, 1 0".
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
  };

  // 0 for a curve with no keys.
  float Evaluate(float time) const;

  std::vector<Key> keys;  // By rising time.
};

}  // namespace Engine

#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Kestrune {

class GamePlot;

// The level's plots, on the scene object "GamePlots".
class GamePlotManager : public Component {
 public:
  static void Reflect(Schema<GamePlotManager>& schema);

  // Starts the first plot of that id; -1 starts none.
  void ShowPlot(int id, Action callback);
  GamePlot* GetGamePlot(int id) const;
  void SetPlotEnableByLevel(int levelIndex);
  bool isPlot() const;
  bool CanPause() const;
  void Test() const;

  std::vector<Ref<GamePlot>> Plots;
};

}  // namespace Kestrune

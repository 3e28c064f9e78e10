#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace DataCenter {
enum class CommonDataType;
}

// What the hangar's panels share about timed jobs and prices: building, upgrading and making things on the
// wall clock, and the buttons that start, speed up and skip them.
namespace HangarJobs {

// The seconds of a running job as the player sees them: whole, and never below 0, however long the job is
// overdue.
int WholeSeconds(float countDown);
// The diamonds that finish a job with `countDown` seconds left.
int SkipPrice(float countDown);
// "hh:mm:ss" of the seconds left.
std::string Clock(float countDown);

// Takes `price` of `currency` when the player has it all, and says whether it did; a price of 0 is free.
bool Spend(DataCenter::CommonDataType currency, int price);
bool CanAfford(DataCenter::CommonDataType currency, int price);

// Whether the day's speed-up adverts are not used up, and uses one.
bool HasSpeedUpAdverts();
void UseSpeedUpAdvert();

// Ends a job of its own, if it still runs then, and says whether it did.
using Finish = std::function<bool()>;

// Ends running job `id`, with `secondsLeft` to go, at once. While the day's speed-up adverts last and
// `adverts` allows them, one is used and shown, and its success ends the job only if it still runs then;
// otherwise the player pays the job's skip price in diamonds, if they have it. Once the job has ended,
// `shown` brings `panel` up to date, if it is still up.
void SpeedUp(Component& panel, int id, float secondsLeft, bool adverts, Finish finish, Action shown);

// An action button of a panel: its caption, and what a speed-up shows on it, the diamond price or the advert
// mark.
struct JobButton {
  Button* button = nullptr;
  Text* name = nullptr;
  Object* cost = nullptr;
  Object* advert = nullptr;

  // Shows the button captioned with the text of `key`, with neither price nor advert.
  void Show(std::string_view key, bool interactable = true) const;
  // "SPEEDUP", with the advert mark while the day's adverts last and `adverts` allows them, else the price.
  void ShowSpeedUp(bool adverts) const;
  void Hide() const;
};

// The count-down of the job a panel shows. The clock and the skip prices fall with it each frame, the clock
// pulses through the last seconds, and the end finishes that job and no other, wherever the selection has
// moved meanwhile.
class JobClock {
 public:
  // Counts down `secondsLeft` of the job that `finish` ends, on `clock`, with the diamonds that skip it on
  // `prices`.
  void Start(float secondsLeft, Finish finish, Text* clock, std::vector<Text*> prices);
  // Shows no job any more; a pulsing clock settles.
  void Stop();
  bool Running() const { return static_cast<bool>(finish_); }
  float SecondsLeft() const { return secondsLeft_; }
  // A frame of `delta` seconds. When the time is up the job is finished, the clock stops, and the answer is
  // true: the panel shows what follows.
  bool Tick(float delta);

 private:
  void Show();
  void Pulse();
  void Settle();

  float secondsLeft_ = 0;
  Finish finish_;
  Ref<Text> clock_;
  std::vector<Ref<Text>> prices_;
  bool pulsing_ = false;
};

}  // namespace HangarJobs

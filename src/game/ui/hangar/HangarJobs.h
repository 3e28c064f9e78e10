#pragma once

#include <string>

#include "game/Prelude.h"

namespace Engine {
class Text;
}
namespace DataCenter {
enum class CommonDataType;
}

// What the hangar's panels share about timed jobs and prices.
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

// The last ten seconds of a count-down pulse: the clock grows and dims, back and forth, until it is over.
class CountdownPulse {
 public:
  void Update(Text* clock, float countDown);
  void Stop(Text* clock);

 private:
  bool running_ = false;
};

}  // namespace HangarJobs

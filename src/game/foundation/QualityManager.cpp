/*
 * Sorts the device into one of three tiers on the component's first frame, then publishes the
 * result twice: in a static flag readable without an instance, and in the shared device state. The
 * choice itself is a pure function of memory and screen width, so it can be checked without a
 * device.
 */
#include "game/foundation/QualityManager.h"

#include "engine/platform/Device.h"

REGISTER_COMPONENT(QualityManager);

bool QualityManager::isLow = false;

void QualityManager::Reflect(Schema<QualityManager>& schema) {
  schema.Field("OpenReleaseLog", &QualityManager::OpenReleaseLog)
      .Field("mustCloseLog", &QualityManager::mustCloseLog)
      .Handler("TestLow", &QualityManager::TestLow);
}

QualityManager::Tier QualityManager::Decide(int memoryMegabytes, int screenWidth) {
  // The two scales treat their bounds differently. A width of exactly 1000 is still the middle
  // tier, while a memory of exactly 2100 is already the top one.
  if (memoryMegabytes < 0) {
    if (screenWidth < kNarrowScreen) return {.isLow = true, .qualityLevel = 0, .frameRate = 60};
    if (screenWidth <= kMiddleScreen) return {.isLow = true, .qualityLevel = 1, .frameRate = 60};
    return {.isLow = false, .qualityLevel = 2, .frameRate = 60};
  }
  if (memoryMegabytes < kLowMemory) return {.isLow = true, .qualityLevel = 0, .frameRate = 40};
  if (memoryMegabytes < kMiddleMemory) return {.isLow = true, .qualityLevel = 1, .frameRate = 50};
  return {.isLow = false, .qualityLevel = 2, .frameRate = 60};
}

void QualityManager::OnCreate() { Owner().KeepAcrossScenes(); }

void QualityManager::OnFirstFrame() {
  Owner().KeepAcrossScenes();
  DeviceState& device = Device();
  device.keepScreenAwake = true;
  device.targetFrameRate = 60;
  const Tier tier = Decide(device.memoryMegabytes, static_cast<int>(device.screenSize.x));
  isLow = tier.isLow;
  device.qualityLevel = tier.qualityLevel;
  device.targetFrameRate = tier.frameRate;
}

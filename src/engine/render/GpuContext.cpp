/*
 * Numbers contexts from 1 upwards, so a new context differs from the one before.
 */
#include "engine/render/GpuContext.h"

namespace Engine::GpuContext {
namespace {
uint32_t current = 0;
uint32_t made = 0;
}  // namespace

uint32_t Current() { return current; }
void Begin() { current = ++made; }
void End() { current = 0; }

}  // namespace Engine::GpuContext

#pragma once

#include <cstdint>

// Which OpenGL ES context is current. GPU copies remember the context they were made in, and are remade in a
// new one instead of touching names that belong to a context that has gone.
namespace Engine::GpuContext {

// Zero when there is none.
uint32_t Current();
// The window calls these as it makes and ends its context.
void Begin();
void End();

}  // namespace Engine::GpuContext

#pragma once

namespace Framework {
// Registers the framework's component classes with the engine's registry; idempotent.
void RegisterComponents();
}  // namespace Framework

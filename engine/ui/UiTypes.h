#pragma once

namespace engine {

// Registers the widget, animator, carousel and switch types for scene files and the driver, and the
// driver's "press" and "ui" commands.
void registerUiTypes();

}  // namespace engine

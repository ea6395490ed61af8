#pragma once
// The desktop's way into the pause panel: a window that loses the focus, or a controller that
// goes away mid-play, pauses a running play exactly as the in-game pause button does.
namespace game {

// Presses pause when a play is running (the in-game panel up, the play started); returns
// whether it did.
bool pauseRunningPlay();

}  // namespace game

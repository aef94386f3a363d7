// GameFrame.h: one frame of the game screen, drawn in the order the game draws it, with the
// back buffer read before the frame ends, for the window tests. (Under Xvfb the front
// buffer reads back black, so the game's own draw cannot be looked at once it has ended.)
#pragma once
#include "support/FrameCapture.h"

#include <string>
#include <vector>

class GameplayWorld;

// The frame of the game screen's current state (the front end or a run's states).
testsupport::Frame drawGameFrame(GameplayWorld& world);

// The same frame with the named body parts hidden (every part when none are named), so
// that where it differs from drawGameFrame is what those parts add; they show again after.
testsupport::Frame drawGameFrameWithoutParts(GameplayWorld& world, const std::vector<std::string>& parts = {});

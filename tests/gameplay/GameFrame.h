// GameFrame.h: one frame of the game screen, drawn in the order the game draws it, with the
// back buffer read before the frame ends, for the window tests. (Under Xvfb the front
// buffer reads back black, so the game's own draw cannot be looked at once it has ended.)
#pragma once
#include "support/FrameCapture.h"

class GameplayWorld;

// The frame of the game screen's current state (the front end or a run's states).
testsupport::Frame drawGameFrame(GameplayWorld& world);

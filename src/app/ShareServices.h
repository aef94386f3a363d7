// ShareServices.h: what the touch-screen edition's sharing services can do here. This
// computer has no mail service the game can hand a picture to.
#pragma once

inline bool isMailAvailable()
{
    return false;
}

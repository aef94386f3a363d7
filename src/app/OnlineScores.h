// OnlineScores.h: the online leaderboard service of the touch-screen edition. There
// is none on the desktop: nothing is sent and no request ever finishes.
#pragma once
#include <cstdint>

inline void onlineScoresInit(int32_t) {}

inline bool onlineScoresAvailable()
{
    return false;
}

// Submits a score, or asks for a scenario row's score, on a leaderboard. Returns 0.
inline int32_t onlineScoresRequest(int32_t, int32_t)
{
    return 0;
}

// The score of a finished request, with its scenario row written to *row; -1 (and
// row -1) while nothing has finished, which on the desktop is always. A stub that
// answered would have the game store its answer as an online score every tick.
inline int32_t onlineScoresPoll(int32_t* row)
{
    if (row)
        *row = -1;
    return -1;
}

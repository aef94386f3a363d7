// GameProcess.h: the game executable started in the current folder, as a player starts
// it, with its standard output and error in "game-out.txt" and "game-err.txt" there.
#pragma once
#include <string>
#include <sys/types.h>

namespace testsupport
{
class GameProcess
{
public:
    GameProcess();
    // Kills a game that is still running.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The exit status (128 + the signal for a crash) once the process ended within the
    // time, else -1.
    int waitForExit(int timeoutMs);
    bool running();
    // What the game wrote on standard error so far.
    std::string errors() const;

private:
    pid_t pid = -1;
    bool exited = false;
};
}

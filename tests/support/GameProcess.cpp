// GameProcess.cpp: starting, waiting for and killing the game executable.
#include "support/GameProcess.h"

#include "support/TestSupport.h"

#include <chrono>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport
{
// The child runs only the branch for pid 0 and never returns from it, because both ways out
// replace or end the process. The parent goes on at once, without waiting for the game to start.
GameProcess::GameProcess()
{
    pid = fork();
    if (pid == 0)
    {
        const int out = open("game-out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("game-err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        execl(gameBinary(), gameBinary(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, which exit would run and flush a second time.
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    // Once a wait has collected the process, its pid may belong to another one, so it must not be
    // signalled.
    if (pid > 0 && !exited)
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

int GameProcess::waitForExit(int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 50)
    {
        int status = 0;
        if (!exited && waitpid(pid, &status, WNOHANG) == pid)
        {
            exited = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

bool GameProcess::running()
{
    int status = 0;
    if (!exited && waitpid(pid, &status, WNOHANG) == pid)
        exited = true;
    return !exited;
}

std::string GameProcess::errors() const
{
    return readFile("game-err.txt");
}
}

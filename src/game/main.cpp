// main.cpp: the game's entry point. No argument or environment variable is read.
#include "game/StartUp.h"

int main()
{
    return runGame();
}

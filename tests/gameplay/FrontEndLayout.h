// FrontEndLayout.h: where a player finds the front end's controls once their page has
// slid in, worked out from the game screen's own pictures, styles and fonts the way a
// player measures them on screen: the middle of each control.
#pragma once
#include <cstdint>

class GameScene;

struct ScreenPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

struct FrontEndLayout
{
    // Needs an entered game screen (its styles exist) with the game's data.
    explicit FrontEndLayout(const GameScene& scene);

    // Main menu.
    ScreenPoint quickStart, vorpex, options, about, maker;
    // Every sub page.
    ScreenPoint back;
    // Face page.
    ScreenPoint faceAccept;
    // Scenario list at scroll 0: the rows' middles.
    ScreenPoint rows[2];
    // Options page, with the confirmation hidden; then the second reset press shown once
    // the confirmation has come in.
    ScreenPoint webSite, helpOption, firstReset, secondReset;
    // About page.
    ScreenPoint communityLink, newsLink;
};

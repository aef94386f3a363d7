// ButtonArt.h: the button pictures of the menus, the HUD and the share screen.
#pragma once
#include "interface/Canvas.h"

namespace buttonart
{
// Each draws the whole picture on a canvas of the picture's size; `down` is the pressed
// ("-down") partner of the normal ("-up") picture.
void menuButton(Canvas& c, bool lit);                  // labelled menu buttons, both sizes
void checkbox(Canvas& c, bool down);
void checkMark(Canvas& c);
void sliderTrack(Canvas& c);
void sliderThumb(Canvas& c);
void backMenu(Canvas& c, bool down);                   // top-left tab: back, and the HUD's menu

enum class MainTile { Vorpex, QuickStart, Options, About, Maker, Online };
void mainMenuTile(Canvas& c, MainTile tile, bool down);

enum class FaceTile { Accept, Choose, ChooseShared, Clear };
void faceTile(Canvas& c, FaceTile tile, bool down);

void scenarioRow(Canvas& c, bool down);

enum class ShareTile { Cancel, Post, Mail, Save };
void shareTile(Canvas& c, ShareTile tile, bool down);

enum class HudTab { Camera, Pause, Replay, Resume, Favourite, Stats };
void hudTab(Canvas& c, HudTab tab, bool down);

void launchDisc(Canvas& c, bool down);

void linkIcon(Canvas& c, int which);                   // 0 community page, 1 news feed
void onlineIcon(Canvas& c, bool online);
void scoreIcon(Canvas& c);
}

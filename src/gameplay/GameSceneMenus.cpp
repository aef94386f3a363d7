// GameSceneMenus.cpp: the immediate-mode passes of the HUD, the front end and the share
// screen over the two GUI contexts. Each pass starts its automatic ids at its own base.
#include "gameplay/GameScene.h"

#include "gameplay/GameServices.h"
#include "ui/GuiContext.h"

namespace
{
constexpr int32_t idCounterAfterMenus = 256;
}

void GameScene::drawMenus(bool drawOn)
{
    if (hudFade.getValue() > 0.0f)
        drawGameHud(drawOn);
    if (frontEndFade.getValue() > 0.0f)
        drawFrontEnd(drawOn);
    if (shareFade.getValue() > 0.0f)
        drawShareMenu(drawOn);
    mainGui->setIdCounter(idCounterAfterMenus);
}

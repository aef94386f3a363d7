// GameSceneStyles.cpp: the game screen's 28 widget styles, made from the application's
// interface images and fonts when the screen is entered.
#include "gameplay/GameScene.h"

#include "gameplay/GameServices.h"
#include "screens/ImageList.h"

bool GameScene::createButtonStyles()
{
    styles.clear();
    if (!owner)
        return true;
    IFont* const fonts[4] = {owner->getFont(0), owner->getFont(1), owner->getFont(2), owner->getFont(3)};
    makeWidgetStyles(styles, *owner->getImageList(), fonts);
    return true;
}

// FrontEndLayout.cpp: the middles of the front end's controls on their settled pages.
#include "FrontEndLayout.h"

#include "gameplay/GameServices.h"
#include "gameplay/GameScene.h"
#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <cmath>

namespace
{
ScreenPoint middle(float x, float y, float w, float h)
{
    return ScreenPoint{int32_t(x + w / 2), int32_t(y + h / 2)};
}
}

FrontEndLayout::FrontEndLayout(const GameScene& scene)
{
    GameServices& game = *scene.owner;
    const ImageList& images = *game.getImageList();
    auto w = [&](int slot) { return scene.buttonStyle(slot)->getWidth(); };
    auto h = [&](int slot) { return scene.buttonStyle(slot)->getHeight(); };
    const float W = float(game.getScreenWidth());
    const float H = float(game.getScreenHeight());

    // Two rows at the bottom: quick start and "VORPEX" centred, then three from the left.
    const float top = std::trunc(H - h(StyleMainVorpex) - h(StyleMainMaker));
    const float x1 = std::trunc((W - w(StyleQuickStart) - w(StyleMainVorpex)) / 2);
    quickStart = middle(x1, top, w(StyleQuickStart), h(StyleQuickStart));
    vorpex = middle(x1 + w(StyleQuickStart), top, w(StyleMainVorpex), h(StyleMainVorpex));
    const float row2 = top + h(StyleMainVorpex);
    options = middle(2, row2, w(StyleMainOptions), h(StyleMainOptions));
    const float aboutX = 2 + w(StyleMainOptions) + 1;
    about = middle(aboutX, row2, w(StyleMainAbout), h(StyleMainAbout));
    maker = middle(aboutX + w(StyleMainAbout) + 1, row2, w(StyleMainMaker), h(StyleMainMaker));

    back = middle(0, 0, w(StyleBack), h(StyleBack));
    faceAccept = middle(W - w(StyleFaceSelect), H - h(StyleFaceAccept), w(StyleFaceAccept), h(StyleFaceAccept));

    const ISprite* row = images.get(33);
    for (int i = 0; i < 2; ++i)
        rows[i] = middle((W - row->getWidth()) / 2, float(i) * row->getHeight(), row->getWidth(), row->getHeight());

    // A centred column: the web site, the help option, the reset button at the bottom.
    const float column = std::trunc(W / 2 - images.get(4)->getWidth() / 2);
    const float lineStep = std::trunc(images.get(4)->getHeight()) + 3;
    const float optionsTop = std::trunc(H - scene.helpOptionHeight - lineStep - 2);
    webSite = middle(column, optionsTop - h(StyleMenuButton) - 5, w(StyleMenuButton), h(StyleMenuButton));
    const ISprite* checkbox = images.get(8);
    helpOption = middle(column, optionsTop, checkbox->getWidth(), checkbox->getHeight());
    firstReset = middle(column, optionsTop + scene.helpOptionHeight, w(StyleMenuButton), h(StyleMenuButton));
    // With the confirmation in, the column rises by 1.45 line steps and the question's two
    // lines stand above the second button.
    const IFont& font = *game.getFont(3);
    const float secondTop = optionsTop - lineStep * 1.45f + scene.helpOptionHeight + font.getScaledLineHeight(1.0f) +
                            font.getScaledLineHeight(0.6f) + 3;
    secondReset = middle(column, secondTop, w(StyleMenuButton), h(StyleMenuButton));

    const float linkHeight = images.get(39)->getHeight() * 1.7f;
    communityLink = middle(W * 2 / 9, H - linkHeight, W / 3, linkHeight);
    newsLink = middle(W * 6 / 10, H - linkHeight, W / 3, linkHeight);
}

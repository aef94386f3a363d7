// GameSceneFade.cpp: the full-screen layer between the 3-D scene and the 2-D screens:
// menu backdrop, fades to and from black, dimming under the pause menu, the white flash.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "gameplay/FadeLevels.h"
#include "gameplay/GameServices.h"
#include "scene/MeshBuilders.h"
#include "screens/ImageList.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
constexpr ImageId vignetteImage = 1;

// Depth test and depth write are off so that the quad covers the scene whatever depth it left
// behind, and lighting is off so that the vertex colours count as given.
video::SMaterial overlayMaterial(video::E_MATERIAL_TYPE type, f32 blend, video::ITexture* texture)
{
    video::SMaterial material;
    material.MaterialType = type;
    material.MaterialTypeParam = blend;
    material.setTexture(0, texture);
    material.setFlag(video::EMF_ZBUFFER, false);
    material.setFlag(video::EMF_ZWRITE_ENABLE, false);
    material.setFlag(video::EMF_LIGHTING, false);
    return material;
}
}

// Paints up to three layers in a fixed order: the grey levels or solid black, then the black
// backdrop, then the flash, which can therefore whiten even a black screen.
void GameScene::drawFadeOverlay()
{
    if (!driver)
        return;
    const FadeLevels levels = fadeOverlayLevels(*this);
    const core::rectf wholeTexture(0.0f, 0.0f, 1.0f, 1.0f);

    // Set anew on each pass that has a driver. Levels of 0 at both ends would multiply the scene
    // to black anyway, so one plain black quad replaces the blend.
    screenCovered = levels.top == 0 && levels.bottom == 0;
    if (screenCovered)
    {
        const video::SColor black(255, 0, 0, 0);
        const video::SMaterial solid = overlayMaterial(video::EMT_SOLID, 0.0f, nullptr);
        drawColoredQuad(driver, &black, &solid, &wholeTexture, 1);
    }
    else
    {
        const u32 top = u32(levels.top) & 0xFF;
        const u32 bottom = u32(levels.bottom) & 0xFF;
        const video::SColor corners[4] = {
            video::SColor(255, top, top, top),
            video::SColor(255, top, top, top),
            video::SColor(255, bottom, bottom, bottom),
            video::SColor(255, bottom, bottom, bottom),
        };
        ISprite* vignette = owner ? owner->getImageList()->get(vignetteImage) : nullptr;
        // Source times destination is added to destination times source, so the result is twice
        // their product. With no darkening from the texture, grey 128 leaves the scene about as it
        // is, 64 halves it and 255 doubles it.
        const video::SMaterial multiply = overlayMaterial(
            video::EMT_ONETEXTURE_BLEND,
            video::pack_textureBlendFunc(video::EBF_DST_COLOR, video::EBF_SRC_COLOR, video::EMFN_MODULATE_1X),
            vignette ? vignette->getTexture() : nullptr);
        drawColoredQuad(driver, corners, &multiply, &wholeTexture, 4);
    }

    const float backdrop = backdropFade.getValue();
    if (backdrop < 1.0f)
    {
        // The tween counts towards clear: 0 gives alpha 255, full black, and at 1 the quad is
        // skipped.
        const u32 alpha = truncatedByte(backdrop * 255.0f);
        const video::SColor black((255 - alpha) & 0xFF, 0, 0, 0);
        drawColoredQuad(driver, &black, nullptr, nullptr, 1);
    }

    const float flash = shareFlash.getValue();
    // Held back while a screenshot is requested, since the share button starts the flash and it
    // would whiten the picture.
    if (flash > 0.0f && !screenshotRequested)
    {
        // The strength sits in the colour channels because this blend adds colour without
        // weighting it by alpha.
        const u32 v = truncatedByte(flash * 255.0f);
        const video::SColor white(v, v, v, v);
        const video::SMaterial add = overlayMaterial(
            video::EMT_TRANSPARENT_ADD_COLOR,
            video::pack_textureBlendFunc(video::EBF_ONE, video::EBF_ONE, video::EMFN_MODULATE_1X), nullptr);
        drawColoredQuad(driver, &white, &add, nullptr, 1);
    }
}

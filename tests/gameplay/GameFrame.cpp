// GameFrame.cpp: the game screen's frame, read back before it ends.
#include "GameFrame.h"

#include "GameplayWorld.h"

#include "physics/RagdollModel.h"
#include "scene/EnvironmentSettings.h"

#include <irrlicht.h>

#include <algorithm>

using namespace irr;

// Draws one frame of the game screen into a 320 by 480 viewport and returns the pixels read from
// the back buffer. The variant without parts hides the chosen figure nodes, draws through the same
// function and shows them again, so both pictures come from one drawing path.
testsupport::Frame drawGameFrame(GameplayWorld& world)
{
    GameScene& s = world.scene();
    video::IVideoDriver* driver = world.device()->getVideoDriver();
    driver->setViewPort(core::rect<s32>(0, 0, 320, 480));
    driver->beginScene(false, true, video::SColor(0, 100, 100, 100));
    s.environment->updateAttachedLights();
    s.placeCamera();
    // Copied after placeCamera(), so the overlay camera takes the view that call leaves behind.
    s.overlayCamera->setFOV(s.camera->getFOV());
    s.overlayCamera->setPosition(s.camera->getPosition());
    s.overlayCamera->setTarget(s.camera->getTarget());
    if (s.decalNode)
        s.drawShadowBlob();
    if (isFrontEndState(s.getState()))
        s.drawMenuState(world.device());
    else
        s.drawPlayState(world.device());
    const testsupport::Frame frame = testsupport::readBackBuffer(driver);
    driver->endScene();
    return frame;
}

testsupport::Frame drawGameFrameWithoutParts(GameplayWorld& world, const std::vector<std::string>& parts)
{
    auto show = [&](bool shown) {
        for (const auto& entry : world.model().bodies)
        {
            scene::ISceneNode* node = entry.second->getSceneNode();
            // An empty list matches every body that has a scene node. A name that fits no body is
            // ignored.
            if (node && (parts.empty() || std::find(parts.begin(), parts.end(), entry.second->Name) != parts.end()))
                node->setVisible(shown);
        }
    };
    show(false);
    const testsupport::Frame bare = drawGameFrame(world);
    // Sets the matched nodes visible whatever they were before, so the call expects parts that are
    // already shown.
    show(true);
    return bare;
}

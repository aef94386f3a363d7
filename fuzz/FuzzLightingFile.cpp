// FuzzLightingFile.cpp: a lighting file read by the environment settings, then applied to
// a level scene and a figure scene on the null driver, with its lights attached to a node
// that stands for a body part, and followed for a frame.
#include "FuzzSupport.h"

#include "scene/EnvironmentSettings.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
IrrlichtDevice* device = nullptr;
scene::ISceneManager* figureScene = nullptr;
scene::ISceneNode* bodyPart = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    figureScene = device->getSceneManager()->createNewSceneManager(false);
    bodyPart = figureScene->addEmptySceneNode(nullptr, 7);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeInput("lighting.xml", data, size);
    EnvironmentSettings environment([](const char* name) -> scene::ISceneNode* {
        return (name && name[0] == 'L') ? bodyPart : nullptr;   // "LeftFoot" and the like
    });
    environment.load("lighting.xml");
    video::IVideoDriver* driver = device->getVideoDriver();
    environment.apply(driver, device->getSceneManager(), false);
    environment.apply(driver, figureScene, true);
    environment.updateAttachedLights();
    // A second apply replaces the lights and the sky of the first; the figure scene's
    // lights below the body part are the harness's to clear.
    environment.apply(driver, device->getSceneManager(), false);
    environment.apply(driver, figureScene, true);
    bodyPart->removeAll();
    return 0;
}

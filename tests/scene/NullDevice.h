// NullDevice.h: a quiet null-driver engine device for the scene tests.
#pragma once
#include "support/EngineDevices.h"

#include <irrlicht.h>

#include <gtest/gtest.h>

class NullDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = testsupport::createNullDevice(testsupport::gameScreenSize());
        ASSERT_NE(device, nullptr);
        driver = device->getVideoDriver();
        smgr = device->getSceneManager();
    }
    void TearDown() override
    {
        if (device)
            device->drop();
    }
    // The primitives one frame of the whole scene draws.
    irr::u32 drawFrame()
    {
        driver->beginScene(true, true, irr::video::SColor(0));
        smgr->drawAll();
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    }

    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
};

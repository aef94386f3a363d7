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

    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::scene::ISceneManager* smgr = nullptr;
};

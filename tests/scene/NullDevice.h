// NullDevice.h: a quiet null-driver engine device for the scene tests.
#pragma once
#include <irrlicht.h>

#include <gtest/gtest.h>

class NullDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        irr::SIrrlichtCreationParameters params;
        params.DriverType = irr::video::EDT_NULL;
        params.WindowSize = irr::core::dimension2d<irr::u32>(320, 480);
        params.LoggingLevel = irr::ELL_NONE;
        device = irr::createDeviceEx(params);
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

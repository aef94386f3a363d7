// DeviceSettings.cpp: defaults, "config.xml" and turning settings into an engine device.
#include "app/DeviceSettings.h"

#include "app/WellFormedXml.h"

#include <irrlicht.h>

using namespace irr;

const char* const driverNames[8] = {
    "Null", "UnSupported_Software_LowQuality", "UnSupported_Software_BurningsVideo",
    "Direct3D8", "Direct3D9", "OpenGL", "OGLES1", nullptr};

void DeviceSettings::setDefaults(bool lowSpec)
{
    driverType = driverTypeOgles1;
    size = core::dimension2d<int32_t>(320, 480);
    bits = lowSpec ? 16 : 32;
    fullscreen = false;
    stencil = !lowSpec;
    vsync = !lowSpec;
}

bool isCreatable(const DeviceSettings& settings)
{
    const bool sizeOk = settings.size.Width >= 1 && settings.size.Width <= 16384 &&
                        settings.size.Height >= 1 && settings.size.Height <= 16384;
    const bool bitsOk = settings.bits == 16 || settings.bits == 24 || settings.bits == 32;
    return settings.driverType <= driverTypeOgles1 && sizeOk && bitsOk;
}

StoredConfig readConfigAttributes()
{
    StoredConfig config;
    SIrrlichtCreationParameters params;
    params.DriverType = video::EDT_NULL;
    params.WindowSize = core::dimension2d<u32>(0, 0);
    params.Bits = 16;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    params.LoggingLevel = ELL_NONE;
    IrrlichtDevice* probe = createDeviceEx(params);
    if (!probe)
        return config;

    io::IFileSystem* files = probe->getFileSystem();
    io::IReadFile* file = openWellFormedXml(files, "config.xml", &config.found);
    io::IXMLReader* reader = file ? files->createXMLReader(file) : nullptr;
    if (file)
        file->drop();
    if (reader)
    {
        config.attributes = files->createEmptyAttributes(nullptr);
        config.attributes->read(reader, false, nullptr);   // keys of other kinds are skipped
        reader->drop();
    }
    probe->drop();
    return config;
}

void applyConfig(DeviceSettings& settings, io::IAttributes* attributes)
{
    if (!attributes)
        return;
    if (attributes->existsAttribute("video_driver"))
        settings.driverType = uint32_t(attributes->getAttributeAsEnumeration("video_driver", driverNames));
    if (attributes->existsAttribute("resolution_width") && attributes->existsAttribute("resolution_height"))
    {
        settings.size.Width = attributes->getAttributeAsInt("resolution_width");
        settings.size.Height = attributes->getAttributeAsInt("resolution_height");
    }
    if (attributes->existsAttribute("resolution_bits"))
        settings.bits = uint32_t(attributes->getAttributeAsInt("resolution_bits"));
    if (attributes->existsAttribute("full_screen"))
        settings.fullscreen = attributes->getAttributeAsBool("full_screen");
    if (attributes->existsAttribute("stencil_buffer"))
        settings.stencil = attributes->getAttributeAsBool("stencil_buffer");
    if (attributes->existsAttribute("vertical_sync"))
        settings.vsync = attributes->getAttributeAsBool("vertical_sync");
}

IrrlichtDevice* createDeviceFromSettings(const DeviceSettings& settings)
{
    if (!isCreatable(settings))
        return nullptr;
    SIrrlichtCreationParameters params;
    params.DriverType = settings.driverType == driverTypeOgles1 ? video::EDT_OPENGL
                                                                 : video::E_DRIVER_TYPE(settings.driverType);
    params.WindowSize = core::dimension2d<u32>(u32(settings.size.Width), u32(settings.size.Height));
    params.Bits = u8(settings.bits);
    params.Fullscreen = settings.fullscreen;
    params.Stencilbuffer = settings.stencil;
    params.Vsync = settings.vsync;
    params.LoggingLevel = ELL_WARNING;   // keep the engine's banner off standard output
    IrrlichtDevice* device = createDeviceEx(params);
    if (device)
        device->getVideoDriver()->setTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    return device;
}

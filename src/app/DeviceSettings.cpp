// DeviceSettings.cpp: defaults, "config.xml" and turning settings into an engine device.
#include "app/DeviceSettings.h"

#include "app/WellFormedXml.h"

#include <irrlicht.h>
// Xlib last: its macros (Bool, None, Status) would clash with names in the engine's headers.
#include <X11/Xlib.h>

#include <cstdio>

using namespace irr;

namespace
{
// X errors while a device is made. Xlib reports them to one handler for the whole process;
// its default prints them and ends the process.
struct XErrorRecord
{
    int count = 0;
    char firstText[160] = {};
    int firstRequest = 0, firstMinor = 0;
};
XErrorRecord xErrors;

int recordXError(Display* display, XErrorEvent* event)
{
    if (xErrors.count++ == 0)
    {
        XGetErrorText(display, event->error_code, xErrors.firstText, sizeof(xErrors.firstText));
        xErrors.firstRequest = event->request_code;
        xErrors.firstMinor = event->minor_code;
    }
    return 0;
}

// Catches X errors for its lifetime and gives the previous handler back at the end. Errors
// arrive when the server's answer is read, which may be long after the request (a refused
// vertical sync would otherwise show at the first frame): `settle` waits for every answer to
// the requests made so far.
class XErrorCatcher
{
public:
    XErrorCatcher() : previous(XSetErrorHandler(recordXError)) { xErrors = XErrorRecord(); }
    ~XErrorCatcher() { XSetErrorHandler(previous); }
    XErrorCatcher(const XErrorCatcher&) = delete;
    XErrorCatcher& operator=(const XErrorCatcher&) = delete;

    static void settle(IrrlichtDevice* device)
    {
        // Only the OpenGL driver says which display it talks to; the null driver has none.
        const video::SExposedVideoData data = device->getVideoDriver()->getExposedVideoData();
        if (device->getVideoDriver()->getDriverType() == video::EDT_OPENGL && data.OpenGLLinux.X11Display)
            XSync(static_cast<Display*>(data.OpenGLLinux.X11Display), False);
    }
    static bool caught() { return xErrors.count > 0; }

private:
    XErrorHandler previous;
};
}

// Builds an engine device from settings that begin as defaults, may be overridden by a
// configuration file, and are range-checked just before use. applyConfig() copies values without
// judging them, so createDeviceFromSettings() relies on isCreatable() to refuse bad ones. A
// position in this table is the driver type number, with "OGLES1" at 6, so the order must not
// change.
const char* const driverNames[8] = {
    "Null", "UnSupported_Software_LowQuality", "UnSupported_Software_BurningsVideo",
    "Direct3D8", "Direct3D9", "OpenGL", "OGLES1", nullptr};

// The fields have no initialisers of their own and the constructor relies on this method, so a new
// field needs its default here as well.
void DeviceSettings::setDefaults(bool lowSpec)
{
    driverType = driverTypeOgles1;
    size = core::dimension2d<int32_t>(320, 480);
    bits = lowSpec ? 16 : 32;
    fullscreen = false;
    stencil = !lowSpec;
    vsync = !lowSpec;
}

bool isCreatable(const DeviceSettings& settings, core::dimension2d<u32> screen)
{
    const bool sizeOk = settings.size.Width >= 1 && settings.size.Width <= 16384 &&
                        settings.size.Height >= 1 && settings.size.Height <= 16384;
    const bool bitsOk = settings.bits == 16 || settings.bits == 24 || settings.bits == 32;
    const bool known = screen.Width > 0 && screen.Height > 0;
    const bool fits = settings.driverType == video::EDT_NULL || !known ||
                      (u32(settings.size.Width) <= screen.Width && u32(settings.size.Height) <= screen.Height);
    return settings.driverType <= driverTypeOgles1 && sizeOk && bitsOk && fits;
}

core::dimension2d<u32> desktopSize()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return core::dimension2d<u32>(0, 0);
    const int screen = DefaultScreen(display);
    const core::dimension2d<u32> size(u32(DisplayWidth(display, screen)), u32(DisplayHeight(display, screen)));
    XCloseDisplay(display);
    return size;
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
    // The resolution is taken only as a pair: a file with just a width of 800 leaves the size as
    // it was, rather than mixing it with the old height.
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
    const bool window = settings.driverType != video::EDT_NULL;
    if (!isCreatable(settings, window ? desktopSize() : core::dimension2d<u32>(0, 0)))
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
    XErrorCatcher catcher;
    IrrlichtDevice* device = createDeviceEx(params);
    if (device)
        XErrorCatcher::settle(device);
    if (device && XErrorCatcher::caught())
    {
        std::fprintf(stderr, "createDeviceFromSettings: the X server refused the %s device (%s, request %d.%d)\n",
                     driverNames[settings.driverType], xErrors.firstText, xErrors.firstRequest, xErrors.firstMinor);
        // Dropped while the catcher stands: closing the window may bring more errors.
        device->closeDevice();
        device->run();
        device->drop();
        return nullptr;
    }
    if (device)
    {
        device->getVideoDriver()->setTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_QUALITY, true);
        // The engine then builds mipmaps itself (a box filter, as the rasteriser's would
        // be): Mesa's software rasteriser compiles a blit program for its own on first use,
        // which cost the first texture of the game about 150 ms of start-up.
        device->getVideoDriver()->disableFeature(video::EVDF_MIP_MAP_AUTO_UPDATE);
    }
    return device;
}

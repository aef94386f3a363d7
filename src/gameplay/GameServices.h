// GameServices.h: what the game screen asks of the application that runs it. The
// application sits above the game screen and implements this; the screen sees nothing else
// of it.
#pragma once
#include <cstdint>

namespace irr
{
class IrrlichtDevice;
namespace video { class IVideoDriver; }
namespace scene { class ISceneManager; }
}
class IDrawer2D;
class IFont;
class ImageList;
class MersenneTwister;
class OptionsStore;
class PhysicsManager;
class SoundManager;
class TouchTracker;

class GameServices
{
public:
    virtual ~GameServices() = default;

    // The engine: the device, its driver and its (level) scene manager.
    virtual irr::IrrlichtDevice* getDevice() const = 0;
    virtual irr::video::IVideoDriver* getDriver() const = 0;
    virtual irr::scene::ISceneManager* getSceneManager() const = 0;
    virtual int32_t getScreenWidth() const = 0;
    virtual int32_t getScreenHeight() const = 0;
    // Milliseconds since the current screen state was entered, as of this loop pass.
    virtual uint32_t getTime() const = 0;
    // False ends the main loop.
    virtual void setRunning(bool value) = 0;

    virtual OptionsStore* getOptions() = 0;
    virtual MersenneTwister* getRandom() = 0;
    virtual SoundManager* getSoundManager() = 0;
    virtual TouchTracker* getTouchTracker() = 0;
    virtual IDrawer2D* getDrawer2D() const = 0;
    // Index 0 to 3; null outside.
    virtual IFont* getFont(int index) const = 0;
    virtual ImageList* getImageList() = 0;
    virtual PhysicsManager* getPhysics() = 0;
};

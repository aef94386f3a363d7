// Application.h: the application object: device, fixed-step main loop and event routing.
#pragma once
#include <IEventReceiver.h>
#include <cstdint>
#include <functional>

namespace irr
{
class IrrlichtDevice;
namespace video { class IVideoDriver; }
namespace scene { class ISceneManager; }
}
class AppState;

class Application : public irr::IEventReceiver
{
public:
    // Milliseconds from a monotonic source; the loop measures all its time with it.
    using TimeSource = std::function<uint32_t()>;

    static constexpr int maxStepsPerPass = 3;

    Application();
    ~Application() override;

    bool OnEvent(const irr::SEvent& event) override;
    virtual bool init(irr::IrrlichtDevice* device);
    virtual void run();
    virtual bool runOneFrame(bool forceDraw);
    virtual void onFrameDrawn() {}
    virtual void setState(int id);
    virtual AppState* getState(int id) = 0;
    virtual bool update();
    virtual const char* getTitle() const = 0;

    void resetClock();
    bool isRunning() const { return running; }
    void setRunning(bool value) { running = value; }
    int32_t getScreenWidth() const;
    int32_t getScreenHeight() const;
    uint32_t getTime() const { return elapsedMs; }
    AppState* currentState() const { return state; }
    int32_t currentStateId() const { return stateId; }
    irr::IrrlichtDevice* getDevice() const { return device; }
    irr::video::IVideoDriver* getDriver() const { return driver; }
    irr::scene::ISceneManager* getSceneManager() const { return sceneManager; }

    // The caption the loop shows: title, version, frame rate, primitives and driver.
    void refreshCaption();

    void setTimeSource(TimeSource source);
    static Application* instance();

protected:
    static void setInstance(Application* application);
    void pumpOnePass();   // one pass of the main loop after the device has run

    int32_t stateId = 0;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    irr::scene::ISceneManager* sceneManager = nullptr;
    bool running = true;
    uint32_t elapsedMs = 0;
    uint32_t clockStartMs = 0;
    double simTimeMs = 0.0;
    bool redraw = false;
    AppState* state = nullptr;

private:
    TimeSource timeSource;
    int captionCountdown = 1;
};

// GameScene.h: the game's one screen: its twelve states, the world it shows, the rules of
// a run. The methods live in GameScene*.cpp files, one concern each.
#pragma once
#include "app/AppState.h"
#include "app/TweenedFloat.h"
#include "gameplay/GameState.h"
#include "physics/PhysicsListener.h"
#include "screens/CreditLines.h"
#include "screens/EventFeed.h"
#include "screens/TutorialOverlay.h"
#include "screens/WidgetStyleTable.h"

#include <line3d.h>
#include <position2d.h>
#include <vector3d.h>

#include <cstdint>
#include <memory>
#include <string>

namespace irr
{
class IrrlichtDevice;
namespace video { class IVideoDriver; class ITexture; }
namespace scene
{
class ISceneManager;
class ISceneNode;
class IMeshSceneNode;
class ICameraSceneNode;
class IDummyTransformationSceneNode;
class IMesh;
}
}
class ButtonStyle;
class GameServices;
// Held by unique_ptr, which needs the complete type wherever it is destroyed. The constructor and
// destructor are therefore defined in a .cpp file that includes ui/GuiContext.h.
class GuiContext;
class EnvironmentSettings;
class CuboidSceneNodeFactory;
class ModelBody;
class RagdollModel;
class RaySensor;
class PuffSceneNode;
class DecalSceneNode;

// Set by whoever wants a snapshot of the next frame; nothing on the desktop does.
extern bool screenshotRequested;

// Where a saved face picture is looked for: "AppData/Kelvarro//lastface.png" (the save
// folder is made on the way). Empty when the folder's path cannot be made.
std::string buildLastFacePath();

class GameScene : public AppState, public PhysicsListener
{
public:
    // The application hands itself over as the services; the screen does not own them.
    // Without them init fails.
    explicit GameScene(GameServices* services = nullptr);
    ~GameScene() override;

    // A copy would free the environment, the texts and the ground name a second time.
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // The application's screen interface.
    bool init() override;
    // Lets go of the physics listener slot and the figure's scene manager.
    void release() override;
    bool update(int timeMs) override;
    void draw(irr::IrrlichtDevice* device) override;
    void enter(uint32_t timeMs) override;
    void leave() override;
    bool keyDown(const KeyInput& key) override;
    bool keyUp(const KeyInput& key) override;
    bool mouseDown(const MouseInput& mouse) override;
    bool mouseUp(const MouseInput& mouse) override;
    bool mouseMove(const MouseInput& mouse) override;
    bool mouseWheel(const MouseInput& mouse) override;
    virtual void onStateChange(GameState newState);

    // The physics' reports (PhysicsListener): a counted impact, a half turn, its sound.
    void onImpact(float strength, BodyPart part, const irr::core::vector3df& position,
                  const irr::core::vector3df& normal) override;
    void onSomersault(int halfTurns) override;
    void onImpactSound(float strength, int channel, float partHardSoundThreshold) override;
    // An overload for callers that hold the body itself; the listener interface has the version
    // with a BodyPart.
    void onImpact(float strength, ModelBody* part, const irr::core::vector3df& position,
                  const irr::core::vector3df& normal);

    // State machine.
    GameState getState() const { return state; }
    GameState getRequestedState() const { return requestedState; }
    GameState getPreviousState() const { return previousState; }
    // Only notes the wish: getState() still returns the old state after this call.
    void requestState(GameState newState) { requestedState = newState; }
    void forceState(GameState newState);
    void pauseSimulation() { simulationPaused = true; }
    void resumeSimulation() { simulationPaused = false; }
    bool isPauseMenuShown() const;

    // Tick and frame.
    bool advanceTime(uint32_t timeMs);
    void updateMenuStates();
    void drawMenuState(irr::IrrlichtDevice* device);
    void drawDebugOverlay(irr::IrrlichtDevice* device);
    void drawShadowBlob();

    // Cameras.
    void updateCamera();
    void placeCamera();
    // heightOffset lifts the camera alone and leaves the target where it is, so a positive value
    // tilts the view down. Does nothing while there is no camera.
    void setCamera(const irr::core::vector3df& position, const irr::core::vector3df& target, float heightOffset);
    // Limits the value to 25 to 110 degrees. The camera itself gets there gradually, through
    // updateCamera().
    void setTargetFov(float fov);

    // Set-up.
    void createRagdollVisuals();
    // A null mesh stands for "no model file" and gives the part a cube.
    void attachPartMesh(RagdollModel* model, const char* partName, irr::scene::IMesh* mesh);
    // The driver frees the replaced texture, so pointers to it must not be kept. Does nothing
    // without a faceNode.
    void setFaceTexture(irr::video::ITexture* texture);
    void createPointer();

    // Scenario loading.
    void loadScenario(const char* path);
    irr::video::ITexture* setGroundTexture(const char* name);
    void loadLighting(const char* fileName);

    // Aim and launch.
    ModelBody* pickAtScreen(int32_t x, int32_t y);
    ModelBody* placePointer(const irr::core::line3df& ray);
    void launch(float strength, GameState nextState);

    // The rules of a run.
    void resetRun();
    void updateScore();
    void updatePlayStates();
    void saveOptionsIfDirty();

    // Frame layers.
    void drawFadeOverlay();
    void drawPlayState(irr::IrrlichtDevice* device);
    void drawSplashState(irr::IrrlichtDevice* device);
    // The immediate-mode menu and HUD passes; with draw off they only take input.
    void drawMenus(bool drawOn);
    void drawGameHud(bool drawOn);
    float getMaxListScroll() const;
    void drawResultMessage(float messageFadeValue);

    // Members, in the order the game screen declares them.
    GameServices* owner = nullptr;
    uint32_t lastTickMs = 0;
    uint32_t sceneClockMs = 0;
    uint32_t clockStartMs = 0;
    // Either context can be null after a failed allocation; init() refuses to start then.
    std::unique_ptr<GuiContext> mainGui;
    std::unique_ptr<GuiContext> pauseGui;
    bool pauseMenuOpen = false;
    bool listDragging = false;
    float listScroll = 0.0f;
    float listScrollShown = 0.0f;
    float listScrollVelocity = 0.0f;
    GameState state = GameState::None;
    GameState requestedState = GameState::None;
    GameState previousState = GameState::None;
    bool resetRequested = false;
    bool screenCovered = false;
    bool optionsDirty = false;
    bool simulationPaused = false;
    int32_t stepsLeft = 0;
    bool replayRequested = false;
    bool webLinkRequested = false;
    bool dragActive = false;
    DragMode dragMode = DragOrbit;
    bool showDebugOverlay = false;
    irr::video::IVideoDriver* driver = nullptr;
    // Owned from init() to release(). The overlay camera, face, pointer, puff and decal nodes live
    // in it and end with it.
    irr::scene::ISceneManager* figureSceneManager = nullptr;
    // Owned. Deleted on leaving and built anew on each entry, so it is null in between.
    EnvironmentSettings* environment = nullptr;
    CuboidSceneNodeFactory* cuboidFactory = nullptr;
    irr::scene::ISceneNode* groundTiles = nullptr;
    // Null when the face mesh or the head's node is missing.
    irr::scene::IMeshSceneNode* faceNode = nullptr;
    // Names the same texture as the face node's first material and holds no reference to it.
    irr::video::ITexture* faceTexture = nullptr;
    // Parent of the four pointer nodes below, hidden when created. If it cannot be made,
    // createPointer() stops before it sets the other four.
    irr::scene::IDummyTransformationSceneNode* pointerRoot = nullptr;
    irr::scene::IMeshSceneNode* pointerArrow = nullptr;
    irr::scene::IMeshSceneNode* pointerOutline = nullptr;
    irr::scene::IMeshSceneNode* pointerGlow = nullptr;
    irr::scene::IMeshSceneNode* pointerCursor = nullptr;
    irr::core::vector3df pickPoint;
    irr::core::vector3df pushDirection;
    ModelBody* pickedBody = nullptr;
    irr::core::position2di lastMousePos;
    irr::core::position2di pressPos{-1, -1};
    irr::scene::ICameraSceneNode* camera = nullptr;
    // Made by enter() at the origin of the figure's scene manager, not by the camera code that
    // moves the other one.
    irr::scene::ICameraSceneNode* overlayCamera = nullptr;
    irr::core::vector3df sceneFocus;
    // Follows focus by 45 percent of the gap at each updateCamera() call.
    irr::core::vector3df smoothedFocus;
    // Computed from head and abdomen, and keeps its last value while either has no node.
    irr::core::vector3df focus;
    // Follows orbitPos by a tenth of the gap per call; outside the front end this is where the
    // camera stands.
    irr::core::vector3df smoothedCameraPos;
    irr::core::vector3df orbitPos;
    irr::core::vector3df panoramaPos;
    irr::core::vector3df panoramaTarget;
    // Passes through setTargetFov(), so the initial 0 would act as 25 degrees.
    float panoramaFov = 0.0f;
    float orbitHeight = 0.0f;
    float orbitDistance = 10.0f;
    // An angle in radians around the vertical axis: at 0 and distance 10 the camera stands 10
    // units from the focus along +X.
    float orbitYaw = 0.0f;
    // Both must be set before the ground under the camera is taken into account.
    RaySensor* cameraSensors[2] = {nullptr, nullptr};
    float pushStrength = 0.0f;
    float lastPushStrength = 0.0f;
    double score = 0.0;
    double shownScore = 0.0;
    double finalScore = 0.0;
    // In radians, 72 degrees. updateCamera() moves the camera's own value towards it.
    float targetFov = 1.2566371f;    // the engine's default field of view for a new camera
    float defaultFov = 1.2566371f;
    int32_t combo = 0;
    int32_t ticksSinceBonus = 0;
    int32_t pendingBonus = 0;
    int32_t bankedBonus = 0;

    // The 18 tweened values, in this order; each starts at 0.
    TweenedFloat splashFade{TweenedFloat::modeSmooth, 0.0f, 3000};
    TweenedFloat backdropFade{TweenedFloat::modeLinear, 0.0f, 1000};
    TweenedFloat frontEndFade{TweenedFloat::modeSmooth, 0.0f, 500};
    // Scales both overlay edges in Intro, except after MainMenu: 0 is black, 1 the full base
    // level.
    TweenedFloat introCardFade{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat hudFade{TweenedFloat::modeSmooth, 0.0f, 500};
    // Shared by Options and About. At 1 the overlay's lower edge is black, and in About the upper
    // one too.
    TweenedFloat subPageSlide{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat scenarioPageSlide{TweenedFloat::modeSmooth, 0.0f, 500};
    // With the pause menu shown in ScenarioSelect, it lights the overlay's lower edge from 0 up to
    // 78, half the base level.
    TweenedFloat loadingFade{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat secondaryButtonsSlide{TweenedFloat::modeSmooth, 0.0f, 300};
    TweenedFloat toastFade{TweenedFloat::modeLinear, 0.0f, 3000};
    TweenedFloat messageFade{TweenedFloat::modeLinear, 0.0f, 500};
    // At 1 the overlay's upper edge is black and its lower edge at half its level.
    TweenedFloat pauseMenuSlide{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat breakdownFade{TweenedFloat::modeSmooth, 0.0f, 250};
    // Darkens the overlay on top of the pause menu's effect: with both at 1 a lower edge of 156
    // ends at 39.
    TweenedFloat shareFade{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat breakdownButtonSlide{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat resultsFlash{TweenedFloat::modeSmooth, 0.0f, 3000};
    TweenedFloat shareFlash{TweenedFloat::modeSmooth, 0.0f, 500};
    TweenedFloat resetConfirmFade{TweenedFloat::modeSmooth, 0.0f, 500};

    GameState hudButtonsState = GameState::None;
    const char* toastText = "";
    const char* messageText = "";
    float helpOptionHeight = 0.0f;
    uint32_t aboutStartTime = 0;
    int32_t loadingCounter = 0;
    uint32_t introStartTime = 0;
    bool musicStarted = false;
    bool pinchActive = false;
    int32_t volumeCommand = 0;
    int32_t volumeCommandValue = 0;
    // Filled by enter() and freed with std::free, so it must hold malloc'ed memory. An entry is
    // null when its file could not be read.
    char* aboutTexts[1] = {nullptr};   // owned; the credits text
    int32_t aboutTextIndex = 0;
    // Borrowed like decalNode: the figure's root node keeps both alive.
    PuffSceneNode* puffNode = nullptr;
    DecalSceneNode* decalNode = nullptr;
    EventFeed eventFeed;
    // Released with std::free on leaving, so whoever sets it must allocate it with malloc or its
    // kin.
    char* groundTextureName = nullptr;   // owned copy
    irr::video::ITexture* groundTexture = nullptr;

    // Front end: the widget styles, the menu pages, the help option and the pause toggle
    // (GameSceneStyles.cpp, GameSceneFrontEnd.cpp, GameSceneAbout.cpp,
    // GameSceneSharedControls.cpp).
    // Made by enter, deleted by leave; every control names its look by slot.
    bool createButtonStyles();
    // The slot's button style; null for the slider slot and while no styles exist.
    ButtonStyle* buttonStyle(int slot) const { return styles.button(slot); }
    // The "Disable help messages" checkbox with its top-left corner at (x, y), inside a
    // pass of gui. Checking it sets "NoHelp" in the options store at once and marks the
    // options dirty: the file is written at the caller's save point. drawOn decides only
    // about the label (the context's own setting decides about the checkbox). Returns the
    // height it takes, also kept in helpOptionHeight.
    float drawHelpOption(GuiContext* gui, float x, float y, bool drawOn);
    // Opens or closes the pause menu in Aim .. Replay (elsewhere it only marks it closed).
    // Opening forgets every held widget of both contexts and, in Play or Replay, freezes
    // the simulation; closing writes pending options and leaves the simulation frozen.
    void togglePauseMenu();
    // The front end's pass over mainGui: logo, main menu, back button, face page, scenario
    // list, options and about page. With drawOn false it runs every control as a drawing
    // pass does (same ids, areas and actions) but draws nothing.
    void drawFrontEnd(bool drawOn);
    // The about page's sky, drawn behind the pass; its credits and links, inside it.
    void drawAboutBackground();
    void drawAboutPage(bool drawOn);
    WidgetStyles styles;
    TypedArray<CreditLine> aboutLines{100, true, 100};   // wrapped once, on the first visit

    // The in-game HUD's own pieces: the power meter and the face disc, the breakdown
    // panel, the share screen with its toast and snapshot, the help hints.
    // Where the HUD's controls stand in this pass (pixels), from the tweens and the
    // pictures' sizes.
    struct HudLayout
    {
        float W = 0.0f, H = 0.0f;
        float f = 0.0f;                      // how far the HUD shows; the bottom buttons act from 0.8
        float o = 0.0f;                      // the menu button's corner offset
        float lx = 0.0f, ly = 0.0f;          // the launch button
        float launchHeight = 0.0f;
        float g = 0.0f;                      // how far the second row shows
        float ry = 0.0f;                     // the second row's top
        float shareX = 0.0f, breakdownX = 0.0f;
        float xm = 0.0f, step = 0.0f, y0 = 0.0f;   // the pause menu's column, row pitch, top
    };
    HudLayout hudLayout() const;
    void drawPauseMenu(bool drawOn, const HudLayout& layout);
    void buildPowerMeter(float offset);
    void drawPowerMeter();
    void drawDiagramFace(float x, float y, float alpha);
    void drawBreakdownPanel();
    void drawShareMenu(bool drawOn);
    // The toast keeps its own copy of text, cut to fit, for three seconds.
    void showToast(const char* text);
    // Over the launch button, whose top is launchTop.
    void drawToast(float launchTop);
    // Hint timing restarts: on a change of state, a press, a drag.
    void restartHints() { tutorialOverlay.startTimeMs = sceneClockMs; }
    TutorialOverlay tutorialOverlay;
    // Set by "SAVE TO PHOTOS": the next frame is the snapshot, without the share screen.
    bool snapshotPending = false;
    char toastCopy[128] = {};
};

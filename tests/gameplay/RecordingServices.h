// RecordingServices.h: the application's services as the game screen sees them, with
// fonts that record every line they draw (and still draw it), and optionally interface
// images that record every draw instead of drawing: so a test reads the values a player
// reads off a frame.
#pragma once
#include "gameplay/GameServices.h"
#include "screens/ImageList.h"
#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <memory>
#include <string>
#include <vector>

// Forwards to a real font; every line drawn is recorded with its place and colour.
class RecordingFont : public IFont
{
public:
    explicit RecordingFont(IFont* real) : real(real) {}

    bool load() override { return real && real->load(); }
    bool loadFile() override { return real && real->loadFile(); }
    void setSpacing(int32_t spacing) override { if (real) real->setSpacing(spacing); }
    int32_t getSpacing() const override { return real ? real->getSpacing() : 0; }
    float getScaledLineHeight(float scale) const override { return real ? real->getScaledLineHeight(scale) : 0.0f; }
    int32_t getLineHeight() const override { return real ? real->getLineHeight() : 0; }
    bool hasChar(uint32_t code) const override { return real && real->hasChar(code); }
    float measure(const char* text, float scale, int32_t maxChars) const override
    {
        return real ? real->measure(text, scale, maxChars) : 0.0f;
    }
    float draw(float x, float y, const char* text, uint32_t align, float scale, const ColorRGBA& colour,
               int32_t maxChars) override
    {
        draws.push_back({x, y, uitest::FakeFont::limited(text, maxChars), align, scale, colour, getGlyphBlend()});
        return real ? real->draw(x, y, text, align, scale, colour, maxChars) : 0.0f;
    }

    std::vector<uitest::TextDraw> draws;

private:
    IFont* real;
};

class RecordingServices : public GameServices
{
public:
    explicit RecordingServices(GameServices& real);

    // From now on the interface images are recording sprites of the real ones' sizes:
    // what a frame draws of them lands in spriteDraws() instead of on the screen. The
    // widget styles keep the real pictures they were made with.
    void recordSprites();
    std::vector<uitest::DrawCall>& spriteDraws() { return fakeDrawer.draws; }

    RecordingFont& font(int index) { return *fonts[index]; }
    // Forgets what was recorded.
    void clear();
    // The lines font `index` drew with exactly this text.
    std::vector<uitest::TextDraw> linesOf(int index, const std::string& text) const;

    irr::IrrlichtDevice* getDevice() const override { return real.getDevice(); }
    irr::video::IVideoDriver* getDriver() const override { return real.getDriver(); }
    irr::scene::ISceneManager* getSceneManager() const override { return real.getSceneManager(); }
    int32_t getScreenWidth() const override { return real.getScreenWidth(); }
    int32_t getScreenHeight() const override { return real.getScreenHeight(); }
    uint32_t getTime() const override { return real.getTime(); }
    void setRunning(bool value) override { real.setRunning(value); }
    OptionsStore* getOptions() override { return real.getOptions(); }
    MersenneTwister* getRandom() override { return real.getRandom(); }
    SoundManager* getSoundManager() override { return real.getSoundManager(); }
    TouchTracker* getTouchTracker() override { return real.getTouchTracker(); }
    IDrawer2D* getDrawer2D() const override { return real.getDrawer2D(); }
    IFont* getFont(int index) const override
    {
        return index >= 0 && index < fontCount ? fonts[index].get() : nullptr;
    }
    ImageList* getImageList() override { return recordedImages ? &fakeImages : real.getImageList(); }
    PhysicsManager* getPhysics() override { return real.getPhysics(); }

    static constexpr int fontCount = 4;

private:
    GameServices& real;
    std::unique_ptr<RecordingFont> fonts[fontCount];
    uitest::FakeDrawer fakeDrawer;
    ImageList fakeImages;
    bool recordedImages = false;
};

// UiFakes.h: test doubles for the 2-D toolkit: a null engine device, a drawer that hands
// out recording sprites, and image helpers.
#pragma once
#include "ui/DrawFlags.h"
#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

#include "support/EngineDevices.h"

#include <irrlicht.h>

#include <map>
#include <string>
#include <vector>

namespace uitest
{
// A quiet null-driver device the size of the game's screen.
class NullDevice : public testsupport::EngineDevice
{
public:
    NullDevice() : EngineDevice(testsupport::createNullDevice(testsupport::gameScreenSize())) {}

    // A new A8R8G8B8 image filled with one colour; the caller drops it.
    irr::video::IImage* makeImage(irr::u32 w, irr::u32 h, irr::video::SColor fill) const
    {
        return testsupport::createFilledImage(driver(), irr::core::dimension2du(w, h), fill);
    }
    bool writePng(const std::string& path, irr::u32 w, irr::u32 h, irr::video::SColor fill) const
    {
        return testsupport::writeImage(driver(), path, irr::core::dimension2du(w, h), fill);
    }
};

struct DrawCall
{
    std::string sprite;       // the path the sprite was made from
    uint32_t blend;
    uint32_t flags;
    float x, y;
    ColorRGBA colour;
    bool hasRegion;
    Rectf region;
    float scaleX, scaleY;     // the sprite's scale when it drew
    float rotation;           // the sprite's rotation (radians) when it drew
    bool hasSourceRect;       // the sprite's own default region when it drew
    Rectf sourceRect;
};

// Records every draw instead of drawing; all sprites of one drawer share one log.
class RecordingSprite : public ISprite
{
public:
    RecordingSprite(const std::string& name, uint32_t w, uint32_t h, uint32_t flags, std::vector<DrawCall>* log)
        : ISprite(w, h, flags), name(name), log(log) {}

    void setColor(const ColorRGBA& c) override { colour = c; }
    void setSize(float, float) override {}
    void resetSize() override {}
    void setRotation(float radians) override { rotation = radians; }
    void setScale(float x, float y) override { scaleX = x; scaleY = y; }
    void setUniformScale(float s) override { scaleX = scaleY = s; }
    void drawColored(uint32_t blend, uint32_t drawFlags, float x, float y, const ColorRGBA& c,
                     const Rectf* region) override
    {
        log->push_back({name, blend, drawFlags, x, y, c, region != nullptr, region ? *region : Rectf(),
                        scaleX, scaleY, rotation, hasSourceRect, sourceRect});
    }
    void drawBlended(uint32_t blend, uint32_t drawFlags, float x, float y, const Rectf* region) override
    {
        drawColored(blend, drawFlags, x, y, colour, region);
    }
    void draw(float x, float y) override { drawBlended(blendMode, flags, x, y, nullptr); }
    irr::video::ITexture* getTexture() const override { return nullptr; }
    const UvRect& getUvRect() const override { return uv; }

    std::string name;
    ColorRGBA colour;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;

private:
    std::vector<DrawCall>* log;
    UvRect uv;
};

// Makes recording sprites for the paths it knows; every other path "fails to load".
class FakeDrawer : public IDrawer2D
{
public:
    void addImage(const std::string& path, uint32_t w, uint32_t h) { sizes[path] = {w, h}; }

    void begin2D() override {}
    void end2D() override {}
    void setDefaultFlags(uint32_t f) override { defaultFlags = f; }
    ISprite* createSprite(const char* path, uint32_t flags) override
    {
        requested.push_back({path, flags});
        auto found = sizes.find(path);
        if (found == sizes.end())
            return nullptr;
        ++live;
        return new CountedSprite(this, path, found->second.first, found->second.second,
                                 flags == DF_USE_DEFAULT ? defaultFlags : flags, &draws);
    }
    const irr::video::SMaterial& getMaterial() const override { return material; }
    irr::IrrlichtDevice* getDevice() const override { return nullptr; }

    struct Request
    {
        std::string path;
        uint32_t flags;
    };
    std::vector<Request> requested;
    std::vector<DrawCall> draws;
    int live = 0;   // sprites made and not yet deleted

private:
    class CountedSprite : public RecordingSprite
    {
    public:
        CountedSprite(FakeDrawer* owner, const std::string& name, uint32_t w, uint32_t h, uint32_t flags,
                      std::vector<DrawCall>* log)
            : RecordingSprite(name, w, h, flags, log), owner(owner) {}
        ~CountedSprite() override { --owner->live; }

    private:
        FakeDrawer* owner;
    };

    std::map<std::string, std::pair<uint32_t, uint32_t>> sizes;
    uint32_t defaultFlags = DRAWER_DEFAULT_FLAGS;
    irr::video::SMaterial material;
};
}

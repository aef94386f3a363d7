// ButtonStyle.cpp: the look of buttons and checkboxes: state sprites, an icon and a label.
#include "ui/ButtonStyle.h"

#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <cmath>

namespace
{
// The size of a button's content without a sprite: the icon, else one line of the text.
// False, with w and h untouched, when it has neither.
bool contentSize(const IFont* font, float scale, const char* text, ISprite* icon, float& w, float& h)
{
    // The icon wins when both are given: a 16-pixel icon at scale 2 makes the content 32 wide,
    // however long the label is.
    if (icon)
    {
        w = icon->getWidth() * scale;
        h = icon->getHeight() * scale;
        return true;
    }
    if (text && font)
    {
        w = font->measure(text, scale, -1);
        h = font->getScaledLineHeight(scale);
        return true;
    }
    return false;
}
}

ButtonStyle::ButtonStyle(IFont* font, ISprite* normal, ISprite* hot, ISprite* active, ISprite* pressed)
    : stateSprites{normal, hot, active, pressed}, font(font)
{
    // The default member initialisers have already run, so the sizes stored here are not reset to
    // 0. They are taken once, so the size a button reports does not change with its state.
    firstSpriteSize(stateSprites, spriteWidth, spriteHeight);
}

ButtonStyle::~ButtonStyle() = default;

float ButtonStyle::getWidth() const
{
    return spriteWidth * scale;
}

float ButtonStyle::getHeight() const
{
    if (spriteHeight != 0)
        return spriteHeight * scale;
    if (font)
        return font->getScaledLineHeight(scale);
    return 0.0f;
}

bool ButtonStyle::hitTest(const GuiContext&, float mouseX, float mouseY, const Rectf& rect, const char* text,
                          ISprite* icon) const
{
    float w = 0.0f, h = 0.0f;
    // Both sides must be non-zero for the rect to count: a rect of 100 x 0 falls through to the
    // sprite size. draw() applies the same test to decide whether it was given a size.
    if (rect.w != 0.0f && rect.h != 0.0f)
    {
        w = rect.w;
        h = rect.h;
    }
    else if (spriteWidth != 0 && spriteHeight != 0)
    {
        w = spriteWidth * scale;
        h = spriteHeight * scale;
    }
    else if (!contentSize(font, scale, text, icon, w, h))
    {
        return false;
    }
    // The far edges are outside: with x 10 and width 100, a mouse at 10 hits and one at 110 does
    // not, so two buttons that share an edge do not both react there.
    const float dx = mouseX - rect.x;
    const float dy = mouseY - rect.y;
    return dx >= 0.0f && dy >= 0.0f && dx < w && dy < h;
}

Vec2 ButtonStyle::anchorIn(const Rectf& rect, uint32_t align, const Vec2& offset)
{
    float x = rect.x;
    float y = rect.y;
    // The centre bit wins over the right bit when both are set, and with neither the anchor stays
    // on the left edge. The vertical bits work the same way.
    if (align & DF_CENTER_X)
        x += rect.w / 2.0f;
    else if (align & DF_RIGHT)
        x += rect.w;
    if (align & DF_CENTER_Y)
        y += rect.h / 2.0f;
    else if (align & DF_BOTTOM)
        y += rect.h;
    // With rect.x 10, width 101 and centring, 60.5 becomes 60, so text and icon start from a whole
    // pixel.
    return Vec2(std::trunc(x + offset.x), std::trunc(y + offset.y));
}

Rectf ButtonStyle::draw(const GuiContext& context, WidgetState state, float x, float y, float w, float h,
                        const char* text, ISprite* icon) const
{
    // With drawing off the layout is still worked out, so the returned rectangle does not depend
    // on this flag.
    const bool drawing = context.isDrawEnabled();
    const uint32_t index = state < WS_COUNT ? state : WS_NORMAL;
    ISprite* background = stateSprites[index];
    uint32_t flags = DF_COLOR | DF_ALPHA;
    if (scale != 1.0f)
        flags |= DF_TRANSFORM | DF_SCALE;

    if (w == 0.0f || h == 0.0f)
    {
        if (background)
        {
            if (drawing)
            {
                background->setUniformScale(scale);
                background->drawColored(BM_ALPHA, flags, x, y, backgroundColour);
            }
            // The size comes from the first sprite, not from this state's, so the rectangle keeps
            // its size as the state changes.
            w = spriteWidth * scale;
            h = spriteHeight * scale;
        }
        else
        {
            // The result can be ignored: with neither icon nor text, w and h keep the values
            // passed in.
            contentSize(font, scale, text, icon, w, h);
        }
    }
    const Rectf rect(x, y, w, h);
    Vec2 textAt = anchorIn(rect, textAlign, textOffset);
    Vec2 iconAt = anchorIn(rect, iconAlign, iconOffset);
    const bool hasLabel = text && font;

    // The shadow goes first, to lie underneath, and uses the unpressed anchors. At scale 1 with
    // the initial offsets it sits 2.5 pixels below the label, and 0.5 once pressing has moved the
    // label down by 2.
    if (shadow && drawing)
    {
        const Vec2 offset(shadowOffset.x * scale, shadowOffset.y * scale);
        if (icon)
        {
            icon->setUniformScale(scale);
            icon->drawColored(BM_ALPHA, flags | iconAlign, iconAt.x + offset.x, iconAt.y + offset.y, shadowColour);
        }
        if (hasLabel)
            font->draw(textAt.x + offset.x, textAt.y + offset.y, text, textAlign, scale * textScale, shadowColour, -1);
    }
    if (index == WS_PRESSED)
    {
        textAt += Vec2(pressedTextOffset.x * scale, pressedTextOffset.y * scale);
        iconAt += Vec2(pressedIconOffset.x * scale, pressedIconOffset.y * scale);
    }
    if (drawing)
    {
        if (icon)
        {
            icon->setUniformScale(scale);
            icon->drawColored(iconBlend, flags | iconAlign, iconAt.x, iconAt.y, iconColour);
        }
        if (hasLabel)
        {
            // The glyph blend is state of the font, which this style does not own, so it is put
            // back for whoever draws with the font next.
            const uint32_t savedBlend = font->getGlyphBlend();
            font->setGlyphBlend(textBlend);
            font->draw(textAt.x, textAt.y, text, textAlign, scale * textScale, textColour, -1);
            font->setGlyphBlend(savedBlend);
        }
    }
    return rect;
}

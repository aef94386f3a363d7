// DrawFlags.h: the flag word and the blend selection that every 2-D draw call takes.
#pragma once
#include <cstdint>

// A sprite stores the flags it was made with: the filter and wrap bits are always
// read from those. The drawing bits (colour, anchors, mirroring, transform) are read
// from the flags of each draw call. The anchor bits also place font text, nine-slice
// boxes, widget labels and help hints.
enum DrawFlags : uint32_t
{
    DF_COLOR     = 0x1,      // vertices take the given colour; else white
    DF_ALPHA     = 0x2,      // vertex alpha is the given alpha; else 255
    DF_CENTER_X  = 0x4,      // the pivot's x (else the horizontal centre) lies on x
    DF_RIGHT     = 0x8,      // x is the right edge
    DF_CENTER_Y  = 0x10,     // the pivot's y (else the vertical centre) lies on y
    DF_BOTTOM    = 0x20,     // y is the bottom edge
    DF_MIRROR_U  = 0x40,     // texture mirrored left-right
    DF_MIRROR_V  = 0x80,     // texture mirrored top-bottom
    DF_TRANSFORM = 0x100,    // quad built about the placement point, then transformed
    DF_ROTATE    = 0x200,    // transform mode: apply the sprite's rotation
    DF_SCALE     = 0x400,    // transform mode: apply the sprite's scale
    DF_BILINEAR  = 0x10000,  // stored: bilinear filtering
    DF_TRILINEAR = 0x20000,  // stored: trilinear filtering; at texture creation implies DF_MIPMAPS
    DF_MIPMAPS   = 0x40000,  // at texture creation: build mip maps
    DF_BORDER    = 0x80000,  // accepted, no effect
    DF_WRAP      = 0x100000, // stored: texture layer 0 repeats instead of clamping
};

// The flags a sprite gets when it is created with flags -1.
constexpr uint32_t DRAWER_DEFAULT_FLAGS = DF_COLOR | DF_ALPHA | DF_BILINEAR | DF_BORDER;   // 0x90003
// Passed as creation flags: "use the drawer's default flags".
constexpr uint32_t DF_USE_DEFAULT = 0xFFFFFFFFu;

// How a quad blends over what is already drawn. Any other value acts as BM_ALPHA.
enum BlendMode : uint32_t
{
    BM_ALPHA         = 0,   // src alpha, 1 - src alpha
    BM_ADD           = 1,   // src alpha, one
    BM_MULTIPLY      = 2,   // zero, src colour: darkens what is drawn
    BM_PREMULTIPLIED = 3,   // one, 1 - src alpha
};

// Palette.h: the one set of colours every interface picture is drawn from.
#pragma once
#include <cstdint>

namespace palette
{
// Button faces. The code draws brown labels (0xFF62330D) on the cream and orange faces.
constexpr uint32_t creamTop      = 0xF8F5EE;
constexpr uint32_t cream         = 0xEFEAE0;
constexpr uint32_t creamBottom   = 0xE3DCCD;
constexpr uint32_t creamPressed  = 0xD9CEB8;
constexpr uint32_t orangeTop     = 0xFFBE5C;
constexpr uint32_t orange        = 0xF7962F;
constexpr uint32_t orangeBottom  = 0xEC7F1E;
constexpr uint32_t orangePressed = 0xE8802A;

// Outlines, lips and pictograms.
constexpr uint32_t border        = 0x5D2F1F;   // the help box's dark brown, also every outline
constexpr uint32_t lip           = 0x9A6A45;   // the button's side, seen below its face
constexpr uint32_t label         = 0x62330D;   // the brown of the labels the code draws
constexpr uint32_t accent        = 0xE8641C;   // orange details on cream pictograms
constexpr uint32_t ink           = 0x2A1508;   // near-black brown: font outlines, deep shadows

// The launch disc: saturated under its white label.
constexpr uint32_t discLight     = 0xFF7A3D;
constexpr uint32_t disc          = 0xE8431C;
constexpr uint32_t discDark      = 0xB02D12;

// Windows onto the 3-D world (scenario previews) and the results panel.
constexpr uint32_t sky           = 0x9FC9E8;
constexpr uint32_t skyLow        = 0xE8F1F0;
constexpr uint32_t panel         = 0x2B1A10;
constexpr uint32_t panelLight    = 0x4A3020;
constexpr uint32_t hurt          = 0xFF9A3C;   // a body part's tint on the results diagram
constexpr uint32_t severe        = 0xE81E10;   // a body part hit very hard
constexpr uint32_t white         = 0xFFFFFF;
}

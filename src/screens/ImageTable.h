// ImageTable.h: the 74 fixed interface images: the file and creation flags of every ImageId.
#pragma once
#include <cstdint>

// An image's number is its row in imageTable; nothing else names an image. Where two
// ids name one button face, the lower id is the "-down" (pressed) picture and the
// next the "-up" (normal) one.
using ImageId = int;

constexpr int ImageCount = 74;
constexpr ImageId SplashImageId = 73;   // unloaded once the main menu is first entered

struct ImageEntry
{
    const char* path;   // complete path as passed to the drawer; may lie in data/images.zip
    uint32_t flags;     // DrawFlags the sprite is created with
};

extern const ImageEntry imageTable[ImageCount];

// DecalWindowSupport.cpp: device, textures and frame read-back for the effect window tests.
#include "DecalWindowSupport.h"

#include <GL/gl.h>

#include <vector>

using namespace irr;

namespace effecttest
{
IrrlichtDevice* createGlDevice(u32 width, u32 height)
{
    SIrrlichtCreationParameters params;
    params.DriverType = video::EDT_OPENGL;
    params.WindowSize = core::dimension2du(width, height);
    params.Bits = 24;
    params.Vsync = false;
    params.LoggingLevel = ELL_NONE;
    return createDeviceEx(params);
}

bool writeTexture(video::IVideoDriver* driver, const std::string& path, u32 width, u32 height,
                  const std::function<video::SColor(float, float)>& colourAt)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
    if (!image)
        return false;
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            image->setPixel(x, y, colourAt((x + 0.5f) / width, (y + 0.5f) / height));
    const bool written = driver->writeImageToFile(image, path.c_str());
    image->drop();
    return written;
}

video::SColor readBackPixel(video::IVideoDriver* driver, s32 x, s32 y)
{
    const s32 height = s32(driver->getScreenSize().Height);
    unsigned char rgba[4] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return video::SColor(255, rgba[0], rgba[1], rgba[2]);
}

bool saveBackBuffer(video::IVideoDriver* driver, const std::string& path)
{
    const core::dimension2du size = driver->getScreenSize();
    std::vector<unsigned char> rgb(size.Width * size.Height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(size.Width), GLsizei(size.Height), GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
    if (!image)
        return false;
    for (u32 y = 0; y < size.Height; ++y)
        for (u32 x = 0; x < size.Width; ++x)
        {
            const unsigned char* p = &rgb[((size.Height - 1 - y) * size.Width + x) * 3];
            image->setPixel(x, y, video::SColor(255, p[0], p[1], p[2]));
        }
    const bool written = driver->writeImageToFile(image, path.c_str());
    image->drop();
    return written;
}

scene::IMeshSceneNode* addColouredQuad(scene::ISceneManager* smgr, const core::vector3df corners[4],
                                       video::SColor colour)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const core::vector3df normal =
        (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]).normalize();
    const core::vector2df uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        buffer->Vertices.push_back(video::S3DVertex(corners[i], normal, colour, uv[i]));
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    for (u16 i : indices)
        buffer->Indices.push_back(i);
    buffer->recalculateBoundingBox();
    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(buffer);
    mesh->recalculateBoundingBox();
    buffer->drop();
    scene::IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
    mesh->drop();
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    return node;
}
}

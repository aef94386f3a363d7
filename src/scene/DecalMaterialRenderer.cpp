// DecalMaterialRenderer.cpp: the decal material's GL state and the program-wide material slot.
#include "scene/DecalMaterialRenderer.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

#include <GL/gl.h>

using namespace irr;

namespace
{
// The one decal renderer of the program. It keeps its own reference to the renderer,
// released when the program ends (after the driver has dropped its reference).
struct DecalMaterialHolder
{
    DecalMaterialRenderer* renderer = nullptr;
    s32 materialType = -1;

    ~DecalMaterialHolder()
    {
        if (renderer)
            renderer->drop();
    }
};

DecalMaterialHolder decalMaterialHolder;
}

DecalMaterialRenderer::DecalMaterialRenderer(video::IVideoDriver* driver)
    : driver(driver)
{
}

void DecalMaterialRenderer::OnSetMaterial(const video::SMaterial& material,
                                          const video::SMaterial& lastMaterial,
                                          bool resetAllRenderstates,
                                          video::IMaterialRendererServices* services)
{
    // The driver's setMaterial has already bound every texture layer of the material
    // to its unit (layer 1 to unit 1, layer 0 to unit 0) and disabled the unused
    // units, so both stages are ready here.
    const bool changed = material.MaterialType != lastMaterial.MaterialType ||
                         material.MaterialTypeParam != lastMaterial.MaterialTypeParam ||
                         resetAllRenderstates;
    if (changed)
    {
        glActiveTexture(GL_TEXTURE0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glActiveTexture(GL_TEXTURE1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    }
    services->setBasicRenderStates(material, lastMaterial, resetAllRenderstates);
}

void DecalMaterialRenderer::OnUnsetMaterial()
{
    // The engine's own renderers assume unit 0 is the active one.
    glActiveTexture(GL_TEXTURE0);
}

s32 createDecalMaterial(video::IVideoDriver* driver)
{
    if (!driver)
        return -1;
    DecalMaterialRenderer* renderer = new DecalMaterialRenderer(driver);
    const s32 type = driver->addMaterialRenderer(renderer);
    if (decalMaterialHolder.renderer)
        decalMaterialHolder.renderer->drop();
    decalMaterialHolder.renderer = renderer;
    decalMaterialHolder.materialType = type;
    return type;
}

s32 getDecalMaterialType()
{
    return decalMaterialHolder.materialType;
}

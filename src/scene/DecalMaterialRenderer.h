// DecalMaterialRenderer.h: the two-stage blended material the shadow blob and hit decals draw with.
#pragma once
#include <IMaterialRenderer.h>

namespace irr { namespace video { class IVideoDriver; } }

// Stage 0 carries the patch image, stage 1 a gradient that fades it with depth; both
// modulate, and the result is alpha-blended over the scene. The fixed-function state is
// set by direct GL calls: the engine has no built-in material with two modulated stages
// and source-alpha blending.
//
// Materials drawn with it must set BlendOperation = EBO_ADD: the engine then enables
// GL_BLEND itself in setBasicRenderStates and disables it again for the next solid
// material, so our direct glEnable neither leaks into solid draws nor gets switched off
// after a 2-D draw.
class DecalMaterialRenderer : public irr::video::IMaterialRenderer
{
public:
    explicit DecalMaterialRenderer(irr::video::IVideoDriver* driver);

    void OnSetMaterial(const irr::video::SMaterial& material,
                       const irr::video::SMaterial& lastMaterial, bool resetAllRenderstates,
                       irr::video::IMaterialRendererServices* services) override;
    void OnUnsetMaterial() override;
    bool isTransparent() const override { return false; }
    irr::s32 getRenderCapability() const override { return 0; }

private:
    // The driver the renderer was made for. Not grabbed: the driver owns the renderer.
    irr::video::IVideoDriver* driver;
};

// Makes the renderer and adds it to the driver. Returns the new material type, or -1
// when there is no driver. Called once per driver, at start; a later call (a new
// device) replaces the type that getDecalMaterialType reports.
irr::s32 createDecalMaterial(irr::video::IVideoDriver* driver);

// The material type createDecalMaterial made, -1 before it ran.
irr::s32 getDecalMaterialType();

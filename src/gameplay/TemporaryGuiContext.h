// TemporaryGuiContext.h: TEMPORARY, branch gprun only. Stands in for ui/GuiContext.h until
// the GUI context is on main; then its includes become "ui/GuiContext.h" and it goes.
#pragma once
#if __has_include("ui/GuiContext.h")
#include "ui/GuiContext.h"
#else
class GuiContext
{
public:
    virtual ~GuiContext() = default;
    virtual void reset() {}
};
#endif

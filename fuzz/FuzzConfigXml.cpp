// FuzzConfigXml.cpp: a "config.xml" in the working directory, read the way start-up reads
// it and applied to the device settings.
#include "FuzzSupport.h"

#include "app/DeviceSettings.h"

#include <IAttributes.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeInput("config.xml", data, size);
    const StoredConfig config = readConfigAttributes();
    if (!config.found)
        fuzzsupport::fail("config.xml was not found");
    DeviceSettings settings;
    applyConfig(settings, config.attributes);
    isCreatable(settings, irr::core::dimension2d<irr::u32>(0, 0));
    if (config.attributes)
        config.attributes->drop();
    return 0;
}

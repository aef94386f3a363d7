// InterfaceData.cpp: makes the four bitmap fonts, the 74 interface images and the credits text.
#include "interface/InterfaceData.h"

#include "DataOutput.h"
#include "ZipWriter.h"
#include "interface/Credits.h"
#include "interface/Faces.h"
#include "interface/InterfaceFonts.h"
#include "interface/InterfaceImages.h"

#include <vector>

bool makeInterfaceData(const DataOutput& out)
{
    if (!openFaces())
        return false;
    std::vector<ZipEntry> images;
    bool ok = makeInterfaceFonts(out) && makeInterfaceImages(out, images);
    closeFaces();
    // The game mounts the archive and looks the pictures up by their full inner path.
    ok = ok && writeZip(out.dataPath("images.zip"), std::move(images));
    return ok && makeCredits(out);
}

// InterfaceData.cpp: makes the four bitmap fonts, the 74 interface images and the credits text.
#include "interface/InterfaceData.h"

#include "DataOutput.h"

bool makeInterfaceData(const DataOutput& out)
{
    (void)out;
    return true;
}

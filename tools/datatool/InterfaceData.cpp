// InterfaceData.cpp: makes the interface half of the data folder.
#include "InterfaceData.h"

#include "DataOutput.h"

bool makeInterfaceData(const DataOutput& out)
{
    (void)out;
    return true;
}

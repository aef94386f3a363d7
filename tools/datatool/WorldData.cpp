// WorldData.cpp: makes the world half of the data folder.
#include "WorldData.h"

#include "DataOutput.h"

bool makeWorldData(const DataOutput& out)
{
    (void)out;
    return true;
}

// InterfaceData.h: makes the four bitmap fonts, the 74 interface images and the credits text.
#pragma once
struct DataOutput;

bool makeInterfaceData(const DataOutput& out);

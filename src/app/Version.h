// Version.h: the version string shown in the caption and on the about page.
#pragma once

inline constexpr const char* gameVersion = "QV2 0.5";

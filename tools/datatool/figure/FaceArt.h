// FaceArt.h: the face on the figure's head: a mesh that lies on the head's front and
// the picture painted on it.
#pragma once
#include "figure/FigureDescription.h"
#include "figure/MeshData.h"

#include <string>

// A disc of the picture laid on the front (-z) of the head mesh, a hair outside it, in
// the head's body frame. The picture's centre is at the middle of the face; its circle
// of radius 0.5 (in texture coordinates) is the disc's rim.
bool buildFaceMesh(const FigurePart& head, MeshData& out);

// The face picture as PNG bytes (256 x 256, opaque): a cartoon face on the figure's
// colour, centred so that a disc cut from its middle shows the whole face.
bool paintFacePicture(std::string& png);

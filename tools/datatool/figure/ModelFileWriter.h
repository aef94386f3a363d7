// ModelFileWriter.h: writes the figure as the game's model file text and scrambles it.
#pragma once
#include "figure/FigureDescription.h"

#include <string>

// The model file's XML text: root "PultraFile", one "Model" with the world values, the
// bodies, the hinges ("RevoluteJoint") and the universal joints ("SphericalJoint").
// Hinges about x carry the rotation (yaw -90, pitch 0, roll 0), hinges about z none,
// and name the child as Body1 so that their stops are the child's turn. Every line is
// short (well under the reader's 255-character limit).
std::string buildModelText(const FigureDescription& figure);

// The file on disk: a 0 byte, then the text XORed with the model keystream.
std::string scrambleModelText(const std::string& text);

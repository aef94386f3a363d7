// ScenarioPreview.h: the scenario list's preview pictures, each drawn from its scenario's
// own layout: the boxes and the figure where it starts, lit by the scenario's sun, seen
// the way the scenario's menu camera sees it.
#pragma once
#include "interface/Canvas.h"
#include "scenario/LightingSource.h"
#include "scenario/ScenarioLayout.h"

#include <string>
#include <vector>

struct PreviewScene
{
    ScenarioLayout layout;
    LightingSource lighting;
};

// Reads the layout in `scenarioFolder` (the assets' scenario folder) whose scene path is
// `scenePath`, and the lighting file it names. False with a message when no layout or
// more than one has that scene, or a file does not read.
bool loadPreviewScene(const std::string& scenarioFolder, const std::string& scenePath, PreviewScene& out);

// Draws the preview of `scene` into the w x h rectangle at (x, y) of the canvas, leaving
// the rest of the canvas alone.
void drawScenarioPreview(Canvas& canvas, int x, int y, int w, int h, const PreviewScene& scene);

// The atlas of the scenario list: one cell per scene, in the cells the list reads them
// from, each with a shade at its top right under the white high score the list prints.
void drawScenarioPreviewAtlas(Canvas& canvas, const std::vector<PreviewScene>& scenes);

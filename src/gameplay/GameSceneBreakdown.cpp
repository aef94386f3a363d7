// GameSceneBreakdown.cpp: the results breakdown panel over the run: where the damage went,
// worked out again every drawn frame from the figure's current damage.
#include "gameplay/GameScene.h"

#include "gameplay/GameServices.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "screens/BodyPartDiagram.h"
#include "screens/ImageList.h"

namespace
{
constexpr ImageId diagramAtlasImage = 64;
constexpr float faceX = 158.7f;
constexpr float faceY = 90.8f;
}

// Gathers one damage value per diagram row, derives the shared values from them once, then draws
// in layers: pictures, face, lines and last the texts, so that the numbers lie on top. Each layer
// gets the same fade, which keeps the panel appearing and leaving as one.
void GameScene::drawBreakdownPanel()
{
    if (!owner)
        return;
    const float fade = breakdownFade.getValue();
    RagdollModel* model = owner->getPhysics()->getModel();

    DiagramDamage damage;
    for (int32_t row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        // Without a model, or when the model has no body of that name, the row is marked as no
        // part and its damage stays 0. The separate flag lets a missing part be told from an
        // unhurt one.
        const ModelBody* body = model ? model->findBody(BodyPartDiagramTable[row].name) : nullptr;
        damage.isPart[row] = body != nullptr;
        damage.damage[row] = body ? body->damage : 0.0f;
    }
    const DiagramValues values = computeDiagramValues(damage, bankedBonus, shownScore);

    ISprite* atlas = owner->getImageList()->get(diagramAtlasImage);
    drawDiagramPictures(atlas, values, fade);
    drawDiagramFace(faceX, faceY, fade);
    drawDiagramLines(atlas, fade);

    DiagramTexts texts;
    texts.labelFont = owner->getFont(2);
    texts.totalFont = owner->getFont(0);
    texts.screenWidth = float(owner->getScreenWidth());
    texts.halfTurns = model ? model->getFlips() : 0;
    texts.bankedBonus = bankedBonus;
    texts.finalScore = finalScore;
    drawDiagramTexts(texts, values, fade);
}

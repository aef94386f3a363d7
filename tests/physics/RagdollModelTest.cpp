// RagdollModelTest.cpp: per-part values, hit tints, half turns, settling, picking.
#include "PhysicsTestSupport.h"
#include "physics/BodyPart.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenarioObjects.h"

#include <gtest/gtest.h>
#include <irrlicht.h>
#include <tinyxml.h>

#include <cmath>
#include <iterator>

namespace
{
// Samples one vertex for the whole mesh, which suits a tint that colours it evenly. The cast
// expects standard vertices, as Irrlicht's cube mesh has.
irr::video::SColor firstVertexColor(irr::scene::IMesh* mesh)
{
    irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(0);
    return static_cast<irr::video::S3DVertex*>(buffer->getVertices())[0].Color;
}
}

TEST(RagdollModel, SetupGivesEachPartItsValues)
{
    // No reset follows, so these values have to be in place after init alone.
    FigureRig rig(standingFigure());
    for (const ExpectedPart& expected : expectedParts)
    {
        SCOPED_TRACE(expected.name);
        const ModelBody& part = rig.part(expected.name);
        EXPECT_EQ(part.damageFactor, expected.damageFactor);
        EXPECT_EQ(part.soundChannel, expected.soundChannel);
        EXPECT_EQ(part.hardHitThreshold, expected.hardHitThreshold);
        // Parts without a sphere alternative repeat their own shape, so shape set 1 leaves them
        // unchanged.
        EXPECT_EQ(part.alternativeShape, expected.sphereAlternative ? uint8_t(ShapeSphere) : part.Shape);
    }

    // The parts that may overlap without touching: these 18 pairs, each both ways, and
    // nothing else.
    const char* const pairs[][2] = {
        {"Head", "Neck"},               {"Neck", "Thorax"},             {"Thorax", "Abdomen"},
        {"Thorax", "LeftShoulder"},     {"Thorax", "RightShoulder"},    {"Thorax", "LeftArm"},
        {"Thorax", "RightArm"},         {"RightShoulder", "RightArm"},  {"LeftShoulder", "LeftArm"},
        {"RightArm", "RightForearm"},   {"LeftArm", "LeftForearm"},     {"Abdomen", "Pelvis"},
        {"Pelvis", "RightThigh"},       {"Pelvis", "LeftThigh"},        {"RightThigh", "RightCalf"},
        {"LeftThigh", "LeftCalf"},      {"RightCalf", "RightFoot"},     {"LeftCalf", "LeftFoot"},
    };
    size_t links = 0;
    for (const auto& entry : rig.model().bodies)
        links += entry.second->adjacentIds.size();
    // 18 pairs counted from both sides make 36 links. Together with the loop below, which finds
    // each pair both ways, the total leaves no room for a link that is not listed.
    EXPECT_EQ(links, 2 * std::size(pairs));
    for (const auto& pair : pairs)
    {
        const ModelBody& a = rig.part(pair[0]);
        const ModelBody& b = rig.part(pair[1]);
        EXPECT_TRUE(a.adjacentIds.count(b.getId())) << pair[0] << "-" << pair[1];
        EXPECT_TRUE(b.adjacentIds.count(a.getId())) << pair[1] << "-" << pair[0];
    }
}

TEST(RagdollModel, FindsBodiesWithoutRegardToCase)
{
    FigureRig rig(standingFigure());
    EXPECT_EQ(rig.model().findBody("pelvis"), &rig.part("Pelvis"));
    EXPECT_EQ(rig.model().findBody("LEFTFOOT")->Name, "LeftFoot");
    EXPECT_EQ(rig.model().findBody("Tail"), nullptr);
    EXPECT_EQ(rig.model().findBody(nullptr), nullptr);
    // Starts from a value that names no part, so the check below shows that the call wrote its
    // result.
    BodyPart part = BodyPart::Count;
    EXPECT_TRUE(findBodyPart("rightcalf", part));
    EXPECT_EQ(part, BodyPart::RightCalf);
}

TEST(HitTint, ColourRule)
{
    struct Case { float tint; uint32_t color; };
    // Tint 0.5 scales to 127 of 255. Blue drops by that much, to 128 (0x80), and green by about
    // three quarters of it, 95, to 160 (0xA0). From 1.0 upwards the colour stays at its end value,
    // so 3.0 looks the same as 1.0.
    const Case cases[] = {
        { 0.0f, 0xFFFFFFFFu }, { 0.5f, 0xFFFFA080u }, { 1.0f, 0xFFFF4000u }, { 3.0f, 0xFFFF4000u },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTintColor(c.tint), c.color) << c.tint;
}

TEST(HitTint, ShowsInTheMeshesAndDecays)
{
    NullEngine engine;
    FigureRig rig(standingFigure());
    // Steps colour the meshes through this manipulator; the direct update call further down is
    // handed its own.
    rig.physics.setMeshManipulator(engine.scene->getMeshManipulator());
    rig.physics.resetRagdoll(0, 0);

    irr::scene::IMeshSceneNode* headNode = engine.cube();
    irr::scene::IMeshSceneNode* calfNode = engine.cube();
    // Each call of cube makes a new mesh, so the foot's tint cannot spill over to the head or the
    // calf.
    irr::scene::SAnimatedMesh* animated = new irr::scene::SAnimatedMesh(engine.cube()->getMesh());
    irr::scene::IAnimatedMeshSceneNode* footNode = engine.scene->addAnimatedMeshSceneNode(animated);
    // The node keeps its own reference, so the one from new is given up here.
    animated->drop();
    irr::scene::ISceneNode* emptyNode = engine.scene->addEmptySceneNode();
    rig.part("Head").setSceneNode(headNode);
    rig.part("LeftCalf").setSceneNode(calfNode);
    rig.part("LeftFoot").setSceneNode(footNode);
    rig.part("Neck").setSceneNode(emptyNode);

    rig.part("Head").hitTint = 0.5f;
    rig.part("LeftCalf").hitTint = 3.0f;
    rig.part("LeftFoot").hitTint = 0.01f;
    rig.part("Neck").hitTint = 1.5f;
    // The listener may be null, in which case nothing is reported.
    rig.model().update(engine.scene->getMeshManipulator(), nullptr);

    // The mesh shows the tint as it was before this update's decay: 0.5 is drawn first and then
    // lowered to 0.48.
    EXPECT_EQ(firstVertexColor(headNode->getMesh()), irr::video::SColor(255, 255, 160, 128));
    EXPECT_EQ(firstVertexColor(calfNode->getMesh()), irr::video::SColor(255, 255, 64, 0));
    EXPECT_NEAR(rig.part("Head").hitTint, 0.48f, 1e-6f);
    // The decay of 0.02 would take 0.01 below zero, so it stops at exactly 0.
    EXPECT_EQ(rig.part("LeftFoot").hitTint, 0.0f);
    EXPECT_NEAR(rig.part("Neck").hitTint, 1.48f, 1e-6f);   // no mesh on an empty node, still decays

    // A tint of 0.01: T = 2, so the foot shows (255, 255, 254, 253) after this update.
    irr::video::SColor foot = firstVertexColor(footNode->getMesh()->getMesh(0));
    EXPECT_EQ(foot, irr::video::SColor(255, 255, 254, 253));

    // Every step updates first: the calf shows 2.98 as full, the head shows 0.48.
    rig.physics.step(0);
    // A tint above 1.0 stays at full colour until it has decayed below that, so the calf looks
    // unchanged for many steps.
    EXPECT_EQ(firstVertexColor(calfNode->getMesh()), irr::video::SColor(255, 255, 64, 0));
    EXPECT_EQ(firstVertexColor(headNode->getMesh()), hitTintColor(0.48f));
    EXPECT_NEAR(rig.part("Head").hitTint, 0.46f, 1e-6f);
}

TEST(Somersaults, CountHalfTurnsOfHeadOverPelvis)
{
    FigureRig rig(scatteredFigure());
    rig.physics.setRagdollOffset(0, 10, 0);
    rig.physics.resetRagdoll(0, 0);
    const float pelvisX = float(dBodyGetPosition(rig.body("Pelvis"))[0]);
    // The pelvis stays at height 10 throughout, so the head's height alone decides which way up
    // the figure is.
    rig.place("Pelvis", pelvisX, 10.0f, 0.0f);
    rig.place("Head", 0.0f, 8.0f, 0.0f);
    // Takes the present pose as the starting side. Without it, tracking would still go by the pose
    // of the build and not by the head placed below the pelvis.
    rig.model().resetTracking();
    EXPECT_EQ(rig.model().getUpSign(), -1);

    // reported is the whole list so far, not what one step adds; each entry is the running count
    // of half turns.
    struct Step { const char* name; float headY; std::vector<int> reported; };
    // A turn counts when the head reaches the other side by a full margin: 1.0 is enough, 0.9 is
    // not. Staying on a side adds nothing, however far the head goes. The margin keeps a head
    // wavering at pelvis height from being counted again and again.
    const Step steps[] = {
        { "0.5 above: not far enough", 10.5f, {} },
        { "1.0 above: a half turn",    11.0f, { 1 } },
        { "still above",               13.0f, { 1 } },
        { "1.2 below: another",        8.8f,  { 1, 2 } },
        { "0.9 above",                 10.9f, { 1, 2 } },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        rig.place("Head", 0.0f, s.headY, 0.0f);
        // No world step is taken, so the parts stay exactly where place put them.
        rig.model().update(nullptr, &rig.listener);
        EXPECT_EQ(rig.listener.somersaults, s.reported);
    }
    EXPECT_EQ(rig.model().getFlips(), 2);
    rig.model().resetTracking();
    EXPECT_EQ(rig.model().getFlips(), 0);
    EXPECT_EQ(rig.model().getUpSign(), 1);   // the head is above again, if only by 0.9
}

TEST(Settle, StillCountOfTheSamples)
{
    SettleDetector settle;
    // The threshold is 0.25, and the fill of 0 stands in for the sample before the first.
    settle.reset(0.25f, 0.0f);
    struct Step { const char* name; float value; int32_t still; float sum; };
    // The sum is that of the squared changes since the last sample. From 0 to 2.0 gives 4.0, which
    // is not still; from 2.0 to 2.5 gives 0.25, which still counts as it equals the threshold;
    // from 2.5 to 3.0001 gives 0.25010001, which sets the count back to 0.
    const Step steps[] = {
        { "first against the fill",  2.0f, 0, 4.0f },
        { "no change",               2.0f, 1, 0.0f },
        { "exactly the threshold",   2.5f, 2, 0.25f },
        { "just over",               3.0001f, 0, 0.25010001f },
        { "still again",             3.0001f, 1, 0.0f },
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        settle.beginSample();
        settle.addSample(s.value);
        // Starts at 1 because the row's value already took the first place; 44 zeros fill the rest
        // and add nothing to the sum.
        for (int i = 1; i < 45; ++i)
            settle.addSample(0.0f);
        // If one of these were kept, the first row's sum would grow by 1000000.
        for (int i = 0; i < 5; ++i)
            settle.addSample(1000.0f);   // beyond the 45 it holds: dropped
        // Squares cannot add up to a negative number, so the checks below show that endSample
        // wrote the sum.
        float sum = -1.0f;
        EXPECT_EQ(settle.endSample(&sum), s.still);
        EXPECT_NEAR(sum, s.sum, 1e-6f);
        EXPECT_EQ(settle.getStillCount(), s.still);
        EXPECT_EQ(settle.getLastSum(), sum);
    }
}

TEST(Settle, TheFigureSamplesItsMeshedParts)
{
    NullEngine engine;
    FixtureModel fixture = scatteredFigure();
    FigureRig rig(fixture);
    rig.physics.addObject(std::make_unique<GroundPlaneObject>(&rig.physics, 0, 1, 0, 0));
    for (auto& entry : rig.model().bodies)
    {
        // Leaves the two shoulders without a node, so 15 of the 17 parts have one.
        if (entry.second->Name.find("Shoulder") == std::string::npos)
            entry.second->setSceneNode(engine.scene->addEmptySceneNode());
    }
    // Resting on the ground: still from the second step on.
    rig.physics.setRagdollOffset(0, 0.1f, 0);
    rig.physics.resetRagdoll(0, 0);
    EXPECT_EQ(rig.model().getSettle().getStillCount(), 0);   // the build's sample, against the fill
    for (int i = 0; i < 30; ++i)
        rig.physics.step(0);
    // Leaves up to five of the 30 steps for the parts to drop and come to rest; after that each
    // step must add to the count without a break.
    EXPECT_GE(rig.model().getSettle().getStillCount(), 25);
    EXPECT_LE(rig.model().getSettle().getLastSum(), 0.00013f);

    // The nodes follow their parts.
    const irr::core::vector3df nodeAt = rig.part("Pelvis").getSceneNode()->getPosition();
    EXPECT_EQ(nodeAt, rig.part("Pelvis").getPosition());

    // Falling from high up: never still.
    rig.physics.setRagdollOffset(0, 50, 0);
    rig.physics.resetRagdoll(0, 0);
    for (int i = 0; i < 30; ++i)
        rig.physics.step(0);
    // The count must go back to 0, both from the 25 or more of the resting run and after each step
    // of the fall.
    EXPECT_EQ(rig.model().getSettle().getStillCount(), 0);
}

TEST(Pick, NearestPartWithPointAndOutwardNormal)
{
    FigureRig rig(standingFigure());
    rig.physics.resetRagdoll(0, 0);
    irr::core::vector3df position, normal;
    float depth = -1.0f;

    ModelBody* head = rig.model().pickBody(irr::core::line3df(0, 1.74f, 5, 0, 1.74f, -5), position, normal, depth);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Name, "Head");
    // The segment comes from z = 5 and meets the front of the head.
    EXPECT_NEAR(position.Z, 0.11f, 1e-5f);
    EXPECT_NEAR(position.Y, 1.74f, 1e-5f);
    EXPECT_NEAR(normal.Z, 1.0f, 1e-5f);
    // Depth is a distance from the segment's start, 5 - 0.11 = 4.89, and not a fraction of its
    // length, which would be 0.489.
    EXPECT_NEAR(depth, 4.89f, 1e-5f);

    // From above the head meets the head, not the thorax behind it.
    ModelBody* fromAbove = rig.model().pickBody(irr::core::line3df(0, 5, 0, 0, -5, 0), position, normal, depth);
    ASSERT_NE(fromAbove, nullptr);
    EXPECT_EQ(fromAbove->Name, "Head");
    EXPECT_NEAR(normal.Y, 1.0f, 1e-5f);

    // A miss and a segment of no length leave the outputs alone.
    position.set(9, 9, 9);
    depth = 9;
    EXPECT_EQ(rig.model().pickBody(irr::core::line3df(5, 5, 5, 5, 5, -5), position, normal, depth), nullptr);
    // Start and end coincide inside the head, so there is no direction to follow; this counts as a
    // miss although the point is within a part.
    EXPECT_EQ(rig.model().pickBody(irr::core::line3df(0, 1.74f, 0, 0, 1.74f, 0), position, normal, depth), nullptr);
    EXPECT_EQ(position, irr::core::vector3df(9, 9, 9));
    EXPECT_EQ(depth, 9.0f);
}

TEST(Pick, OnEqualDepthsTheSmallerKeyWins)
{
    FixtureModel fixture = scatteredFigure();
    // Exchanges the two ids, so the smaller key belongs to the neck and a win cannot come from the
    // head's usual first place.
    fixture.body("Head").id = 2;
    fixture.body("Neck").id = 1;
    // Puts both parts in one place, so the segment meets them at the same depth.
    fixture.body("Neck").position[0] = fixture.body("Head").position[0];
    FigureRig rig(fixture);
    rig.physics.resetRagdoll(0, 0);
    // If the key did not follow the id set above, the result below would prove nothing about the
    // tie.
    ASSERT_EQ(rig.part("Neck").getId(), modelKey(1));
    irr::core::vector3df position, normal;
    float depth = 0;
    ModelBody* picked = rig.model().pickBody(irr::core::line3df(0, 0, 5, 0, 0, -5), position, normal, depth);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name, "Neck");
}

TEST(RagdollModel, TotalDamageAndState)
{
    FigureRig rig(standingFigure());
    rig.part("Head").damage = 1.5f;
    rig.part("LeftFoot").damage = 0.25f;
    // Both amounts have exact binary forms, so the sum can be compared without a tolerance.
    EXPECT_EQ(rig.model().totalDamage(), 1.75f);

    TiXmlElement state("Figure");
    rig.model().saveState(state);
    int children = 0;
    for (const TiXmlElement* child = state.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        EXPECT_STREQ(child->Value(), "Body");
        // The saved state identifies a part by name and leaves its id out.
        EXPECT_EQ(child->Attribute("id"), nullptr);
        ++children;
    }
    EXPECT_EQ(children, 17);
    // Bodies are saved in the order of their keys, and the pelvis has id 1 in this fixture.
    EXPECT_STREQ(state.FirstChildElement()->Attribute("name"), "Pelvis");   // key order

    // Loading keeps the part's id.
    const int32_t headId = rig.part("Head").getId();
    TiXmlElement load("Figure");
    TiXmlElement body("Body");
    body.SetAttribute("name", "head");
    // An id that differs from the head's own would show if loading took it over.
    body.SetAttribute("id", 7);
    // TinyXML stores a copy here, so the attributes have to be set before this call.
    load.InsertEndChild(body);
    rig.model().loadState(load);
    EXPECT_EQ(rig.part("Head").getId(), headId);
}

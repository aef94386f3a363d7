// PhysicalObjectsTest.cpp: ids, boxes static and dynamic, the plane, ray sensors, shapes.
#include "PhysicsTestSupport.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenarioObjects.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <string>

// The objects reach their ODE world through the manager, so these tests use a manager
// on a fixture model.
struct ObjectsRig : FigureRig
{
    // The base constructor runs init, but no figure is built before a resetRagdoll, so these tests
    // work in a world that holds just their own objects.
    ObjectsRig() : FigureRig(scatteredFigure()) {}
};

TEST(SceneObjects, AutomaticIdsCountUpAndNameThemselves)
{
    // The two objects must be built back to back, because the test expects consecutive ids. The
    // first id is checked as above 0 rather than as a fixed number, since earlier tests in the
    // same process may have used some up.
    GroundPlaneObject first(nullptr, 0, 1, 0, 0);
    BoxObject second(nullptr, 1, 1, 1);
    EXPECT_GT(first.getId(), 0);
    EXPECT_EQ(second.getId(), first.getId() + 1);
    EXPECT_EQ(std::string(first.getName()), std::to_string(first.getId()));
    EXPECT_EQ(std::string(second.getName()), std::to_string(second.getId()));
    EXPECT_EQ(first.getType(), ObjectGroundPlane);
    EXPECT_EQ(second.getType(), ObjectBox);

    // A figure element starts with id 0 and no name.
    ModelBody part(nullptr);
    EXPECT_EQ(part.getId(), 0);
    EXPECT_EQ(part.getName(), nullptr);
    EXPECT_EQ(part.getType(), ObjectBodyPart);
}

TEST(SceneObjects, WithoutAnOwnerThereIsNoPhysics)
{
    // The null owner leaves the box no ODE world to build in, so setPosition has just the stored
    // pose to write and setDynamic creates no body.
    BoxObject box(nullptr, 1, 1, 1);
    box.setPosition(1, 2, 3);
    box.setDynamic(true);
    EXPECT_EQ(box.getShape()->getGeom(), nullptr);
    EXPECT_FALSE(box.getShape()->hasBody());
    EXPECT_EQ(box.getPosition(), irr::core::vector3df(1, 2, 3));   // the stored one
}

TEST(BoxObjects, DynamicOnAndOff)
{
    ObjectsRig rig;
    BoxObject box(&rig.physics, 1, 2, 3);
    ASSERT_NE(box.getShape()->getGeom(), nullptr);
    EXPECT_FALSE(box.getShape()->hasBody());
    box.setPosition(4, 5, 6);

    box.setDynamic(true);
    // The handle is kept so that the second setDynamic(true) can be shown to reuse the body
    // instead of replacing it.
    dBodyID body = box.getShape()->getBody();
    ASSERT_NE(body, nullptr);
    box.setDynamic(true);
    EXPECT_EQ(box.getShape()->getBody(), body);   // still one body
    dMass mass;
    dBodyGetMass(body, &mass);
    // Mass is density times volume: 5 * (1 * 2 * 3) = 30.
    EXPECT_NEAR(mass.mass, 5.0 * 6.0, 1e-9);      // density 5
    // ODE keeps user data as void*, so the cast matters: the stored address is that of the
    // SceneObject base, which need not equal the address of the BoxObject.
    EXPECT_EQ(dGeomGetData(box.getShape()->getGeom()), static_cast<SceneObject*>(&box));
    EXPECT_EQ(dBodyGetData(body), static_cast<SceneObject*>(&box));

    // Moving the body directly leaves the stored position at (4, 5, 6). Turning dynamics off must
    // therefore take the pose from the body before that body goes.
    dBodySetPosition(body, 7, 8, 9);
    box.setDynamic(false);
    EXPECT_FALSE(box.getShape()->hasBody());
    EXPECT_FALSE(box.isDynamic());
    EXPECT_EQ(dGeomGetBody(box.getShape()->getGeom()), nullptr);
    EXPECT_EQ(box.getPosition(), irr::core::vector3df(7, 8, 9));   // static where it was
}

TEST(BoxObjects, AZeroSizedBoxStaysStaticInsteadOfAborting)
{
    ObjectsRig rig;
    // A side of 0 gives volume 2 * 0 * 2 = 0 and so no mass, which an ODE body cannot have. The
    // request is dropped and the box keeps no body.
    BoxObject flat(&rig.physics, 2, 0, 2);
    flat.setDynamic(true);
    EXPECT_FALSE(flat.getShape()->hasBody());
    EXPECT_FALSE(flat.getShape()->setBoxLengths(-1, 1, 1));
}

TEST(BoxObjects, APushOnAStaticBoxDoesNothing)
{
    ObjectsRig rig;
    BoxObject box(&rig.physics, 1, 1, 1);
    box.getShape()->addForceAtPos(100, 0, 0, 0, 0, 0);
    EXPECT_FALSE(box.getShape()->hasBody());

    box.setDynamic(true);
    dBodyID body = box.getShape()->getBody();
    // ODE does not wake a disabled body when a force is added, so addForceAtPos has to enable it,
    // or the push would have no effect.
    dBodyDisable(body);
    box.getShape()->addForceAtPos(100, 0, 0, 0, 0.5f, 0);
    EXPECT_TRUE(dBodyIsEnabled(body));
    // ODE gathers forces until the next world step clears them. No step runs here, so the full 100
    // can still be read back.
    EXPECT_DOUBLE_EQ(dBodyGetForce(body)[0], 100.0);
    // With the box at the origin the arm is (0, 0.5, 0); crossed with the force (100, 0, 0) it
    // gives a torque of -50 about Z.
    EXPECT_NE(dBodyGetTorque(body)[2], 0.0);   // off-centre: it also turns the box
}

TEST(BoxObjects, RebuiltPhysicsReturnsToTheStoredPose)
{
    ObjectsRig rig;
    BoxObject box(&rig.physics, 1, 1, 1);
    // The quaternion is passed as x, y, z, w. Sine and cosine of half the angle are equal at 45
    // degrees, both 0.7071, hence the full turn of 90.
    const float half = std::sqrt(0.5f);
    box.setOrientation(0, half, 0, half);   // 90 degrees about Y
    box.setPosition(1, 2, 3);
    box.setDynamic(true);
    // These two calls go straight to ODE and bypass the stored pose, so the rebuild must lose both
    // the place (10, 10, 10) and the velocity.
    dBodySetPosition(box.getShape()->getBody(), 10, 10, 10);
    dBodySetLinearVel(box.getShape()->getBody(), 1, 1, 1);

    box.destroyPhysics();
    EXPECT_EQ(box.getShape()->getGeom(), nullptr);
    box.createPhysics();
    // The old body died with destroyPhysics, so the handle is fetched again. That there is one
    // shows the dynamic setting outlives the ODE objects.
    dBodyID body = box.getShape()->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(box.getPosition(), irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(dBodyGetLinearVel(body)[0], 0.0);
    float x, y, z;
    ASSERT_TRUE(box.getShape()->getEulerRadians(x, y, z));
    EXPECT_NEAR(y, 1.5707964f, 1e-5f);
}

TEST(GroundPlane, NeverMovesAndHasNoPose)
{
    ObjectsRig rig;
    // The numbers are the a, b, c, d of ODE's plane equation: a normal pointing up and the surface
    // at y = 0.
    GroundPlaneObject plane(&rig.physics, 0, 1, 0, 0);
    ASSERT_NE(plane.getShape()->getGeom(), nullptr);
    plane.setDynamic(true);
    EXPECT_FALSE(plane.isDynamic());
    EXPECT_FALSE(plane.getShape()->hasBody());
    // ODE aborts on a pose call for a plane; ours do nothing.
    plane.setPosition(1, 2, 3);
    plane.setRotation(1, 0, 0);
    float x, y, z;
    EXPECT_FALSE(plane.getShape()->getEulerRadians(x, y, z));
    // The object still remembers the position it was given, although its geometry has none.
    EXPECT_EQ(plane.getPosition(), irr::core::vector3df(1, 2, 3));
    EXPECT_FALSE(plane.getShape()->createBody(5, true, false));
}

TEST(RaySensors, KeepTheirLengthWhenGivenZeroAndRefuseAZeroDirection)
{
    ObjectsRig rig;
    RaySensor sensor(&rig.physics, 1, 50, 2, 0, -1, 0, 1000);
    dGeomID ray = sensor.getShape()->getGeom();
    ASSERT_NE(ray, nullptr);
    EXPECT_DOUBLE_EQ(dGeomRayGetLength(ray), 1000.0);

    // A length of 0 means keep the current one, while the origin and direction are still taken
    // over.
    EXPECT_TRUE(sensor.setRay(3, 40, 4, 0, -1, 0, 0));
    EXPECT_DOUBLE_EQ(dGeomRayGetLength(ray), 1000.0);
    dVector3 start, direction;
    dGeomRayGet(ray, start, direction);
    EXPECT_DOUBLE_EQ(start[0], 3.0);
    EXPECT_DOUBLE_EQ(direction[1], -1.0);

    // The direction has length 2, yet the ray measures 20 and not 40: the direction is normalised
    // and does not scale the length.
    EXPECT_TRUE(sensor.setRay(3, 40, 4, 0, -2, 0, 20));
    EXPECT_DOUBLE_EQ(dGeomRayGetLength(ray), 20.0);

    EXPECT_FALSE(sensor.setRay(3, 40, 4, 0, 0, 0, 20));   // ODE would abort on it

    // A rebuild puts the ray back at the stored origin after the game moved it.
    sensor.applyPosition(100, 40, 100);
    sensor.destroyPhysics();
    sensor.createPhysics();
    // The rebuild made a new geometry, so the earlier ray handle is dead and must not be used
    // here.
    dGeomRayGet(sensor.getShape()->getGeom(), start, direction);
    EXPECT_DOUBLE_EQ(start[0], 3.0);
    EXPECT_DOUBLE_EQ(dGeomRayGetLength(sensor.getShape()->getGeom()), 20.0);
}

TEST(PhysicsShapes, RayTestGivesPointNormalAndDistance)
{
    ObjectsRig rig;
    BoxObject box(&rig.physics, 2, 2, 2);
    box.setPosition(0, 1, 0);
    irr::core::vector3df position, normal;
    float depth = -1;
    // The box spans z from -1 to 1. The line starts at z = 10 and runs towards -Z, so it meets the
    // face at z = 1 after 9 units, and the normal points back at the start.
    ASSERT_TRUE(box.rayTest(irr::core::line3df(0, 1, 10, 0, 1, -10), position, normal, depth));
    EXPECT_NEAR(position.Z, 1.0f, 1e-5f);
    EXPECT_NEAR(normal.Z, 1.0f, 1e-5f);
    EXPECT_NEAR(depth, 9.0f, 1e-5f);

    // Too short to reach, and of no length at all: no hit, outputs untouched.
    EXPECT_FALSE(box.rayTest(irr::core::line3df(0, 1, 10, 0, 1, 5), position, normal, depth));
    EXPECT_FALSE(box.rayTest(irr::core::line3df(0, 1, 10, 0, 1, 10), position, normal, depth));
    EXPECT_NEAR(depth, 9.0f, 1e-5f);
}

TEST(SceneObjects, XmlFormsRoundTrip)
{
    ObjectsRig rig;
    BoxObject box(&rig.physics, 1, 2, 3);
    box.setPosition(4, 5, 6);
    box.setRotation(0.5f, 0.25f, 0.125f);
    box.setDynamic(true);
    box.setVisible(true);
    // The element starts without a name; save sets it to the object's kind as well as filling it
    // in.
    TiXmlElement saved("");
    box.save(saved);
    EXPECT_STREQ(saved.Value(), "Box");

    // The copy starts with another size, so 1, 2, 3 can come from nowhere but the loaded element.
    BoxObject copy(&rig.physics, 1, 1, 1);
    ASSERT_TRUE(copy.load(saved));
    EXPECT_EQ(copy.getSize(), irr::core::vector3df(1, 2, 3));
    EXPECT_EQ(copy.storedPosition(), irr::core::vector3df(4, 5, 6));
    EXPECT_TRUE(copy.isDynamic());
    EXPECT_TRUE(copy.isVisible());
    EXPECT_FALSE(copy.hasCollisionEvents());
    // Loading takes over the saved id, so two live objects share one here.
    EXPECT_EQ(copy.getId(), box.getId());

    TiXmlElement missingSize("Box");
    missingSize.SetAttribute("name", "x");
    EXPECT_FALSE(copy.load(missingSize));

    GroundPlaneObject plane(&rig.physics, 0, 1, 0, 0);
    TiXmlElement planeSaved("");
    plane.save(planeSaved);
    EXPECT_STREQ(planeSaved.Value(), "GroundPlane");
    double d = -1;
    EXPECT_EQ(planeSaved.FirstChildElement("Params")->QueryDoubleAttribute("b", &d), TIXML_SUCCESS);
    EXPECT_EQ(d, 1.0);

    RaySensor sensor(&rig.physics, 0, 1, 0, 0, -1, 0, 1);
    // The element describes a box, and a ray sensor must refuse it.
    EXPECT_FALSE(sensor.load(saved));
}

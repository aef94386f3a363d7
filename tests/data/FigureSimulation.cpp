// FigureSimulation.cpp: the game's world constants, contact rules, figure build and
// settle count, on ODE directly.
#include "data/FigureSimulation.h"

#include "app/FixedSeeds.h"

#include <cmath>
#include <cstdlib>

namespace figuretest
{
namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr double stepSeconds = 0.035;
// Affects only the intermediate mass; dMassAdjust later rescales each part to the mass in its
// record.
constexpr double density = 5.0;

// Angles are in radians. A quarter turn takes y to z in rotateX, z to x in rotateY and x to y in
// rotateZ.
Vec3 rotateX(Vec3 v, double t) { return {v.x, v.y * std::cos(t) - v.z * std::sin(t), v.y * std::sin(t) + v.z * std::cos(t)}; }
Vec3 rotateY(Vec3 v, double t) { return {v.x * std::cos(t) + v.z * std::sin(t), v.y, -v.x * std::sin(t) + v.z * std::cos(t)}; }
Vec3 rotateZ(Vec3 v, double t) { return {v.x * std::cos(t) - v.y * std::sin(t), v.x * std::sin(t) + v.y * std::cos(t), v.z}; }

// v' = Ry(180 - a.z) (Rz(a.x) (Rx(a.y) v)), degrees.
Vec3 rotateByAngles(Vec3 v, Vec3 a)
{
    const double k = 0.017453292;
    return rotateY(rotateZ(rotateX(v, a.y * k), a.x * k), (180.0 - a.z) * k);
}

bool isFlagged(int flag) { return flag != 0; }
}

// Each pair is listed in one order only; the constructor stores both. The thorax is paired with
// the arms as well as with the shoulders between them.
const std::vector<std::pair<std::string, std::string>>& adjacentPairs()
{
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"Head", "Neck"}, {"Neck", "Thorax"}, {"Thorax", "Abdomen"}, {"Thorax", "LeftShoulder"},
        {"Thorax", "RightShoulder"}, {"Thorax", "LeftArm"}, {"Thorax", "RightArm"}, {"RightShoulder", "RightArm"},
        {"LeftShoulder", "LeftArm"}, {"RightArm", "RightForearm"}, {"LeftArm", "LeftForearm"}, {"Abdomen", "Pelvis"},
        {"Pelvis", "RightThigh"}, {"Pelvis", "LeftThigh"}, {"RightThigh", "RightCalf"}, {"LeftThigh", "LeftCalf"},
        {"RightCalf", "RightFoot"}, {"LeftCalf", "LeftFoot"},
    };
    return pairs;
}

// Turns a joint record's three angles in degrees into a world axis. All zero is a special case
// giving +z; otherwise the downward vector is rotated, so (90, 0, 0) gives about (-1, 0, 0) and
// (0, -90, 0) leaves it at (0, -1, 0).
Vec3 hingeAxis(const double rotation[3])
{
    const double y = rotation[0], p = rotation[1], r = rotation[2];
    if (std::fabs(y) < 0.001 && std::fabs(p) < 0.001 && std::fabs(r) < 0.001)
        return {0, 0, 1};
    return rotateByAngles({0, -1, 0}, {y, -r, p});
}

// Builds in dependency order: the ODE world, then bodies with their geometries, then the joints
// that refer to those bodies, and last the first settle sample, which reads the geometries.
FigureWorld::FigureWorld(const ModelRecord& model, Vec3 offset, int shapeSet, double mu) : friction(mu)
{
    // ODE must be initialised, and this thread's collision data allocated, before other ODE calls
    // are made.
    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
    world = dWorldCreate();
    space = dSweepAndPruneSpaceCreate(nullptr, dSAP_AXES_YZX);
    // Contact joints get their own group so that step can discard them without touching the
    // figure's joints.
    contacts = dJointGroupCreate(0);
    dWorldSetGravity(world, 0, -1.4, 0);
    dWorldSetERP(world, 0.9);
    dWorldSetCFM(world, 0.001);
    dWorldSetLinearDamping(world, 1e-5);
    dWorldSetAngularDamping(world, 0.005);
    dWorldSetMaxAngularSpeed(world, 200);
    // Bodies at rest fall asleep, which is why push wakes its target first.
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetContactMaxCorrectingVel(world, 0.1);
    dWorldSetContactSurfaceLayer(world, 0.001);
    dWorldSetAutoDisableAverageSamplesCount(world, 2);
    ground = dCreatePlane(space, 0, 1, 0, 0);
    // The quick stepper shuffles its constraints with ODE's random generator, so a fixed seed is
    // needed for repeatable runs.
    dRandSetSeed(programSeed);

    // Both orders are stored because the collision callback may receive the two geometries either
    // way round.
    for (const auto& [a, b] : adjacentPairs())
    {
        adjacent.insert({a, b});
        adjacent.insert({b, a});
    }

    // Joint records refer to bodies by id, while the rest of the class looks them up by name.
    std::map<int, dBodyID> byId;
    for (const BodyRecord& record : model.bodies)
    {
        dBodyID b = dBodyCreate(world);
        dBodySetPosition(b, record.position[0] + offset.x, record.position[1] + offset.y, record.position[2] + offset.z);
        dMatrix3 rotation;
        dRSetIdentity(rotation);
        // The file's second and third angles go in first, negated, and its first goes last: (30,
        // 10, 20) becomes -10, -20, 30 degrees.
        dRFromEulerAngles(rotation, -record.rotation[1] * pi / 180, -record.rotation[2] * pi / 180,
                          record.rotation[0] * pi / 180);
        dBodySetRotation(b, rotation);
        int shape = record.shape;
        // Shape set 1 swaps only these three torso parts to spheres, sized by the ball diameter in
        // the same record.
        if (shapeSet == 1 && (record.name == "Thorax" || record.name == "Abdomen" || record.name == "Pelvis"))
            shape = 3;
        const double tubeRadius = record.tubeDiameter / 2, ballRadius = record.ballDiameter / 2;
        dMass mass;
        dMassSetZero(&mass);
        dGeomID g = nullptr;
        if (shape == 1)
        {
            dMassSetBox(&mass, density, record.box[0], record.box[1], record.box[2]);
            g = dCreateBox(space, record.box[0], record.box[1], record.box[2]);
        }
        else if (shape == 2)
        {
            // The game's capsule mass lies along the body's x axis (direction 1) while its
            // geometry lies along z: kept here, it is what the figure really gets.
            dMassSetCapsule(&mass, density, getenv("KV_CAPSULE_DIR") ? atoi(getenv("KV_CAPSULE_DIR")) : 1, tubeRadius, record.tubeLength);
            // ODE's capsule length leaves out the caps: diameter 0.4 and length 1 make a capsule
            // 1.4 long overall.
            g = dCreateCapsule(space, tubeRadius, record.tubeLength);
        }
        else
        {
            // Any shape number other than 1 or 2 ends up here as a sphere.
            dMassSetSphere(&mass, density, ballRadius);
            g = dCreateSphere(space, ballRadius);
        }
        // Scales mass and inertia together to the recorded total. A unit box at density 5 starts
        // with mass 5, so a record of 2 multiplies both by 0.4.
        dMassAdjust(&mass, record.mass);
        dBodySetMass(b, &mass);
        // From here the geometry follows the body's position and rotation, so it is never placed
        // separately.
        dGeomSetBody(g, b);
        // The order of names matters: pick walks it and keeps the earlier part on a tie.
        names.push_back(record.name);
        bodies[record.name] = b;
        geoms[record.name] = g;
        partOfGeom[g] = record.name;
        byId[record.id] = b;
    }

    for (const JointRecord& record : model.joints)
    {
        const auto b1 = byId.find(record.body1), b2 = byId.find(record.body2);
        // An id without a body gives null, which ODE treats as the static surroundings, so the
        // joint pins the other part to the world.
        dBodyID body1 = b1 != byId.end() ? b1->second : nullptr;
        dBodyID body2 = b2 != byId.end() ? b2->second : nullptr;
        const double ax = record.position[0] + offset.x, ay = record.position[1] + offset.y,
                     az = record.position[2] + offset.z;
        dJointID j = nullptr;
        if (record.hinge)
        {
            j = dJointCreateHinge(world, nullptr);
            // Attaching comes before the anchor and axis, because ODE stores those relative to the
            // attached bodies. The pose at this moment becomes hinge angle zero.
            dJointAttach(j, body1, body2);
            dJointSetHingeAnchor(j, ax, ay, az);
            const Vec3 axis = hingeAxis(record.rotation);
            dJointSetHingeAxis(j, axis.x, axis.y, axis.z);
            double lo = record.loStop * pi / 180, hi = record.hiStop * pi / 180;
            const double* r = record.rotation;
            // For a rotation of (0, -90, 0) the range is mirrored: stops of -10 and 120 degrees
            // become -120 and 10. The old low stop is saved because lo is overwritten first.
            if (std::fabs(r[0]) < 0.001 && std::fabs(r[1] + 90) < 0.001 && std::fabs(r[2]) < 0.001)
            {
                const double oldLo = lo;
                lo = -hi;
                hi = -oldLo;
            }
            // A side without its flag keeps ODE's infinite default and can turn freely that way.
            if (isFlagged(record.loStopFlag))
                dJointSetHingeParam(j, dParamLoStop, lo);
            if (isFlagged(record.hiStopFlag))
                dJointSetHingeParam(j, dParamHiStop, hi);
            if (isFlagged(record.loStopFlag) || isFlagged(record.hiStopFlag))
            {
                dJointSetHingeParam(j, dParamStopERP, 0.95);
                dJointSetHingeParam(j, dParamStopCFM, 0.1);
            }
        }
        else
        {
            // Joints that are not hinges turn about two fixed, perpendicular world axes; the
            // record's rotation and stops play no part.
            j = dJointCreateUniversal(world, nullptr);
            dJointAttach(j, body1, body2);
            dJointSetUniversalAnchor(j, ax, ay, az);
            dJointSetUniversalAxis1(j, 0, 0, -1);
            dJointSetUniversalAxis2(j, 0, 1, 0);
        }
        jointList.push_back(j);
    }
    settleSample();
    previousSample = sample;
    for (double& value : previousSample)
        value = 0;   // the first sample after a reset is compared with the fill value 0
}

FigureWorld::~FigureWorld()
{
    dJointGroupDestroy(contacts);
    dSpaceDestroy(space);   // destroys the geometries in it
    dWorldDestroy(world);   // and the bodies and joints
}

// Takes full edge lengths, not halves. The box has no body, so it never moves, and it is absent
// from partOfGeom, so the callback treats it as scenery.
void FigureWorld::addBox(Vec3 centre, Vec3 size)
{
    dGeomID box = dCreateBox(space, size.x, size.y, size.z);
    dGeomSetPosition(box, centre.x, centre.y, centre.z);
    sceneryBoxes.push_back(box);
}

// ODE accepts only a plain function, so step passes the object itself as the data pointer.
void FigureWorld::nearTrampoline(void* data, dGeomID a, dGeomID b)
{
    static_cast<FigureWorld*>(data)->nearCallback(a, b);
}

// Runs for each close pair during dSpaceCollide. It drops pairs that must not touch, makes contact
// joints for the rest, then records an impact where a part meets scenery hard enough.
void FigureWorld::nearCallback(dGeomID o1, dGeomID o2)
{
    dBodyID b1 = dGeomGetBody(o1), b2 = dGeomGetBody(o2);
    // Parts joined by a real joint do not collide. Contact joints are left out of the test, or a
    // contact made earlier in the same pass would count as a connection.
    if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
        return;
    const auto p1 = partOfGeom.find(o1), p2 = partOfGeom.find(o2);
    const bool part1 = p1 != partOfGeom.end(), part2 = p2 != partOfGeom.end();
    if (part1 && part2 && adjacent.count({p1->second, p2->second}))
        return;
    dContact contact[10];
    // The stride is the size of dContact, since dCollide fills only the geom member inside each
    // element.
    const int n = dCollide(o1, o2, 10, &contact[0].geom, sizeof(dContact));
    if (n <= 0)
        return;
    // Counts contact points rather than pairs, and step clears it each time.
    if (part1 && part2)
        unrelatedContacts += n;
    for (int i = 0; i < n; ++i)
    {
        dSurfaceParameters& surface = contact[i].surface;
        // The array starts uninitialised and dCollide does not touch the surface, so it is cleared
        // before the mode is chosen.
        surface = dSurfaceParameters();
        // Contacts with a plane get high friction and no bounce. Boxes and other parts use the
        // constructor's friction and bounce only above the set velocity.
        if (dGeomGetClass(contact[i].geom.g1) == dPlaneClass || dGeomGetClass(contact[i].geom.g2) == dPlaneClass)
        {
            surface.mode = 0;
            surface.mu = 1000;
        }
        else
        {
            surface.mode = dContactBounce;
            surface.mu = friction;
            surface.bounce = 0.1;
            surface.bounce_vel = 5.0;
        }
        dJointID j = dJointCreateContact(world, contacts, &contact[i]);
        dJointAttach(j, b1, b2);

        if (part1 == part2)
            continue;   // part against part, or scenery against scenery: never an impact
        const std::string& part = part1 ? p1->second : p2->second;
        // Shoulders still collide, but their hits are not recorded.
        if (part == "LeftShoulder" || part == "RightShoulder")
            continue;
        dVector3 velocity;
        const dReal* at = contact[0].geom.pos;
        // Every contact of the pair is judged by the part's speed at the first contact point, in
        // whatever direction it moves.
        dBodyGetPointVel(bodies[part], at[0], at[1], at[2], velocity);
        const double speed = std::sqrt(velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]);
        auto last = lastHitStep.find(part);
        // The default lets a part that was never hit pass at once. After a hit at step 40 the part
        // stays silent through step 69 and can report again at 70.
        const int lastStep = last == lastHitStep.end() ? -1000 : last->second;
        if (stepCount < lastStep + 30 || speed < 1.0)
            continue;
        // Set only for a recorded hit, so slow touches do not start the wait. It also stops this
        // pair's remaining contacts from reporting again.
        lastHitStep[part] = stepCount;
        // The last value tells the ground plane apart from the boxes.
        impactList.push_back({part, speed, stepCount, (part1 ? o2 : o1) == ground});
    }
}

// Advances one fixed time step. Collision has to run first, because the contact joints it creates
// are what the solver uses to keep the parts from sinking into things.
void FigureWorld::step()
{
    ++stepCount;
    unrelatedContacts = 0;
    dWorldSetQuickStepNumIterations(world, 15);
    dSpaceCollide(space, this, nearTrampoline);
    dWorldQuickStep(world, stepSeconds);
    // These contacts hold for this step only; kept, they would act again at outdated points.
    dJointGroupEmpty(contacts);
    previousSample = sample;
    settleSample();
    double sum = 0;
    for (size_t i = 0; i < sample.size(); ++i)
        sum += (sample[i] - previousSample[i]) * (sample[i] - previousSample[i]);
    // Counts consecutive calm steps, and one larger movement restarts it. A single part moving
    // 0.01 adds 0.0001 and stays calm; 0.012 gives 0.000144 and resets. A NaN sum also resets, as
    // the comparison is false.
    still = float(sum) <= 0.00013f ? still + 1 : 0;
}

void FigureWorld::settleSample()
{
    // The 15 parts that carry meshes, in slot order.
    sample.clear();
    // Gives 45 values in a fixed order, so step can compare two samples index by index. A model
    // without one of these names makes the lookup throw.
    for (const char* name : {"Head", "Neck", "RightArm", "LeftArm", "Thorax", "RightForearm", "LeftForearm",
                             "RightThigh", "LeftThigh", "RightCalf", "LeftCalf", "RightFoot", "LeftFoot", "Abdomen",
                             "Pelvis"})
    {
        const Vec3 p = position(name);
        sample.insert(sample.end(), {double(float(p.x)), double(float(p.y)), double(float(p.z))});
    }
}

void FigureWorld::push(const std::string& part, Vec3 force, Vec3 point)
{
    dBodyID b = body(part);
    // Adding a force does not wake a sleeping body, so without this the push could have no effect.
    dBodyEnable(b);
    // The point is in world coordinates. ODE clears the force after the next step, so a lasting
    // push needs a call before each step.
    dBodyAddForceAtPos(b, force.x, force.y, force.z, point.x, point.y, point.z);
}

// Returns the part nearest to start along the segment. The two ends must differ, because the
// direction is divided by the length; hit is left untouched when nothing is met.
bool FigureWorld::pick(Vec3 start, Vec3 end, RayHit& hit) const
{
    const Vec3 d{end.x - start.x, end.y - start.y, end.z - start.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The ray belongs to no space, so it takes no part in step's collisions and must be destroyed
    // by hand.
    dGeomID ray = dCreateRay(nullptr, length);
    dGeomRaySet(ray, start.x, start.y, start.z, d.x / length, d.y / length, d.z / length);
    bool found = false;
    double best = 3.4028235e38;
    for (const std::string& name : names)   // names are in id order, the game's key order
    {
        dContactGeom contact;
        // For a ray, depth is the distance from its start, so the smallest wins. The strict
        // comparison keeps the earlier name when two are equal.
        if (dCollide(ray, geoms.at(name), 1, &contact, sizeof(dContactGeom)) > 0 && best > contact.depth)
        {
            best = contact.depth;
            hit = {name, {contact.pos[0], contact.pos[1], contact.pos[2]},
                   {contact.normal[0], contact.normal[1], contact.normal[2]}, contact.depth};
            found = true;
        }
    }
    dGeomDestroy(ray);
    return found;
}

// Both lookups throw for a name the model does not have.
dBodyID FigureWorld::body(const std::string& part) const { return bodies.at(part); }
dGeomID FigureWorld::geom(const std::string& part) const { return geoms.at(part); }

Vec3 FigureWorld::position(const std::string& part) const
{
    // The geometry has no offset from its body, so this is the body's position too.
    const dReal* p = dGeomGetPosition(geoms.at(part));
    return {p[0], p[1], p[2]};
}

// Each joint's anchor is computed once from either body; the distance between the two results
// shows how far the solver has let the joint drift. Without joints the result is 0.
double FigureWorld::largestJointGap() const
{
    double largest = 0;
    for (dJointID j : jointList)
    {
        dVector3 a, b;
        // The constructor creates only hinges and universal joints, so the other branch can assume
        // the latter.
        if (dJointGetType(j) == dJointTypeHinge)
        {
            dJointGetHingeAnchor(j, a);
            dJointGetHingeAnchor2(j, b);
        }
        else
        {
            dJointGetUniversalAnchor(j, a);
            dJointGetUniversalAnchor2(j, b);
        }
        const double gap = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
        largest = std::max(largest, gap);
    }
    return largest;
}

bool FigureWorld::finite() const
{
    // Angular velocity is checked as well, so a runaway spin is caught before it reaches the
    // positions.
    for (const auto& [name, b] : bodies)
    {
        const dReal* p = dBodyGetPosition(b);
        const dReal* v = dBodyGetLinearVel(b);
        const dReal* w = dBodyGetAngularVel(b);
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(p[i]) || !std::isfinite(v[i]) || !std::isfinite(w[i]))
                return false;
    }
    return true;
}
}

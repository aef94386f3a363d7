// ModelReader.cpp: the model file's Expat handlers, its element table and its checks.
#include "physics/ModelReader.h"

#include "app/Platform.h"
#include "physics/BodyPart.h"
#include "physics/ModelKeystream.h"
#include "physics/RagdollModel.h"

#include <expat.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <strings.h>
#include <vector>

namespace
{
// Turns the model file's XML into a checked RagdollModel. readModelFile loads the bytes, sets up
// Expat and shares one ModelParseContext with its callbacks. A start tag looks up its row in the
// handler table, and the row's handler changes the state, opens an element or records where the
// next text goes; the character data callback then converts that text and stores it. The end of a
// Body or joint moves it into the model's maps. After the parse, checkModel must pass before
// finishModel halves the diameters and marks the IDs. The first error stops the parser and
// discards the partial model.
enum ModelParseState : int32_t
{
    StateOutside = 0,
    StateFileRoot = 1,
    StateModel = 2,
    StateBody = 3,
    StateRevoluteJoint = 4,
    StateSphericalJoint = 6,
    StatePosition = 7,
    StateRotation = 8,
    StateBoxDimensions = 9,
};

// How the next non-blank text is converted. The type must match the object that the context's
// destination points at, because that pointer is a plain void*.
enum PendingType : int32_t
{
    PendingNone = 0,
    PendingS32 = 1,
    PendingU8 = 2,
    PendingF32 = 3,
    PendingText = 4,
    PendingCode = 5,   // a u8 code: a number that does not fit the byte is no code at all
};

// No shape code is 0: a shape number that does not fit its byte becomes this and is then
// refused like any other unknown shape, instead of its low bits naming a valid one.
constexpr uint8_t unknownCode = 0;

// Set in the map keys and in every ID and reference of the finished model. ID 5 becomes
// 0x80000005, and setting the bit again changes nothing.
constexpr uint32_t topBit = 0x80000000u;

// Everything the Expat callbacks share during one load. It owns the model and the open element,
// while manager, parser, destination and target are borrowed pointers.
struct ModelParseContext
{
    int32_t depth = 0;
    PhysicsManager* manager = nullptr;
    // Null until a Model element starts. StateModel is entered only after the allocation
    // succeeded, so code running in that state may use it without a test.
    std::unique_ptr<RagdollModel> model;
    // The states of the enclosing elements, one entry for each open tag. In Model, Body, Position,
    // X the stack holds Outside, Model, Body, Position if Model is the root, and each end tag
    // restores the entry on top.
    std::vector<int32_t> stateStack;
    int32_t state = StateOutside;
    int32_t pendingType = PendingNone;
    // Points into the model or the open element, so it has to be dropped before either object is
    // freed. It is meaningful only while pendingType is not PendingNone.
    void* destination = nullptr;
    std::unique_ptr<ModelElement> element;   // the Body or joint being read
    int32_t elementState = StateOutside;     // which of the three it is
    float* target = nullptr;                 // the three values of a Position, Rotation, BoxDimensions
    XML_Parser parser = nullptr;
    bool failed = false;                     // the parser was stopped at the first error
    ModelLoadError error;

    // The cast relies on elementState, not on a run-time type check, so elementState and element
    // must be changed together. Null while a joint or nothing is open.
    ModelBody* body() const
    {
        return elementState == StateBody ? static_cast<ModelBody*>(element.get()) : nullptr;
    }
    ModelJoint* joint() const
    {
        return elementState == StateRevoluteJoint || elementState == StateSphericalJoint
            ? static_cast<ModelJoint*>(element.get()) : nullptr;
    }
};

struct ModelHandlerRow;
using ModelElementHandler = void (*)(ModelParseContext& context, const ModelHandlerRow& row, const char** attributes);
using DestinationOf = void* (*)(ModelParseContext& context);

// One element name of the format. Value elements name the states that accept them,
// the type of their text and where it goes; met anywhere else they end the load with
// their text, or are ignored when they have none.
struct ModelHandlerRow
{
    // Must outlive the lookup maps, which keep this pointer as their key; the string literals in
    // the table do.
    const char* name;
    ModelElementHandler handler;   // null: the element is ignored (its children are not)
    // Also enters the row in the end table, so the same handler runs a second time with null
    // attributes.
    bool handlesEnd;
    // A set of inState bits. It is 0 for handlers that do not consult it because they test the
    // context themselves.
    uint32_t states;
    // Has two meanings: a PendingType in rows of handleValue, but a ModelParseState in rows of
    // handleTriple and handleElement.
    int32_t type;
    // Called when the start tag is met, not when the table is built, since the address depends on
    // the element open at that moment.
    DestinationOf destination;
    // May be null only where handleValue is the reader, which then ignores the misplaced element.
    // handleSection and handleTriple pass it straight into a std::string, so their rows need a
    // text.
    const char* misplaced;
};

// Orders the keys by their text rather than by address and ignores case, so a tag "body" finds the
// row "Body". Two rows that differ only in case would share one entry, the later one winning.
struct CaseInsensitiveLess
{
    bool operator()(const char* a, const char* b) const { return strcasecmp(a, b) < 0; }
};

using ModelHandlerTable = std::map<const char*, const ModelHandlerRow*, CaseInsensitiveLess>;
// Shared by all loads and rebuilt at the start of each, so two loads must not run at the same time
// on different threads.
ModelHandlerTable modelStartHandlers;
ModelHandlerTable modelEndHandlers;

const char* const parserCaption = "XML Parser Error";
const char* const dataCaption = "Loading Error";
const char* const diskCaption = "Disk Loading Error";

// Keeps the first error of a load and stops the parser there: the handlers that Expat
// may still call return at once.
void failParse(ModelParseContext& context, const char* caption, const char* text)
{
    // Later failures are often consequences of the first, so they must not overwrite its message.
    if (context.failed)
        return;
    context.failed = true;
    context.error = ModelLoadError{caption, text};
    // XML_FALSE makes the stop final: XML_Parse returns an error instead of a suspended status
    // that could be resumed.
    XML_StopParser(context.parser, XML_FALSE);
}

// One bit for each state, so that a row can accept several. StateBody gives 1 << 3 = 8, and the
// two joints give 16 + 64 = 80. State values must stay below 32.
constexpr uint32_t inState(int32_t state)
{
    return 1u << state;
}

constexpr uint32_t inElement = inState(StateBody) | inState(StateRevoluteJoint) | inState(StateSphericalJoint);
constexpr uint32_t inJoint = inState(StateRevoluteJoint) | inState(StateSphericalJoint);

// Looks at the first attribute only. No attributes, or a first one with another name, counts as
// accepted; a FileVersion must be exactly "1", so "1.0" is refused.
bool acceptsVersion(const char** attributes)
{
    return !attributes || !attributes[0] || strcasecmp(attributes[0], "FileVersion") != 0
        || std::strcmp(attributes[1], "1") == 0;
}

// Clears type and pointer together, so that no later text can be written through an old address.
void dropPending(ModelParseContext& context)
{
    context.pendingType = PendingNone;
    context.destination = nullptr;
}

void handleFileRoot(ModelParseContext& context, const ModelHandlerRow&, const char** attributes)
{
    if (!acceptsVersion(attributes))
        return failParse(context, parserCaption, "Invalid model file version");
    context.state = StateFileRoot;
}

const char* elementKindName(int32_t state)
{
    switch (state)
    {
    case StateBody: return "Body";
    case StateRevoluteJoint: return "RevoluteJoint";
    case StateSphericalJoint: return "SphericalJoint";
    default: return "";
    }
}

// For example, a Body started within a hinge gives "Unexpected Body inside RevoluteJoint". The
// enclosing name comes from elementState, which still names the open element when the state is
// already that of its Position.
void failNested(const char* what, ModelParseContext& context)
{
    char text[128];
    std::snprintf(text, sizeof(text), "Unexpected %s inside %s", what, elementKindName(context.elementState));
    failParse(context, dataCaption, text);
}

void handleModel(ModelParseContext& context, const ModelHandlerRow&, const char** attributes)
{
    if (!acceptsVersion(attributes))
        return failParse(context, parserCaption, "Invalid model file version");
    // A new model frees the one before it, so nothing may still point into either.
    if (context.element)
        return failNested("Model", context);
    // An empty value element such as Gravity without text leaves its destination set, and the
    // reset below frees the model it points into.
    dropPending(context);
    // Without nothrow a failed allocation would throw past the message below.
    context.model.reset(new (std::nothrow) RagdollModel);
    if (!context.model)
        return failParse(context, parserCaption, "No memory for model");
    context.state = StateModel;
}

// Only prepares the store; modelCharacterData does the writing when the text arrives. The state
// itself is left alone, so a value element does not count as a new context for its children.
void handleValue(ModelParseContext& context, const ModelHandlerRow& row, const char**)
{
    if (!(row.states & inState(context.state)))
    {
        if (row.misplaced)
            failParse(context, parserCaption, row.misplaced);
        return;
    }
    context.destination = row.destination(context);
    // A null destination must leave nothing pending, because the text callback writes through the
    // pointer without testing it.
    context.pendingType = context.destination ? row.type : PendingNone;
}

// Starts a list of bodies or joints. The state stays StateModel, which is what handleElement
// requires of the elements inside the list.
void handleSection(ModelParseContext& context, const ModelHandlerRow& row, const char**)
{
    if (context.state != StateModel)
        return failParse(context, parserCaption, row.misplaced);
    dropPending(context);
    context.element.reset();
    context.elementState = StateOutside;
    context.target = nullptr;
}

// Aims target at three consecutive floats of the open element; the X, Y, Z, P and R rows then pick
// one by index.
void handleTriple(ModelParseContext& context, const ModelHandlerRow& row, const char**)
{
    if (!(row.states & inState(context.state)))
        return failParse(context, parserCaption, row.misplaced);
    // Not null here: the accepted states are entered only by handleElement, which creates the
    // element in the same call. BoxDimensions is accepted in StateBody alone, so body() below is
    // not null either.
    ModelElement& element = *context.element;
    if (row.type == StatePosition)
        context.target = &element.Position.X;
    else if (row.type == StateRotation)
        context.target = element.Rotation;
    else
        context.target = &context.body()->BoxDimensions.X;
    // The previous state is already on the stack, so the end tag returns to the Body or joint
    // without an end handler for the triple.
    context.state = row.type;
}

// Start (attributes given) and end (attributes null) of a Body or a joint.
void handleElement(ModelParseContext& context, const ModelHandlerRow& row, const char** attributes)
{
    // Expat passes an attribute array even for a tag without attributes, so null attributes can
    // only be the call from modelEndElement.
    const int32_t kind = row.type;
    if (attributes)
    {
        // Tested before the state, so that nesting is reported as nesting and not as an element
        // outside Model.
        if (context.element)
            return failNested(elementKindName(kind), context);
        if (context.state != StateModel)
        {
            char text[96];
            std::snprintf(text, sizeof(text), "Unexpected %s outside Model", elementKindName(kind));
            return failParse(context, dataCaption, text);
        }
        // A value still pending would point into an element that a later one of the
        // same ID may free.
        dropPending(context);
        context.state = kind;
        context.elementState = kind;
        if (kind == StateBody)
            context.element = std::make_unique<ModelBody>(context.manager);
        else
            context.element = std::make_unique<ModelJoint>(context.manager);
        return;
    }

    if (context.element && context.model && context.elementState == kind)
    {
        // Taken at the end tag because the ID may stand anywhere inside the element. ID 5 gives
        // the key 0x80000005, which is -2147483643 as a signed number.
        const int32_t key = int32_t(uint32_t(context.element->ID) | topBit);
        RagdollModel& model = *context.model;
        // Ownership moves from the context to the map. A second element of the same kind with the
        // same ID replaces and frees the first; bodies and the two joint kinds have separate maps,
        // so they may share an ID.
        if (kind == StateBody)
            model.bodies[key].reset(static_cast<ModelBody*>(context.element.release()));
        else if (kind == StateRevoluteJoint)
            model.revoluteJoints[key].reset(static_cast<ModelJoint*>(context.element.release()));
        else
            model.sphericalJoints[key].reset(static_cast<ModelJoint*>(context.element.release()));
    }
    // Target points into the element, so it is cleared along with it, whether the element was
    // stored or freed.
    context.element.reset();
    context.elementState = StateOutside;
    context.target = nullptr;
}

// Where each value goes. Null when there is nothing to write into.
void* modelField(ModelParseContext& c, float RagdollModel::*field)
{
    // Works for float members only, which is why the rows that use it are PendingF32.
    return c.model ? &(c.model.get()->*field) : nullptr;
}

// These lambdas capture nothing and so convert to the plain function pointer DestinationOf. The
// void* result hides the field's type: the row's type column must agree with it by hand.
#define MODEL_FIELD(name) [](ModelParseContext& c) -> void* { return modelField(c, &RagdollModel::name); }
#define ELEMENT_FIELD(name) [](ModelParseContext& c) -> void* { return c.element ? &c.element->name : nullptr; }
#define BODY_FIELD(name) [](ModelParseContext& c) -> void* { return c.body() ? &c.body()->name : nullptr; }
#define JOINT_FIELD(name) [](ModelParseContext& c) -> void* { return c.joint() ? &c.joint()->name : nullptr; }
// Needs its own form because Twin is reached through the body or the joint type, not through
// ModelElement.
#define TWIN_FIELD [](ModelParseContext& c) -> void* { \
        return c.body() ? static_cast<void*>(&c.body()->Twin) : c.joint() ? static_cast<void*>(&c.joint()->Twin) : nullptr; }
// Counts floats from target: TARGET(2) is Z in a Position and R in a Rotation.
#define TARGET(index) [](ModelParseContext& c) -> void* { return c.target ? c.target + (index) : nullptr; }

// "Y" is the yaw inside a Rotation, the second value elsewhere.
void* yDestination(ModelParseContext& c)
{
    if (!c.target)
        return nullptr;
    // A Rotation stores Y, P, R at indexes 0, 1, 2, while a Position stores X, Y, Z there, so Y
    // alone needs the state to find its place.
    return c.state == StateRotation ? c.target : c.target + 1;
}

constexpr uint32_t inModel = inState(StateModel);
constexpr uint32_t inBody = inState(StateBody);
constexpr uint32_t inRevolute = inState(StateRevoluteJoint);
constexpr uint32_t inTriple = inState(StatePosition) | inState(StateBoxDimensions);

// To add a value, add a row whose type fits the field its destination returns. TubeDiameter and
// BallDiameter are written to the radius fields as full diameters and stay so until finishModel
// halves them. Rows with a null handler leave the state unchanged, so a Gravity inside
// DynamicsConstants within Model still reaches the model.
const ModelHandlerRow modelHandlerRows[] =
{
    //  name              handler          end    accepted in          type / state         destination                   misplaced
    { "PultraFile",       handleFileRoot,  false, 0,                   0,                   nullptr,                      nullptr },
    { "Model",            handleModel,     false, 0,                   0,                   nullptr,                      nullptr },
    { "Gravity",          handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(Gravity),         nullptr },
    { "Friction",         handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(Friction),        nullptr },
    { "ERP",              handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(ERP),             nullptr },
    { "CFM",              handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(CFM),             nullptr },
    { "StandardSpeed",    handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(StandardSpeed),   "Unexpected StandardSpeed outside Model" },
    { "SpeedFactor",      handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(SpeedFactor),     "Unexpected SpeedFactor outside Model" },
    { "PoseDelay",        handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(PoseDelay),       "Unexpected PoseDelay outside Model" },
    { "PosePhase",        handleValue,     false, inModel,             PendingF32,          MODEL_FIELD(PosePhase),       "Unexpected PosePhase outside Model" },
    { "Bodies",           handleSection,   false, inModel,             0,                   nullptr,                      "Unexpected Bodies" },
    { "RevoluteJoints",   handleSection,   false, inModel,             0,                   nullptr,                      "Unexpected RevoluteJoints" },
    { "SphericalJoints",  handleSection,   false, inModel,             0,                   nullptr,                      "Unexpected SphericalJoints" },
    { "Body",             handleElement,   true,  0,                   StateBody,           nullptr,                      nullptr },
    { "RevoluteJoint",    handleElement,   true,  0,                   StateRevoluteJoint,  nullptr,                      nullptr },
    { "SphericalJoint",   handleElement,   true,  0,                   StateSphericalJoint, nullptr,                      nullptr },
    { "ID",               handleValue,     false, inElement,           PendingS32,          ELEMENT_FIELD(ID),            "Unexpected ID" },
    { "Twin",             handleValue,     false, inElement,           PendingS32,          TWIN_FIELD,                   "Unexpected Twin" },
    { "Name",             handleValue,     false, inElement,           PendingText,         ELEMENT_FIELD(Name),          "Unexpected Name" },
    { "Position",         handleTriple,    false, inElement,           StatePosition,       nullptr,                      "Unexpected Position" },
    { "Rotation",         handleTriple,    false, inElement,           StateRotation,       nullptr,                      "Unexpected Rotation" },
    { "BoxDimensions",    handleTriple,    false, inBody,              StateBoxDimensions,  nullptr,                      "Unexpected BoxDimensions outside Body" },
    { "X",                handleValue,     false, inTriple,            PendingF32,          TARGET(0),                    "Unexpected X outside Position/BoxDimensions" },
    { "Y",                handleValue,     false, inTriple | inState(StateRotation), PendingF32, yDestination,        "Unexpected Y/Yaw outside Position/BoxDimensions/Rotation" },
    { "Z",                handleValue,     false, inTriple,            PendingF32,          TARGET(2),                    "Unexpected Z outside Position/BoxDimensions" },
    { "P",                handleValue,     false, inState(StateRotation), PendingF32,       TARGET(1),                    "Unexpected Pitch outside Rotation" },
    { "R",                handleValue,     false, inState(StateRotation), PendingF32,       TARGET(2),                    "Unexpected Roll outside Rotation" },
    { "TubeLength",       handleValue,     false, inBody,              PendingF32,          BODY_FIELD(TubeLength),       "Unexpected TubeLength outside Body" },
    { "TubeDiameter",     handleValue,     false, inBody,              PendingF32,          BODY_FIELD(tubeRadius),       "Unexpected TubeDiameter outside Body" },
    { "BallDiameter",     handleValue,     false, inBody,              PendingF32,          BODY_FIELD(ballRadius),       "Unexpected BallDiameter outside Body" },
    { "Mass",             handleValue,     false, inBody,              PendingF32,          BODY_FIELD(Mass),             "Unexpected Mass outside Body" },
    { "Shape",            handleValue,     false, inBody,              PendingCode,         BODY_FIELD(Shape),            "Unexpected Shape outside Body" },
    { "Body1",            handleValue,     false, inJoint,             PendingS32,          JOINT_FIELD(Body1),           "Unexpected Body1" },
    { "Body2",            handleValue,     false, inJoint,             PendingS32,          JOINT_FIELD(Body2),           "Unexpected Body2" },
    { "Gain",             handleValue,     false, inJoint,             PendingF32,          JOINT_FIELD(Gain),            "Unexpected Gain" },
    { "MaxForce",         handleValue,     false, inJoint,             PendingF32,          JOINT_FIELD(MaxForce),        "Unexpected MaxForce" },
    { "LoStopValue",      handleValue,     false, inJoint,             PendingF32,          JOINT_FIELD(LoStopValue),     "Unexpected LoStopValue" },
    { "HiStopValue",      handleValue,     false, inJoint,             PendingF32,          JOINT_FIELD(HiStopValue),     "Unexpected HiStopValue" },
    { "Diameter",         handleValue,     false, inJoint,             PendingF32,          JOINT_FIELD(Diameter),        "Unexpected Diameter" },
    { "LoStopFlag",       handleValue,     false, inJoint,             PendingU8,           JOINT_FIELD(LoStopFlag),      "Unexpected LoStopFlag" },
    { "HiStopFlag",       handleValue,     false, inJoint,             PendingU8,           JOINT_FIELD(HiStopFlag),      "Unexpected HiStopFlag" },
    { "Length",           handleValue,     false, inRevolute,          PendingF32,          JOINT_FIELD(Length),          "Unexpected Length" },
    { "PrismaticJoints",  nullptr,         false, 0,                   0,                   nullptr,                      nullptr },
    { "PrismaticJoint",   nullptr,         false, 0,                   0,                   nullptr,                      nullptr },
    { "Behaviors",        nullptr,         false, 0,                   0,                   nullptr,                      nullptr },
    { "DynamicsConstants", nullptr,        false, 0,                   0,                   nullptr,                      nullptr },
    { "SerializationID",  nullptr,         false, 0,                   0,                   nullptr,                      nullptr },
};

#undef MODEL_FIELD
#undef ELEMENT_FIELD
#undef BODY_FIELD
#undef JOINT_FIELD
#undef TWIN_FIELD
#undef TARGET

// The maps hold pointers to the static rows, so nothing is copied and the rows must not move.
void buildModelHandlerTables()
{
    modelStartHandlers.clear();
    modelEndHandlers.clear();
    for (const ModelHandlerRow& row : modelHandlerRows)
    {
        modelStartHandlers[row.name] = &row;
        if (row.handlesEnd)
            modelEndHandlers[row.name] = &row;
    }
}

void XMLCALL modelStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    ModelParseContext& context = *static_cast<ModelParseContext*>(userData);
    if (context.failed)
        return;
    // Pushed before the handler runs, because the handler may change the state, and pushed for
    // unknown names too, so that every end tag has an entry to pop.
    context.stateStack.push_back(context.state);
    auto found = modelStartHandlers.find(name);
    if (found != modelStartHandlers.end() && found->second->handler)
        found->second->handler(context, *found->second, attributes);
    ++context.depth;
}

void XMLCALL modelEndElement(void* userData, const XML_Char* name)
{
    ModelParseContext& context = *static_cast<ModelParseContext*>(userData);
    // After a failure the open element is not stored; it is freed with the context.
    if (context.failed)
        return;
    auto found = modelEndHandlers.find(name);
    if (found != modelEndHandlers.end() && found->second->handler)
        found->second->handler(context, *found->second, nullptr);
    // Restores the state of the parent, whatever the element did to it.
    if (!context.stateStack.empty())
    {
        context.state = context.stateStack.back();
        context.stateStack.pop_back();
    }
    --context.depth;
}

// Converting a double outside the range of float is undefined in C++. 1e39 becomes infinity
// instead, which the finite checks can then refuse; NaN fails both comparisons and stays NaN.
float toFloat(double value)
{
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return float(value);
}

// Stores the text of the value element announced by handleValue. Text with nothing pending is
// ignored, apart from the length limit.
void XMLCALL modelCharacterData(void* userData, const XML_Char* text, int length)
{
    ModelParseContext& context = *static_cast<ModelParseContext*>(userData);
    if (context.failed)
        return;
    // Leaves room for the terminator: 255 characters fill indexes 0 to 254 of the buffer and the
    // zero goes to index 255.
    if (length > 255)
        return failParse(context, parserCaption, "Too long character data string");
    bool blank = true;
    for (int i = 0; i < length && blank; ++i)
        blank = std::isspace(static_cast<unsigned char>(text[i])) != 0;
    // Line breaks and indentation between tags arrive here as well, and they must not use up the
    // pending value.
    if (blank)
        return;

    char piece[256];
    // Expat's text is not terminated, and the conversions below need a C string.
    std::memcpy(piece, text, size_t(length));
    piece[length] = '\0';
    const char* value = piece;
    // The number conversions skip leading white space themselves; this matters for a Name. The
    // loop ends because the text is known to hold a non-blank character. Trailing white space is
    // kept.
    while (std::isspace(static_cast<unsigned char>(*value)))
        ++value;

    switch (context.pendingType)
    {
    case PendingS32:
        *static_cast<int32_t*>(context.destination) = int32_t(std::strtol(value, nullptr, 10));
        break;
    case PendingU8:
        *static_cast<uint8_t*>(context.destination) = uint8_t(std::strtol(value, nullptr, 10));
        break;
    case PendingCode:
    {
        // Range-checked before it is narrowed: 258 would otherwise become 2 in a byte. Out of
        // range it becomes unknownCode, which checkModel refuses.
        const long code = std::strtol(value, nullptr, 10);
        *static_cast<uint8_t*>(context.destination) = code >= 0 && code <= UINT8_MAX ? uint8_t(code) : unknownCode;
        break;
    }
    case PendingF32:
        *static_cast<float*>(context.destination) = toFloat(std::strtod(value, nullptr));
        break;
    case PendingText:
        *static_cast<std::string*>(context.destination) = value;
        break;
    default:
        break;
    }
    // One start tag stores at most one value.
    dropPending(context);
}

// Checks of the finished model --------------------------------------------------------

bool failLoad(ModelLoadError& error, const char* caption, const std::string& text)
{
    error = ModelLoadError{caption, text};
    return false;
}

bool failCheck(ModelLoadError& error, const char* text)
{
    return failLoad(error, dataCaption, text);
}

// The format must hold exactly one %s, for the name. Text read from the file has at most 255
// characters, so the message fits the buffer.
bool failElement(ModelLoadError& error, const char* format, const std::string& name)
{
    char text[400];
    std::snprintf(text, sizeof(text), format, name.c_str());
    return failCheck(error, text);
}

bool finite3(const float* v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// The finite test is needed as well, since infinity is also above zero.
bool positive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// Zero or negative sizes give ODE a NaN inertia or make it abort; a shape is checked
// in both shape sets the figure can be built with.
bool shapeSizeValid(const ModelBody& body, uint8_t shape)
{
    // The radius fields still hold diameters at this point, which makes no difference to a test
    // for being above zero.
    switch (shape)
    {
    case ShapeBox:
        return positive(body.BoxDimensions.X) && positive(body.BoxDimensions.Y) && positive(body.BoxDimensions.Z);
    case ShapeCapsule:
        return positive(body.tubeRadius) && positive(body.TubeLength);
    case ShapeSphere:
        return positive(body.ballRadius);
    default:
        return false;
    }
}

// Works on the values as read, so it has to run before finishModel. It stops at the first problem,
// and the order of the tests decides which message appears; Name comes first because the later
// messages quote it.
bool checkModel(const RagdollModel& model, ModelLoadError& error)
{
    int32_t partsFound[bodyPartCount] = {};
    for (const auto& entry : model.bodies)
    {
        const ModelBody& body = *entry.second;
        if (body.Name.empty())
            return failCheck(error, "Body without Name");
        if (body.Shape < ShapeBox || body.Shape > ShapeSphere)
            return failElement(error, "Invalid Shape of body %s", body.Name);
        if (!positive(body.Mass))
            return failElement(error, "Mass of body %s is not above 0", body.Name);
        if (!finite3(&body.Position.X) || !finite3(body.Rotation))
            return failElement(error, "Invalid number in body %s", body.Name);
        BodyPart part = BodyPart::Count;
        // Bodies whose name is no known part are allowed and get the general checks only. The
        // value of part may be used only when this is true.
        const bool isPart = findBodyPart(body.Name.c_str(), part);
        // A part with a sphere alternative needs a valid BallDiameter even if its own shape is a
        // box, because the other shape set builds it as a sphere.
        if (!shapeSizeValid(body, body.Shape)
            || (isPart && bodyPartInfo(part).sphereAlternative && !shapeSizeValid(body, ShapeSphere)))
            return failElement(error, "Zero or negative size of body %s", body.Name);
        // The count rises only for known parts, so the index is valid. Two bodies with different
        // IDs but the same part name are caught here.
        if (isPart && ++partsFound[int32_t(part)] > 1)
            return failElement(error, "Body part %s given twice", bodyPartName(part));
    }
    // Together with the test for duplicates, this leaves exactly one body for each part.
    for (int32_t i = 0; i < bodyPartCount; ++i)
    {
        if (partsFound[i] == 0)
            return failElement(error, "Missing body part %s", bodyPartName(BodyPart(i)));
    }

    const std::map<int32_t, std::unique_ptr<ModelJoint>>* jointMaps[] = { &model.revoluteJoints, &model.sphericalJoints };
    for (const auto* joints : jointMaps)
    {
        // Both maps have the same type, so the address tells which kind of joint is being checked.
        const bool revolute = joints == &model.revoluteJoints;
        for (const auto& entry : *joints)
        {
            const ModelJoint& joint = *entry.second;
            if (joint.Name.empty())
                return failCheck(error, revolute ? "RevoluteJoint without Name" : "SphericalJoint without Name");
            if (joint.Body1 == joint.Body2)
                return failElement(error, "Joint %s joins a body to itself", joint.Name);
            // A stop value counts only for a revolute joint whose flag for that stop is set. An
            // infinite LoStopValue with LoStopFlag 0 is accepted.
            const bool stopsValid = !revolute
                || ((!joint.LoStopFlag || std::isfinite(joint.LoStopValue))
                    && (!joint.HiStopFlag || std::isfinite(joint.HiStopValue)));
            if (!finite3(&joint.Position.X) || !finite3(joint.Rotation) || !stopsValid)
                return failElement(error, "Invalid number in joint %s", joint.Name);
        }
    }
    return true;
}

int32_t withTopBit(int32_t value)
{
    return int32_t(uint32_t(value) | topBit);
}

// Brings a checked model into its final form. It must run exactly once: a second run would halve
// the sizes again.
void finishModel(RagdollModel& model)
{
    for (auto& entry : model.bodies)
    {
        ModelBody& body = *entry.second;
        // The file gives diameters: a TubeDiameter of 0.3 becomes a radius of 0.15.
        body.tubeRadius /= 2.0f;
        body.ballRadius /= 2.0f;
        // The key was taken from the ID when the element ended; keep the two equal.
        body.ID = entry.first;
        body.Twin = withTopBit(body.Twin);
        // Called after the ID got its top bit, so that the marked ID is the one passed on.
        body.setId(body.ID);
        body.setName(body.Name.c_str());
    }
    for (auto* joints : { &model.revoluteJoints, &model.sphericalJoints })
    {
        for (auto& entry : *joints)
        {
            ModelJoint& joint = *entry.second;
            joint.ID = entry.first;
            joint.Twin = withTopBit(joint.Twin);
            // References get the same bit as the map keys: a Body1 of 3 becomes 0x80000003, the
            // key of the body with ID 3.
            joint.Body1 = withTopBit(joint.Body1);
            joint.Body2 = withTopBit(joint.Body2);
            joint.setId(joint.ID);
            joint.setName(joint.Name.c_str());
        }
    }
}

// The whole file into `bytes`; false with the error when it cannot be read.
bool readModelBytes(const char* path, std::string& bytes, ModelLoadError& error)
{
    // The deleter closes the file on every return below; it is not called when the open failed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file)
        return failLoad(error, diskCaption, std::string("Unable to load model data. '") + path + "'");
    // Stays -1 when the seek fails, and ftell also returns -1 on failure, so one test covers both.
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return failLoad(error, diskCaption, "File read error.");
    // Refused here so that the caller may look at the first byte.
    if (length == 0)
        return failLoad(error, dataCaption, std::string("Empty model file. '") + path + "'");
    // XML_Parse takes the length as an int, and the caller passes the whole text in one call.
    if (length > INT_MAX)
        return failLoad(error, parserCaption, "Couldn't allocate memory for XML buffer");
    bytes.resize(size_t(length));
    const size_t got = std::fread(&bytes[0], 1, bytes.size(), file.get());
    // A short read is an error too, since the rest of the buffer would be zero bytes.
    if (std::ferror(file.get()) || got != bytes.size())
        return failLoad(error, diskCaption, "File read error.");
    return true;
}
}

void failModelLoad(const char* text)
{
    // The text goes through "%s" so that a percent sign in it is not taken as a format.
    showMessage(parserCaption, "%s", text);
    std::exit(1);
}

std::unique_ptr<RagdollModel> readModelFile(const char* path, PhysicsManager* manager, ModelLoadError& error)
{
    std::string text;
    if (!readModelBytes(path, text, error))
        return nullptr;
    // A first byte of 0 marks a scrambled file. The marker is removed first, so the keystream
    // starts at the second byte of the file.
    if (text[0] == 0)
    {
        text.erase(0, 1);
        applyModelKeystream(reinterpret_cast<uint8_t*>(&text[0]), text.size());
    }

    // Freed on every return. The context only borrows the handle, for failParse.
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser)
    {
        failLoad(error, parserCaption, "Couldn't allocate memory for XML parser");
        return nullptr;
    }
    ModelParseContext context;
    context.manager = manager;
    context.parser = parser.get();
    // Has to come before XML_Parse, since the start and end callbacks look names up in these maps.
    buildModelHandlerTables();
    XML_SetUserData(parser.get(), &context);
    XML_SetElementHandler(parser.get(), modelStartElement, modelEndElement);
    XML_SetCharacterDataHandler(parser.get(), modelCharacterData);

    // The final 1 says that no more text follows, so a document that breaks off before its root is
    // closed is reported as an error.
    const bool parsed = XML_Parse(parser.get(), text.data(), int(text.size()), 1) != XML_STATUS_ERROR;
    // Tested before the parser's own result: a stop by failParse also makes XML_Parse fail, and
    // its general message would hide the specific one.
    if (context.failed)
    {
        error = context.error;
        return nullptr;
    }
    if (!parsed)
    {
        char message[400];
        std::snprintf(message, sizeof(message), "Parse error at line %lu:\n%s\n",
                      static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())),
                      XML_ErrorString(XML_GetErrorCode(parser.get())));
        failLoad(error, dataCaption, message);
        return nullptr;
    }
    // Well-formed XML without a Model element gets this far without any handler failing.
    if (!context.model)
    {
        failLoad(error, dataCaption, "No Model element in the model data.");
        return nullptr;
    }
    if (!checkModel(*context.model, error))
        return nullptr;
    finishModel(*context.model);
    // A member of a local object is not moved by itself on return, and a unique_ptr cannot be
    // copied, so the move must be written out.
    return std::move(context.model);
}

std::unique_ptr<RagdollModel> loadModelFile(const char* path, PhysicsManager* manager)
{
    ModelLoadError error;
    std::unique_ptr<RagdollModel> model = readModelFile(path, manager, error);
    if (!model)
    {
        // The message may quote the path or a name from the file, so it is passed as an argument
        // and not as the format.
        showMessage(error.caption.c_str(), "%s", error.text.c_str());
        std::exit(1);
    }
    return model;
}

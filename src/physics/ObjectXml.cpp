// ObjectXml.cpp: reading and writing groups of real attributes with TinyXML.
#include "physics/ObjectXml.h"

#include <tinyxml.h>

// Moves small groups of named real attributes between arrays and TinyXML elements. Reading goes
// through a local buffer of four doubles, hence the limit on count, and out is filled only after
// every attribute has parsed.
bool readFloatAttributes(const TiXmlElement* element, const char* const names[], int count, float* out)
{
    if (!element || count > 4)
        return false;
    double values[4];
    for (int i = 0; i < count; ++i)
    {
        if (element->QueryDoubleAttribute(names[i], &values[i]) != TIXML_SUCCESS)
            return false;
    }
    for (int i = 0; i < count; ++i)
        out[i] = float(values[i]);
    return true;
}

void writeFloatChild(TiXmlElement& parent, const char* tag, const char* const names[], int count,
                     const float* values)
{
    // A local element suffices, because InsertEndChild stores a clone of it.
    TiXmlElement child(tag);
    for (int i = 0; i < count; ++i)
        child.SetDoubleAttribute(names[i], values[i]);
    parent.InsertEndChild(child);
}

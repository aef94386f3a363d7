// ObjectXml.h: the small attribute helpers the objects' XML forms share.
#pragma once

class TiXmlElement;

// Reads the named real attributes of the element; false (out untouched) when the
// element is null or one attribute is missing.
bool readFloatAttributes(const TiXmlElement* element, const char* const names[], int count, float* out);
// Appends a child element with the named real attributes.
void writeFloatChild(TiXmlElement& parent, const char* tag, const char* const names[], int count,
                     const float* values);

#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Limits for XML that comes from outside the editor.
struct XmlBounds
{
    size_t maxBytes;
    int maxDepth;
};

// Whether XML text stays within the bounds, checked before any parser sees it (the framework's
// parser recurses once per level, and it can spin on bytes that are not UTF-8): at most maxBytes
// bytes, valid UTF-8 without NUL, elements nested at most maxDepth deep, and no document type
// declaration (no file the editor reads has one, and the parser would expand its entities).
bool xmlWithinBounds(const char* text, size_t size, const XmlBounds& bounds);

// Parses text that passes the check; null when it does not, or when it is not well-formed XML.
std::unique_ptr<juce::XmlElement> parseBoundedXml(const char* text, size_t size, const XmlBounds& bounds);

// Reads a regular file (fio::readRegularFile) and parses it as above; null for any other, and for
// one larger than the bounds.
std::unique_ptr<juce::XmlElement> readBoundedXml(const juce::File& file, const XmlBounds& bounds);

#pragma once

#include "library/libfile.h"

#include <initializer_list>
#include <string>

// Access to documents that come from outside: every step checks the kind of what it finds, so a
// value of the wrong kind reads as missing and never throws.
namespace libjson
{

using Keys = std::initializer_list<std::string>;

// The member `key` of an object, or null when `obj` is no object or lacks it.
const LibJson* field(const LibJson& obj, const std::string& key);
LibJson* field(LibJson& obj, const std::string& key);
// Walks members from `obj`; null when a step is missing or not an object.
const LibJson* at(const LibJson& obj, Keys keys);
LibJson* at(LibJson& obj, Keys keys);
// The object at the path, or null.
const LibJson* objectAt(const LibJson& obj, Keys keys);
LibJson* objectAt(LibJson& obj, Keys keys);
// Present and not null.
bool present(const LibJson* v);
// The text of a string value, or null.
const std::string* text(const LibJson* v);

// Walks the path from `obj`, adding missing members as empty objects (a null member on the way
// becomes one), and gives the last member `value`. Nothing is written when `obj` or a member on
// the way holds a value of another kind.
bool set(LibJson& obj, Keys keys, LibJson value);
// Removes a member when present.
void remove(LibJson& obj, const std::string& key);

// A value read as a number: booleans 0/1, numbers as they are, a text parsed as a JSON number (0
// when it is none), anything else 0.
double number(const LibJson& v);
// A value read as an integer: a number truncated and held within the int range, a boolean 0 or 1,
// anything else (missing, text, object, array) 0.
int integer(const LibJson* v);
// The JSON truth rule: true, a non-zero number, any text, object or array.
bool truthy(const LibJson* v);

std::string num(int n);

} // namespace libjson

// Named numeric parameters of a point or a build spot: every child element of the
// owner gives a "name" and a "value", kept both as a number and as its text.
#pragma once

#include <map>
#include <string>

namespace tinyxml2
{
class XMLElement;
}

class ParamSet
{
public:
    // Reads every child element of owner, whatever its element name; a later child
    // with the same name replaces an earlier one.
    void load(const tinyxml2::XMLElement& owner);

    // The number, or 0 when the name is absent.
    float get(const std::string& name) const;
    bool has(const std::string& name) const { return values.count(name) != 0; }
    // The text as written, or empty when the name is absent.
    const std::string& text(const std::string& name) const;

    void set(const std::string& name, float value);

    std::map<std::string, float> values;
    std::map<std::string, std::string> texts;
};

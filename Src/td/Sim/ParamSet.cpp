/*
 * Keeps each child's name with its value parsed as a float and its raw text, in two maps keyed
 * alike; get, has and text read those maps and set writes both.
 */
#include "td/Sim/ParamSet.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

void ParamSet::load(const tinyxml2::XMLElement& owner)
{
    for (const tinyxml2::XMLElement* child = owner.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* name = child->Attribute("name");
        const char* value = child->Attribute("value");
        const std::string key = name ? name : "";
        const std::string text = value ? value : "";
        // strtof reads only the leading number, so "12abc" gives 12 and text without a number
        // gives 0; a child without a name is stored under the empty key.
        float number = value ? std::strtof(value, nullptr) : 0.0f;
        // A parameter that is not a finite number would poison every sum it enters.
        if (!std::isfinite(number))
            number = 0.0f;
        values[key] = number;
        texts[key] = text;
    }
}

float ParamSet::get(const std::string& name) const
{
    auto found = values.find(name);
    return found == values.end() ? 0.0f : found->second;
}

const std::string& ParamSet::text(const std::string& name) const
{
    static const std::string kEmpty;
    auto found = texts.find(name);
    return found == texts.end() ? kEmpty : found->second;
}

void ParamSet::set(const std::string& name, float value)
{
    values[name] = value;
    // The text takes to_string's six-decimal form, so 1.5 becomes "1.500000".
    texts[name] = std::to_string(value);
}

// The effects of one upgrade step: effect name to percentage, with the text each
// value was written as. A name the step does not list reads as 0.
#pragma once

#include <map>
#include <string>

class AttributeSet
{
public:
    void set(const std::string& name, float value, std::string text);
    float get(const std::string& name) const;
    // Empty when the name is not listed.
    const std::string& text(const std::string& name) const;
    bool has(const std::string& name) const { return mValues.count(name) != 0; }
    size_t size() const { return mValues.size(); }

private:
    std::map<std::string, float> mValues;
    std::map<std::string, std::string> mTexts;
};

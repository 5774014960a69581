/*
 * Keeps each name's value and its text in two maps keyed alike; set overwrites both, and an
 * unlisted name reads as 0 or as empty text.
 */
#include "td/Progress/AttributeSet.h"

void AttributeSet::set(const std::string& name, float value, std::string text)
{
    mValues[name] = value;
    mTexts[name] = std::move(text);
}

float AttributeSet::get(const std::string& name) const
{
    const auto found = mValues.find(name);
    return found == mValues.end() ? 0.0f : found->second;
}

const std::string& AttributeSet::text(const std::string& name) const
{
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    const auto found = mTexts.find(name);
    return found == mTexts.end() ? empty : found->second;
}

// The start-up logo list ("logo/logo.ini") and the timing of one logo: fade in from
// black, stay, fade out to black. Kept apart from the window that draws them so the
// rules can be checked without a renderer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace splash
{
inline constexpr float kFadeIn = 0.5f;
inline constexpr float kShow = 1.5f;
inline constexpr float kFadeOut = 0.5f;

// The picture paths ("logo/" + name) of every line's second ";" field, in file order.
std::vector<std::u16string> ParseLogoList(std::string_view text);

struct LogoTimer
{
    // 0 fading in, 1 showing, 2 fading out, 3 finished.
    int phase = 0;
    float timer = 0.0f;

    // Advances by the unscaled frame time; a phase ends on the first frame past its
    // limit and the excess is dropped.
    void advance(float dt);
    // Opacity of the black cover drawn over the picture (0 when none).
    float coverAlpha() const;
};
} // namespace splash

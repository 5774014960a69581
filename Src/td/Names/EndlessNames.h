// The names the endless maps' screens read: the level list's endless plate and the
// result window of a run.
#pragma once

namespace screen_names
{
inline constexpr const char16_t* kStrEndlessPlate = u"endless_plate";
inline constexpr const char16_t* kStrEndlessBestWave = u"endless_best_wave";
inline constexpr const char16_t* kStrEndlessTitle = u"endless_title";
inline constexpr const char16_t* kStrEndlessOver = u"endless_over";
inline constexpr const char16_t* kStrEndlessWaves = u"endless_waves";
inline constexpr const char16_t* kStrEndlessScore = u"endless_score";
} // namespace screen_names

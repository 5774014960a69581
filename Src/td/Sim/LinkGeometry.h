// The shape of a link and how units travel along it: the quadratic curve
// B(t) = (1-t)^2 P0 + 2t(1-t) A + t^2 P1, its normal, sideways lanes, arc length,
// sampling into LinkSamples, and the constant-time movement over those samples.
#pragma once

#include "td/Sim/LinkSample.h"

#include <vector>

class TDLink;
class TDLevel;

struct LinkCurve
{
    float x0 = 0.0f, y0 = 0.0f; // start point (sid)
    float ax = 0.0f, ay = 0.0f; // control point
    float x1 = 0.0f, y1 = 0.0f; // end point (eid)

    // The curve of a link of the level; a link whose ends are missing gives a curve
    // of zero length at its anchor.
    static LinkCurve of(const TDLevel& level, const TDLink& link);

    void at(float t, float& x, float& y) const;
};

// Unit normal at t, pointing to the same side of the direction of travel
// everywhere (also near the end, where the difference is taken backwards).
void curveNormal(const LinkCurve& curve, float t, float& nx, float& ny);
// B(t) + lane x normal(t).
void offsetPoint(const LinkCurve& curve, float t, int lane, float& x, float& y);
// Length of the lane, integrated in steps of 0.0001.
float laneArcLength(const LinkCurve& curve, int lane);
// About 21 samples one twentieth of the lane's length apart, from t = 0 on, the
// last one on the lane's end point (t = 1).
std::vector<LinkSample> sampleLink(const LinkCurve& curve, int lane);
// How far the last sample may lie from the lane's end point.
inline constexpr float kLaneEndTolerance = 0.5f;
// Whether the last sample lies on the lane's end point (within kLaneEndTolerance).
bool reachesLaneEnd(const LinkCurve& curve, int lane, const std::vector<LinkSample>& samples);
// The unit record's link length: the sum of 10 chords of the curve itself.
float linkLength(const LinkCurve& curve);

// The lane of a wave entry's "y": trunc(((-y - 65) / 65) x 20).
int laneOffsetForY(float y);

// New progress after walking `distance` pixels; >= 1 (or < 0) ends the link. A
// list too short or too dense to measure ends the link at once.
float advanceOnLink(float t, float distance, const std::vector<LinkSample>& samples);
// Position at progress t, interpolated between neighbouring samples. Returns the
// index of the sample before t (its normalY gives the facing), or -1 for no samples.
int positionOnLink(float t, const std::vector<LinkSample>& samples, float& x, float& y);

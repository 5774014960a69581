/*
 * Evaluates a link's quadratic curve and its lanes, which are offset along the unit normal, and
 * turns a lane into the sample lists that units walk by progress t. sampleLink measures the lane
 * with laneArcLength. It then steps from t = 0 with nextSampleParameter, each step growing the
 * lane by a twentieth of that length, and adds the end point when the walk stops short of it.
 * advanceOnLink and positionOnLink work only on the sample list, so moving units never evaluate
 * the curve.
 */
#include "td/Sim/LinkGeometry.h"

#include "td/Sim/TDLevel.h"

#include <cmath>

LinkCurve LinkCurve::of(const TDLevel& level, const TDLink& link)
{
    LinkCurve curve;
    curve.ax = link.anchorX;
    curve.ay = link.anchorY;
    // A missing point falls back to the anchor, so a link with neither end gives x0 = x1 = ax and
    // a curve that stays on one point.
    const TDPoint* start = level.pointById(link.sid);
    const TDPoint* end = level.pointById(link.eid);
    curve.x0 = start ? start->x : link.anchorX;
    curve.y0 = start ? start->y : link.anchorY;
    curve.x1 = end ? end->x : link.anchorX;
    curve.y1 = end ? end->y : link.anchorY;
    return curve;
}

void LinkCurve::at(float t, float& x, float& y) const
{
    const float u = 1.0f - t;
    x = u * u * x0 + 2.0f * t * u * ax + t * t * x1;
    y = u * u * y0 + 2.0f * t * u * ay + t * t * y1;
}

void curveNormal(const LinkCurve& curve, float t, float& nx, float& ny)
{
    // A t above 1 is clamped so the difference has a second point; at t = 0.995 the forward point
    // 1.005 would leave the curve, so t2 becomes 0.98 and the difference runs backwards.
    if (t > 1.0f)
        t = 1.0f;
    float t2 = t + 0.01f;
    bool reversed = false;
    if (t2 >= 1.0f)
    {
        t2 = 0.98f;
        reversed = true;
    }
    float xa, ya, xb, yb;
    curve.at(t, xa, ya);
    curve.at(t2, xb, yb);
    float dx = xb - xa;
    float dy = yb - ya;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A curve of zero length has no direction; a zero normal keeps offsetPoint on the curve for
    // every lane.
    if (length == 0.0f)
    {
        nx = 0.0f;
        ny = 0.0f;
        return;
    }
    dx /= length;
    dy /= length;
    // A backwards difference points against travel, so it is rotated the other way; the forward
    // case turns the tangent (dx, dy) into (-dy, dx).
    if (reversed)
    {
        nx = dy;
        ny = -dx;
    }
    else
    {
        nx = -dy;
        ny = dx;
    }
}

void offsetPoint(const LinkCurve& curve, float t, int lane, float& x, float& y)
{
    float nx, ny;
    curveNormal(curve, t, nx, ny);
    curve.at(t, x, y);
    // The lane counts units sideways: lane 20 puts the point 20 along the unit normal.
    x += static_cast<float>(lane) * nx;
    y += static_cast<float>(lane) * ny;
}

namespace
{
constexpr float kStep = 0.0001f;

float distance(float xa, float ya, float xb, float yb)
{
    return std::sqrt((xb - xa) * (xb - xa) + (yb - ya) * (yb - ya));
}

// From t, the parameter at which the lane has grown by at least `length`. Stops
// past the end of the curve so that a degenerate curve still terminates.
float nextSampleParameter(const LinkCurve& curve, int lane, float t, float length)
{
    float px, py;
    offsetPoint(curve, t, lane, px, py);
    double accumulated = 0.0;
    do
    {
        // The sum is a double so thousands of tiny chords keep their precision; the returned t is
        // the first step at which the sum reached the length, so it overshoots by less than one
        // step.
        t += kStep;
        float x, y;
        offsetPoint(curve, t, lane, x, y);
        accumulated += distance(px, py, x, y);
        px = x;
        py = y;
    } while (accumulated < length && t <= 1.0f + kStep);
    return t;
}
} // namespace

float laneArcLength(const LinkCurve& curve, int lane)
{
    float px, py;
    offsetPoint(curve, 0.0f, lane, px, py);
    double length = 0.0;
    // Counted steps rather than a float sum of 0.0001, which drifts.
    for (int step = 1; step <= 10000; ++step)
    {
        float x, y;
        // Step 10000 gives t = 1, so the chords cover the whole lane.
        offsetPoint(curve, static_cast<float>(step) * kStep, lane, x, y);
        length += distance(px, py, x, y);
        px = x;
        py = y;
    }
    return static_cast<float>(length);
}

std::vector<LinkSample> sampleLink(const LinkCurve& curve, int lane)
{
    // For example, a lane 200 long gives a step of 10, so samples land at t = 0 and every 10 along
    // the lane; the reserve covers about 21 of them plus an added end sample.
    const float step = laneArcLength(curve, lane) / 20.0f;
    std::vector<LinkSample> samples;
    samples.reserve(23);
    float t = 0.0f;
    do
    {
        LinkSample sample;
        curveNormal(curve, t, sample.normalX, sample.normalY);
        offsetPoint(curve, t, lane, sample.x, sample.y);
        samples.push_back(sample);
        // Every sample with t at most 1 is kept; the first t past 1 ends the loop.
        t = nextSampleParameter(curve, lane, t, step);
    } while (t <= 1.0f);
    // Each step overshoots a little, so the sample that would land on the end is
    // usually past t = 1 and dropped: without the end sample a unit would walk only
    // part of the link and then jump to the next one.
    if (!reachesLaneEnd(curve, lane, samples))
    {
        LinkSample end;
        curveNormal(curve, 1.0f, end.normalX, end.normalY);
        offsetPoint(curve, 1.0f, lane, end.x, end.y);
        samples.push_back(end);
    }
    return samples;
}

bool reachesLaneEnd(const LinkCurve& curve, int lane, const std::vector<LinkSample>& samples)
{
    if (samples.empty())
        return false;
    float x, y;
    offsetPoint(curve, 1.0f, lane, x, y);
    return distance(samples.back().x, samples.back().y, x, y) <= kLaneEndTolerance;
}

float linkLength(const LinkCurve& curve)
{
    // Measured on the curve itself, not a lane, at t = 0, 0.1, ..., 1.
    float length = 0.0f;
    float px, py;
    curve.at(0.0f, px, py);
    for (int i = 1; i <= 10; ++i)
    {
        float x, y;
        curve.at(static_cast<float>(i) * 0.1f, x, y);
        length += distance(px, py, x, y);
        px = x;
        py = y;
    }
    return length;
}

int laneOffsetForY(float y)
{
    // For example, y = -130 gives ((130 - 65) / 65) x 20 = 20 and y = 0 gives -20; the cast
    // truncates toward zero, so -0.7 becomes lane 0.
    const float lane = ((-y - 65.0f) / 65.0f) * 20.0f;
    // Non-finite or huge values would not fit the int cast, so they map to lane 0.
    if (!std::isfinite(lane) || std::fabs(lane) > 1.0e6f)
        return 0;
    return static_cast<int>(lane);
}

float advanceOnLink(float t, float distanceWalked, const std::vector<LinkSample>& samples)
{
    if (samples.size() < 2)
        return 1.0f;
    // Samples are taken as evenly spaced and only the first gap is measured: with 21 samples (n =
    // 20) 5 apart, walking 10 adds (10 / 5) / 20 = 0.1 to t.
    const float n = static_cast<float>(samples.size() - 1);
    const float segment = distance(samples[0].x, samples[0].y, samples[1].x, samples[1].y);
    // The negated test also catches NaN, so a zero or unmeasurable first gap ends the link.
    if (!(segment > 0.0f))
        return 1.0f;
    return t + (distanceWalked / segment) / n;
}

int positionOnLink(float t, const std::vector<LinkSample>& samples, float& x, float& y)
{
    if (samples.empty())
        return -1;
    const float n = static_cast<float>(samples.size() - 1);
    // A NaN t fails t >= 0 and is taken as 0.
    if (!(t >= 0.0f))
        t = 0.0f;
    if (t > 1.0f)
        t = 1.0f;
    // With 21 samples and t = 0.53, n x t = 10.6, so i = 10 and f = 0.6, 60 percent of the way
    // from sample 10 to 11; t = 1 gives i = 20, the last sample, which is returned as it stands.
    int i = static_cast<int>(std::floor(n * t));
    if (i < 0)
        i = 0;
    if (i >= static_cast<int>(samples.size()))
        i = static_cast<int>(samples.size()) - 1;
    const LinkSample& a = samples[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 < samples.size())
    {
        const LinkSample& b = samples[static_cast<size_t>(i) + 1];
        const float f = n * t - static_cast<float>(i);
        x = a.x + (b.x - a.x) * f;
        y = a.y + (b.y - a.y) * f;
    }
    else
    {
        x = a.x;
        y = a.y;
    }
    return i;
}

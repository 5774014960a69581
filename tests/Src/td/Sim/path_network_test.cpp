/*
 * Checks how units find and follow roads: routes over a loaded map's points and links, the
 * sampling of a link into evenly spaced points for each lane, and the per-level cache of those
 * samples. findRoute returns the point list from start to goal. sampleLink turns a link curve and
 * a lane offset into samples, which advanceOnLink and positionOnLink move along. At startLevel the
 * level reads its level file and, if present, a cache file from the working folder. It takes the
 * cache only if it reads whole and every lane ends on its link's end point; otherwise it samples
 * the lanes itself.
 */
#include "SimTestSupport.h"

#include "td/Sim/LinkGeometry.h"
#include "td/Sim/MapExtractor.h"
#include "td/Sim/PathCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace simtest;
namespace fs = std::filesystem;

namespace
{
// Loads the map under the name "test" and returns the level as a TDLevel for findRoute.
TDLevel& Load(TestLevel& level, const std::string& text)
{
    level.loadLevelText(text, "test");
    return level;
}

// Straight-line distance between two samples, ignoring their normals.
float Distance(const LinkSample& a, const LinkSample& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}
} // namespace

TEST(Routing, EqualRoutesKeepTheFirstPredecessorInPointOrder)
{
    // 1 -> 2 -> 4 and 1 -> 3 -> 4 are equally long (a square); point 2 comes first
    // in the file, so it stays the predecessor of 4. Swapping the file order of 2
    // and 3 swaps the route.
    auto square = [](bool swap) {
        const std::string two = "<p id='2' x='100' y='0'/>";
        const std::string three = "<p id='3' x='0' y='100'/>";
        return "<map><points><p id='1' x='0' y='0'/>" + (swap ? three + two : two + three) +
               "<p id='4' x='100' y='100'/></points><links>"
               "<l sid='1' eid='3'/><l sid='3' eid='4'/><l sid='1' eid='2'/><l sid='2' eid='4'/></links></map>";
    };
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel a(records), b(records);
    // Both levels share one record list; only the order of the points in the file differs.
    EXPECT_EQ(findRoute(Load(a, square(false)), 1, 4), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(findRoute(Load(b, square(true)), 1, 4), (std::vector<int32_t>{1, 3, 4}));
}

TEST(Routing, ShortestByStraightDistanceBothWaysAndUnreachable)
{
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    // The detour 1-5-3 has a wild curve but short chords; links run against their
    // stored direction too. Point 9 is cut off.
    Load(level, "<map><points><p id='1' x='0' y='0'/><p id='2' x='500' y='400'/><p id='3' x='200' y='0'/>"
                "<p id='5' x='100' y='10'/><p id='9' x='50' y='50'/></points><links>"
                "<l sid='2' eid='1'/><l sid='3' eid='2'/><l sid='5' eid='1' anchor_x='3000' anchor_y='3000'/>"
                "<l sid='3' eid='5'/></links></map>");
    // The link between 1 and 2 is stored from 2 to 1 and is still used from 1 to 2.
    EXPECT_EQ(findRoute(level, 1, 2), (std::vector<int32_t>{1, 2}));
    // 1–2–3 would be about 640 + 500 long and 1–5–3 about 100 + 100 by straight chords. The anchor
    // that bends link 5–1 far out does not count.
    EXPECT_EQ(findRoute(level, 1, 3), (std::vector<int32_t>{1, 5, 3}));
    // An unreachable point yields only the start, and so do an unknown id and the start itself.
    EXPECT_EQ(findRoute(level, 1, 9), (std::vector<int32_t>{1}));
    EXPECT_EQ(findRoute(level, 1, 77), (std::vector<int32_t>{1}));
    EXPECT_EQ(findRoute(level, 1, 1), (std::vector<int32_t>{1}));
}

TEST(LinkGeometry, LaneFormula)
{
    // Lane offsets run in a straight line from -20 at y 0 to 20 at y -130, and values in between
    // drop their fraction toward zero. For example, -100 gives 10.8, so 10, and -30 gives -10.8,
    // so -10. A NaN or 1e30 gives the middle lane 0.
    for (auto [y, lane] : {std::pair{0.0f, -20}, {-65.0f, 0}, {-130.0f, 20}, {-100.0f, 10}, {-30.0f, -10},
                           {std::nanf(""), 0}, {1e30f, 0}})
        EXPECT_EQ(laneOffsetForY(y), lane) << y;
}

TEST(LinkGeometry, StraightLinkSamplesAreOneTwentiethApart)
{
    // A straight link from (0, 0) to (200, 0).
    LinkCurve curve{0, 0, 50, 0, 200, 0};
    const std::vector<LinkSample> samples = sampleLink(curve, 0);
    ASSERT_GE(samples.size(), 20u);
    ASSERT_LE(samples.size(), 22u);
    // The last gap is left out, because the final sample may be one placed on the end, closer than
    // a full step.
    for (size_t i = 0; i + 2 < samples.size(); ++i)
    {
        EXPECT_NEAR(Distance(samples[i], samples[i + 1]), 10.0f, 0.05f) << i;
        EXPECT_NEAR(samples[i].y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(samples.back().x, 200.0f, 10.1f);
    // The curve's length is that of the straight line, 200.
    EXPECT_NEAR(linkLength(curve), 200.0f, 1e-3f);
    // Normal of travel to the right is (0, 1); it keeps its side near the end.
    EXPECT_NEAR(samples.front().normalY, 1.0f, 1e-5f);
    EXPECT_NEAR(samples.back().normalY, 1.0f, 1e-5f);
}

TEST(LinkGeometry, EveryLaneEndsOnItsLinksEndPoint)
{
    // Sampling overshoots each step a little, so the sample that would fall on the end
    // lies past t = 1; the lane must still end there, or units jump to the next link.
    const struct
    {
        const char* name;
        LinkCurve curve;
    } curves[] = {
        {"short straight", {0, 0, 20, 0, 47, 0}},
        {"long straight", {0, 0, 500, 0, 1000, 0}},
        {"gentle curve", {0, 0, 100, 200, 300, 0}},
        {"tight turn", {100, 100, 600, 120, 120, 140}},
        {"diagonal", {-20, 130, 170, 90, 330, 220}},
    };
    for (const auto& c : curves)
        for (int lane : {-20, 0, 20})
        {
            // For each of the lanes -20, 0 and 20, the samples must end within kLaneEndTolerance
            // of the offset end point at t = 1, and reachesLaneEnd must agree.
            const std::vector<LinkSample> samples = sampleLink(c.curve, lane);
            ASSERT_GE(samples.size(), 2u) << c.name;
            float endX, endY, nx, ny;
            offsetPoint(c.curve, 1.0f, lane, endX, endY);
            curveNormal(c.curve, 1.0f, nx, ny);
            EXPECT_LE(std::hypot(samples.back().x - endX, samples.back().y - endY), kLaneEndTolerance)
                << c.name << " lane " << lane;
            EXPECT_TRUE(reachesLaneEnd(c.curve, lane, samples));
            // An end sample that was added carries the normal at the end.
            if (std::hypot(samples[samples.size() - 2].x - endX, samples[samples.size() - 2].y - endY) > 0.5f)
            {
                EXPECT_FLOAT_EQ(samples.back().normalX, nx) << c.name;
                EXPECT_FLOAT_EQ(samples.back().normalY, ny) << c.name;
            }
            // No sample doubles the one before it, and none is further than a step on.
            const float step = laneArcLength(c.curve, lane) / 20.0f;
            for (size_t i = 1; i < samples.size(); ++i)
            {
                const float gap = Distance(samples[i - 1], samples[i]);
                EXPECT_GT(gap, 0.0f) << c.name << " lane " << lane << " sample " << i;
                EXPECT_LE(gap, step * 1.01f + 0.05f) << c.name << " lane " << lane << " sample " << i;
            }
        }
}

TEST(LinkGeometry, LanesMirrorAboutTheCurve)
{
    LinkCurve curve{0, 0, 100, 200, 300, 0};
    const auto middle = sampleLink(curve, 0);
    const auto left = sampleLink(curve, -20);
    const auto right = sampleLink(curve, 20);
    float x, y;
    for (float t : {0.0f, 0.3f, 0.5f, 0.995f})
    {
        float cx, cy, lx, ly, rx, ry;
        // At each t, the points on lanes -20 and 20 lie 20 from the curve point on opposite sides,
        // with the curve point halfway between them.
        curve.at(t, cx, cy);
        offsetPoint(curve, t, -20, lx, ly);
        offsetPoint(curve, t, 20, rx, ry);
        EXPECT_NEAR((lx + rx) / 2, cx, 1e-3f);
        EXPECT_NEAR((ly + ry) / 2, cy, 1e-3f);
        EXPECT_NEAR(std::hypot(rx - cx, ry - cy), 20.0f, 1e-3f);
    }
    // The middle lane starts on the curve's start point.
    EXPECT_NEAR(middle[0].x, 0.0f, 1e-6f);
    // One lane is as much longer than the curve as the other is shorter.
    const float inner = laneArcLength(curve, -20), outer = laneArcLength(curve, 20), length = laneArcLength(curve, 0);
    EXPECT_NE(inner, outer);
    // The mean of the two lanes' lengths lies within 0.2% of the curve's length.
    EXPECT_NEAR((inner + outer) / 2, length, length * 0.002f);
    // Each lane is split by its own length, so the spacing differs between the two lanes.
    EXPECT_NEAR(Distance(left[1], left[2]), inner / 20, 0.05f);
    EXPECT_NEAR(Distance(right[1], right[2]), outer / 20, 0.05f);
    // Halfway along the middle lane lies near y 100.
    positionOnLink(0.5f, middle, x, y);
    EXPECT_NEAR(y, 100.0f, 3.0f);
}

TEST(LinkGeometry, AdvanceAndPositionOnSamples)
{
    // Twenty-one samples, 10 apart on the x axis, make a lane 200 long.
    std::vector<LinkSample> samples(21);
    for (int i = 0; i <= 20; ++i)
        samples[i].x = 10.0f * i;
    // 50 pixels on a 200-pixel lane.
    EXPECT_NEAR(advanceOnLink(0.0f, 50.0f, samples), 0.25f, 1e-6f);
    float x = 0, y = 0;
    // At 0.26 the position is 52 on the x axis, between samples 5 and 6, and index 5 is returned.
    EXPECT_EQ(positionOnLink(0.26f, samples, x, y), 5);
    EXPECT_NEAR(x, 52.0f, 1e-4f);
    // At 1.0 the result is the last index, 20, and the exact end point.
    EXPECT_EQ(positionOnLink(1.0f, samples, x, y), 20);
    EXPECT_EQ(x, 200.0f);
    // Degenerate lists end the link instead of dividing by zero.
    EXPECT_GE(advanceOnLink(0.0f, 1.0f, std::vector<LinkSample>(1)), 1.0f);
    EXPECT_GE(advanceOnLink(0.0f, 1.0f, std::vector<LinkSample>(5)), 1.0f);
    EXPECT_EQ(positionOnLink(0.5f, {}, x, y), -1);
}

namespace
{
// A data folder in the temporary folder, entered as the working folder.
class DataFolder
{
public:
    // Builds a folder named by the process id and the test name in the temporary folder, with
    // td/levels_normal inside, and makes it the working folder so the level's relative data paths
    // land there. The destructor restores the previous working folder and removes this folder with
    // everything in it.
    DataFolder()
    {
        mPrevious = fs::current_path();
        mFolder = fs::temp_directory_path() / ("kv_sim_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(mFolder / "td/levels_normal");
        fs::current_path(mFolder);
    }
    ~DataFolder()
    {
        fs::current_path(mPrevious);
        fs::remove_all(mFolder);
    }
    void write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode writes the cache bytes unchanged.
        std::ofstream(mFolder / name, std::ios::binary) << bytes;
    }

private:
    fs::path mFolder, mPrevious;
};

// A road level whose one wave sends unit 1 at y 0 and at y -130, which are lanes -20 and 20 by
// laneOffsetForY.
const std::string kRoad = RoadLevel("<wave><e id='1' y='0'/><e id='1' y='-130'/></wave>");
} // namespace

TEST(PathCache, SampledAtLoadForEveryLaneOfTheWaves)
{
    DataFolder folder;
    folder.write("td/levels_normal/level_01_01.xml", kRoad);
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    // startLevel reads level_01_01.xml from the data folder. With no cache file there, both lanes
    // of link 0 are sampled at load.
    level.startLevel();
    EXPECT_EQ(level.pathCache.laneCount(), 2u);
    ASSERT_NE(level.pathCache.lookup(0, -20), nullptr);
    ASSERT_NE(level.pathCache.lookup(0, 20), nullptr);
    EXPECT_NEAR(level.pathCache.lookup(0, 20)->front().y, 120.0f, 1e-3f);
}

TEST(PathCache, FileWinsOverGeometryAndRoundTrips)
{
    DataFolder folder;
    folder.write("td/levels_normal/level_01_01.xml", kRoad);
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel sampled(records);
    sampled.startLevel();
    const std::string bytes = sampled.pathCache.write();

    PathCache copy;
    std::string reason;
    ASSERT_TRUE(copy.read(bytes, 1, reason)) << reason;
    ASSERT_EQ(copy.laneCount(), 2u);
    // Every lane read back matches the written one byte for byte, sample by sample.
    for (const auto& [key, samples] : sampled.pathCache.lanes())
    {
        const auto* read = copy.lookup(key.first, key.second);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_EQ(std::memcmp(&(*read)[i], &samples[i], sizeof(LinkSample)), 0);
    }

    // A cache with one shifted lane that still ends on the lane's end point (1000, 80):
    // the level takes it as it is.
    PathCache shifted;
    std::vector<LinkSample> lane(21);
    // Twenty samples at y 555, then the end point (1000, 80), so the lane is wrong everywhere but
    // at its end.
    for (int i = 0; i < 20; ++i)
        lane[i] = {0, 0, 1, 10.0f * i, 555.0f};
    lane[20] = {0, 0, 1, 1000.0f, 80.0f};
    shifted.store(0, -20, lane);
    folder.write("td/levels_normal/level_01_01.cache", shifted.write());
    TestLevel cached(records);
    cached.startLevel();
    // Only the stored lane is loaded; lane 20 stays missing until it is needed.
    EXPECT_EQ(cached.pathCache.laneCount(), 1u);
    ASSERT_NE(cached.pathCache.lookup(0, -20), nullptr);
    EXPECT_EQ(cached.pathCache.lookup(0, -20)->front().y, 555.0f);
    // A lane the cache lacks is sampled when a unit needs it.
    for (int i = 0; i < 5; ++i)
        cached.update(0.1f);
    // After 0.5 s both wave units are out. The second one's lane has been sampled on demand, and
    // the first walks at the cache's y of 555.
    EXPECT_EQ(cached.waveManager.units.size(), 2u);
    EXPECT_NE(cached.pathCache.lookup(0, 20), nullptr);
    EXPECT_EQ(cached.waveManager.units[0]->y, 555.0f);
}

TEST(PathCache, ALaneThatStopsShortOfItsLinksEndIsRefused)
{
    DataFolder folder;
    folder.write("td/levels_normal/level_01_01.xml", kRoad);
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel sampled(records);
    sampled.startLevel();
    // The run-time sampling with a mark on lane -20 (so that a cache that is used can
    // be told from the sampling), and lane `cut` without its last sample.
    constexpr float kMark = 3.0f;
    // Builds a cache from the run-time samples, with sample 5 of lane -20 raised by kMark and, for
    // the lane whose offset equals cut, the last sample dropped. A cut of 0 matches no lane, so
    // nothing is dropped.
    auto cacheFile = [&](int cut) {
        PathCache cache;
        for (const auto& [key, samples] : sampled.pathCache.lanes())
        {
            std::vector<LinkSample> copy = samples;
            if (key.second == -20)
                copy[5].y += kMark;
            if (key.second == cut)
                copy.pop_back();
            cache.store(key.first, key.second, copy);
        }
        return cache.write();
    };
    const struct
    {
        const char* name;
        std::string bytes;
        bool used;
    } cases[] = {
        {"every lane reaches the end", cacheFile(0), true},
        {"one lane stops a sample short", cacheFile(20), false},
        {"the marked lane stops a sample short", cacheFile(-20), false},
    };
    for (const auto& c : cases)
    {
        folder.write("td/levels_normal/level_01_01.cache", c.bytes);
        TestLevel level(records);
        level.startLevel();
        ASSERT_EQ(level.pathCache.laneCount(), 2u) << c.name;
        const auto* marked = level.pathCache.lookup(0, -20);
        ASSERT_NE(marked, nullptr) << c.name;
        // The mark shows through only when the cache was used; a refused cache leaves the run-time
        // value.
        EXPECT_EQ((*marked)[5].y, (*sampled.pathCache.lookup(0, -20))[5].y + (c.used ? kMark : 0.0f)) << c.name;
        // A refused cache is replaced as a whole by the run-time sampling.
        for (int lane : {-20, 20})
        {
            const auto* samples = level.pathCache.lookup(0, lane);
            ASSERT_NE(samples, nullptr) << c.name;
            EXPECT_NEAR(samples->back().x, 1000.0f, kLaneEndTolerance) << c.name;
            // The sample counts equal the run-time sampling for both lanes, so even a lane that
            // was whole in a refused cache is sampled again.
            EXPECT_EQ(samples->size(), sampled.pathCache.lookup(0, lane)->size()) << c.name;
        }
    }
}

TEST(PathCache, BrokenFilesFallBackToSampling)
{
    PathCache good;
    good.store(0, -20, std::vector<LinkSample>(21));
    good.store(0, 20, std::vector<LinkSample>(21));
    const std::string bytes = good.write();
    good.store(0, 5, std::vector<LinkSample>(1));
    const std::string shortLane = good.write();
    // Overwrites the four bytes at offset with value, in the machine's byte order.
    auto patched = [&](size_t offset, uint32_t value) {
        std::string copy = bytes;
        std::memcpy(copy.data() + offset, &value, 4);
        return copy;
    };
    struct Case
    {
        std::string name, bytes;
        bool accepted;
        size_t lanes;
    } cases[] = {
        {"empty", "", false, 0},
        {"truncated", bytes.substr(0, bytes.size() - 3), false, 0},
        {"lying record count", patched(0, 0xFFFFFFF0u), false, 0},
        {"lying pair count", patched(8, 0x40000000u), false, 0},
        {"lying lane count", patched(12, 0x7FFFFFFFu), false, 0},
        {"lying sample count", patched(20, 0x10000000u), false, 0},
        {"unknown link", patched(4, 7), true, 0},
        {"one sample", patched(20, 1), false, 0}, // the rest no longer adds up
        {"short lane skipped", shortLane, true, 2},
        {"good", bytes, true, 2},
    };
    for (const Case& c : cases)
    {
        PathCache cache;
        std::string reason;
        // A refused file leaves the cache empty. An unknown link is accepted with no lanes, and a
        // lane of a single sample is skipped while the other two are kept.
        EXPECT_EQ(cache.read(c.bytes, 1, reason), c.accepted) << c.name;
        EXPECT_EQ(cache.laneCount(), c.lanes) << c.name;
    }

    DataFolder folder;
    folder.write("td/levels_normal/level_01_01.xml", kRoad);
    // A cache with a lying sample count is refused at startLevel, and both lanes are sampled
    // instead.
    folder.write("td/levels_normal/level_01_01.cache", patched(20, 0x10000000u));
    TDProtoList records = MakeRecords(kUnitRows);
    TestLevel level(records);
    level.startLevel();
    EXPECT_EQ(level.pathCache.laneCount(), 2u);
}

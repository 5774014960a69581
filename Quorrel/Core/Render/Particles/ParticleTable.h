// A keyed curve over a particle's life (0 at birth, 1 at death), baked into a
// small table at load time so that the per-particle lookup in the update and
// draw loops is one multiply and one lerp.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace render
{
class ParticleTable
{
public:
    static constexpr int kSize = 64;

    ParticleTable() { mValues.fill(1.0f); }
    explicit ParticleTable(float constant) { mValues.fill(constant); }

    // keys are (t, value) pairs with t in [0, 1]; they are sorted here. Before
    // the first key the first value holds, after the last the last value.
    static ParticleTable FromKeys(std::vector<std::pair<float, float>> keys)
    {
        ParticleTable table;
        if (keys.empty())
            return table;
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        size_t k = 0;
        for (int i = 0; i <= kSize; ++i)
        {
            const float t = static_cast<float>(i) / kSize;
            while (k + 1 < keys.size() && keys[k + 1].first <= t)
                ++k;
            float v = keys[k].second;
            if (t > keys[k].first && k + 1 < keys.size())
            {
                const float span = keys[k + 1].first - keys[k].first;
                const float f = span > 0.0f ? (t - keys[k].first) / span : 1.0f;
                v = keys[k].second + (keys[k + 1].second - keys[k].second) * f;
            }
            else if (t < keys[k].first)
            {
                v = keys[k].second;
            }
            table.mValues[static_cast<size_t>(i)] = v;
        }
        return table;
    }

    // a is the life fraction; values outside [0, 1] are held at the ends.
    float At(float a) const
    {
        const float x = std::clamp(a, 0.0f, 1.0f) * kSize;
        const int i = std::min(static_cast<int>(x), kSize - 1);
        const float f = x - static_cast<float>(i);
        return mValues[static_cast<size_t>(i)] + (mValues[static_cast<size_t>(i) + 1] - mValues[static_cast<size_t>(i)]) * f;
    }

private:
    std::array<float, kSize + 1> mValues;
};
} // namespace render

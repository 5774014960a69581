#include "td/Screens/FirstSightCards.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Feeds (kind, wave, met) entries, asking for a card after each with the screen free
// unless the entry says otherwise; returns the kinds whose cards opened, in order.
struct Entry
{
    int kind;
    int wave;
    bool met = false;
    bool free = true;
};

std::vector<int> Cards(const std::vector<Entry>& entries)
{
    FirstSightCards cards;
    std::vector<int> shown;
    for (const Entry& e : entries)
    {
        cards.unitEntered(e.kind, e.wave, e.met);
        if (const int kind = cards.take(e.free); kind >= 0)
            shown.push_back(kind);
    }
    return shown;
}
} // namespace

TEST(FirstSightCards, OneCardPerWaveStartTheOthersWaitForTheNextStart)
{
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"a new kind at the first wave", {{1, 0}}, {1}},
        {"a known kind never", {{1, 0, true}, {1, 1, true}}, {}},
        {"two new kinds in one wave: the second waits for the next wave's first unit",
         {{1, 0}, {2, 0}, {2, 0}, {1, 1, true}}, {1, 2}},
        {"the waiting kind goes before a new kind of the next wave", {{1, 0}, {2, 0}, {4, 1}, {4, 2}}, {1, 2, 4}},
        {"a kind entering again while it waits is one card", {{1, 0}, {2, 0}, {2, 0}, {1, 1, true}, {1, 2, true}}, {1, 2}},
        {"the frost imp's id 0 is a kind", {{0, 3}}, {0}},
        {"a busy screen holds the card until it is free, in the same wave",
         {{1, 0, false, false}, {1, 0, false, false}, {1, 0, false, true}}, {1}},
        {"a card held through its wave opens at the next wave's start, one only",
         {{1, 0, false, false}, {2, 0, false, false}, {3, 1, true, true}}, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cards(c.entries), c.shown) << c.what;
}

TEST(FirstSightCards, ALevelStartForgetsWhatWaitedAndTheWavesCard)
{
    FirstSightCards cards;
    cards.unitEntered(1, 0, false);
    cards.unitEntered(2, 0, false);
    EXPECT_EQ(cards.take(true), 1);
    EXPECT_EQ(cards.take(true), -1);
    // A restart plays wave 0 again: its first new kind has its card at once.
    cards.reset();
    EXPECT_FALSE(cards.waiting());
    cards.unitEntered(4, 0, false);
    EXPECT_EQ(cards.take(true), 4);
}

// The first-sight card: the first time a kind of enemy enters the map for a
// profile, the level stops behind this card with the unit walking in a frame, its
// name, what it does, what counters it and its health, speed and lives cost.
// Its OK (Enter, Escape) lets the level run on.
#pragma once

#include "td/Screens/HUDWindow.h"

#include <string>

class TDProto;

class HUDEnemyCard : public HUDWindow
{
public:
    explicit HUDEnemyCard(const TDProto& record);

    void render(render::Graphics& graphics) override;
    int hitIndex(float, float) const override { return -1; }
    // A click anywhere is its OK: the card covers the screen, and a pad player's
    // pointer need not find the button first.
    std::u16string clickedName(float x, float y) override;

    // The localized text of a kind's key: prefix + id + suffix.
    static std::u16string kindText(const char* prefix, int id, const char* suffix);
    // "Health 60   Speed 46   Lives 1" in the current language.
    static std::u16string statsLine(const TDProto& record);
    // The record's walk frame at `time` (its first picture when it has no walk),
    // drawn centred in the box and as large as fits up to `maxScale`; `silhouette`
    // draws it dark. Nothing without a sprite.
    static void drawUnit(render::Graphics& graphics, const TDProto& record, float time, float cx, float cy,
                         float width, float height, float maxScale, bool silhouette = false);

    const TDProto& record;
};

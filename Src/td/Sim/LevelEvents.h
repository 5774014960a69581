// The level's outgoing events: the simulation calls these methods where something
// is to be heard, seen or handed on, each appends one LevelEvent, and the caller
// drains the queue after the frame's ticks. Nothing here waits for an answer: the
// handles of looping effects and beams are counted here, so the simulation runs the
// same whether anyone listens or not. The queue keeps its capacity between drains,
// so appending allocates nothing once it has grown to a frame's worth.
//
// Names must outlive the drain: pass string literals or strings the records own,
// never a temporary or a string of the world's objects.
#pragma once

#include "td/Sim/LevelEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LevelEvents
{
public:
    LevelEvents() { mQueue.reserve(256); }

    void playSound(EventName tag) { mQueue.emplace_back(level_event::Sound{tag}); }
    void playMusic(std::string_view path) { mQueue.emplace_back(level_event::Music{path}); }
    void playEffect(std::string_view name, float x, float y) { mQueue.emplace_back(level_event::Effect{name, x, y}); }
    void playTurnedEffect(std::string_view name, float x, float y, float degrees)
    {
        mQueue.emplace_back(level_event::TurnedEffect{name, x, y, degrees});
    }
    // A looping effect; returns its handle for moveEffect and stopEffect.
    int32_t startEffect(std::string_view name, float x, float y)
    {
        const int32_t handle = nextHandle();
        mQueue.emplace_back(level_event::LoopStart{handle, name, x, y});
        return handle;
    }
    void moveEffect(int32_t handle, float x, float y) { mQueue.emplace_back(level_event::LoopMove{handle, x, y}); }
    void stopEffect(int32_t handle) { mQueue.emplace_back(level_event::LoopStop{handle}); }
    void spriteEffect(std::string_view name, float x, float y)
    {
        mQueue.emplace_back(level_event::SpriteEffect{name, x, y});
    }
    void goldPopup(int32_t amount, float x, float y) { mQueue.emplace_back(level_event::GoldPopup{amount, x, y}); }
    void popup(PopupType type, std::string_view text, float x, float y)
    {
        mQueue.emplace_back(level_event::Popup{type, text, x, y});
    }
    // The teleport beam to the unit of that id; returns its handle for stopEffect.
    int32_t startBeam(float x, float y, int32_t unitId)
    {
        const int32_t handle = nextHandle();
        mQueue.emplace_back(level_event::BeamStart{handle, x, y, unitId});
        return handle;
    }
    void tutorialEvent(EventName name) { mQueue.emplace_back(level_event::Tutorial{name}); }
    void refreshHud(HudItem item) { mQueue.emplace_back(level_event::HudRefresh{item}); }
    void levelEnded(bool victory) { mQueue.emplace_back(level_event::LevelEnded{victory}); }
    void gemsChanged(int32_t gems) { mQueue.emplace_back(level_event::GemsChanged{gems}); }
    void spotBought(int32_t spot) { mQueue.emplace_back(level_event::SpotBought{spot}); }
    void unitRemoved(int32_t unitId) { mQueue.emplace_back(level_event::UnitRemoved{unitId}); }
    void unitEntered(int32_t unitId, int32_t kind, int32_t wave)
    {
        mQueue.emplace_back(level_event::UnitEntered{unitId, kind, wave});
    }
    void levelStarted() { mQueue.emplace_back(level_event::LevelStarted{}); }
    void openGemConversion(int32_t gems) { mQueue.emplace_back(level_event::GemOffer{gems}); }

    // Hands every pending event to `handle` in the order they were appended, then
    // empties the queue. Events appended meanwhile (a handler gave the level a
    // command) are handed on in the same pass; a drain inside a handler goes on from
    // where the outer one stands, so nothing is handed on twice.
    template <class Handler>
    void drain(Handler&& handle)
    {
        while (mRead < mQueue.size())
        {
            // A copy: the handler may append, and the queue may move.
            const LevelEvent event = mQueue[mRead++];
            handle(event);
        }
        clear();
    }
    // Drops the pending events (headless runs that listen to nothing).
    void clear()
    {
        mQueue.clear();
        mRead = 0;
    }
    const std::vector<LevelEvent>& pending() const { return mQueue; }

    // Handles count from 1 again (level load): the same play gives the same handles.
    void restartHandles() { mLastHandle = 0; }

private:
    int32_t nextHandle()
    {
        // 0 means "no effect" to the holders; a wrap starts over at 1.
        if (mLastHandle == INT32_MAX)
            mLastHandle = 0;
        return ++mLastHandle;
    }

    std::vector<LevelEvent> mQueue;
    size_t mRead = 0;
    int32_t mLastHandle = 0;
};

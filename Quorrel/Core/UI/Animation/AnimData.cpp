/*
 * Reads an animation file into this resource and links its items to meshes. Parse decodes the
 * header, then each item's names, parent, flags and envelopes through a BinaryReader. Before it
 * allocates anything, it checks each count against the bytes left, and it ends by checking that
 * parent chains end. Every failure in Parse calls Clear, so a refused file leaves no partial
 * items. DoLoad reads the whole file, parses it and then calls BindMeshes, which fetches each
 * named library once into mLibraries and looks up each item's mesh there; DoUnLoad clears the same
 * state.
 */
#include "Quorrel/Core/UI/Animation/AnimData.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/Stream.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Animation/BinaryReader.h"
#include "Quorrel/Core/UI/Animation/MeshLibrary.h"

#include <cmath>

namespace animation
{
namespace
{
// The least an item can take in the file: three empty strings, four u32 and
// ten empty envelopes. Bounds the item count before anything is allocated.
constexpr size_t kMinItemBytes = 3 * 4 + 4 * 4 + 10 * 12;
// Bytes one envelope key takes in the file: value, time and shape, then the key's p values. A key
// count above the bytes left divided by this cannot fit.
constexpr size_t kKeyBytes = 36;

// Reads one envelope: the key count, the pre and post behaviour, then the keys. On the first field
// that is truncated, unknown, non-finite or out of order, it writes the reason into error and
// returns false. The envelope may then hold partly read keys; the caller discards them by clearing
// everything.
bool ReadEnvelope(BinaryReader& in, Envelope& env, std::string& error)
{
    uint32_t count;
    if (!in.U32(count) || !in.U32(env.mPreBehavior) || !in.U32(env.mPostBehavior))
    {
        error = "truncated envelope";
        return false;
    }
    if (env.mPreBehavior > kBehaviorLinear || env.mPostBehavior > kBehaviorLinear)
    {
        error = "unknown envelope behaviour";
        return false;
    }
    // Dividing instead of multiplying count by kKeyBytes keeps a huge count from overflowing: with
    // 100 bytes left, 100 / 36 allows 2 keys at most.
    if (count > in.Left() / kKeyBytes)
    {
        error = "key count beyond the end of the file";
        return false;
    }
    env.mKeys.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        EnvelopeKey& key = env.mKeys[i];
        bool ok = in.F32(key.value) && in.F32(key.time) && in.U32(key.shape);
        for (float& p : key.p)
            ok = ok && in.F32(p);
        if (!ok)
        {
            error = "truncated key";
            return false;
        }
        if (key.shape > kShapeBezier2D)
        {
            error = "unknown key shape";
            return false;
        }
        // Keeps NaN and infinity out of Evaluate, which divides by gaps between key times and
        // compares times to find a span.
        bool finite = std::isfinite(key.value) && std::isfinite(key.time);
        for (float p : key.p)
            finite = finite && std::isfinite(p);
        if (!finite)
        {
            error = "a key that is not a finite number";
            return false;
        }
        // Equal times are accepted and only a strictly earlier time is refused, so Evaluate can
        // scan the keys in order.
        if (i > 0 && key.time < env.mKeys[i - 1].time)
        {
            error = "keys out of time order";
            return false;
        }
    }
    return true;
}
} // namespace

AnimData::AnimData() = default;
AnimData::~AnimData() = default;

// Returns the resource to the resource manager through Remove instead of destroying it here.
QRResultEnum AnimData::Release()
{
    return resource::ResourceManager::Instance().Remove(this);
}

void AnimData::Clear()
{
    mAnimName.clear();
    mStartTime = mEndTime = 0.0f;
    mItems.clear();
    mLibraries.clear();
}

// Starts from Clear so that a second parse does not add to the first. Each failure clears again,
// so callers see either a whole animation or none.
QRResultEnum AnimData::Parse(const uint8_t* data, size_t size, std::string& error)
{
    Clear();
    BinaryReader in(data, size);
    uint32_t count = 0;
    if (!in.String(mAnimName) || !in.F32(mStartTime) || !in.F32(mEndTime) || !in.U32(count))
    {
        error = "truncated header";
        Clear();
        return QR_ERROR;
    }
    if (!std::isfinite(mStartTime) || !std::isfinite(mEndTime))
    {
        error = "start or end time is not a finite number";
        Clear();
        return QR_ERROR;
    }
    // The same overflow-free bound as for keys. Each item needs at least kMinItemBytes (148), so
    // 1000 bytes left allow at most 6 items.
    if (count > in.Left() / kMinItemBytes)
    {
        error = "item count beyond the end of the file";
        Clear();
        return QR_ERROR;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        auto item = std::make_unique<AnimItem>();
        uint32_t parent, flag1, flag2, hasColor;
        if (!in.String(item->name) || !in.String(item->library) || !in.String(item->mesh) || !in.U32(parent) ||
            !in.U32(flag1) || !in.U32(flag2) || !in.U32(hasColor))
        {
            error = "truncated item";
            Clear();
            return QR_ERROR;
        }
        // Parents are one-based and 0 means none. A value equal to count is the last item, a
        // larger one names no item, and i + 1 would be the item itself.
        if (parent > count || parent == i + 1)
        {
            error = "item parent out of range";
            Clear();
            return QR_ERROR;
        }
        // Converted to a zero-based index: a parent of 3 becomes item 2.
        item->parent = parent == 0 ? AnimItem::kNoParent : static_cast<int32_t>(parent - 1);
        // Only the exact value 1 counts as true; 2 or any other value reads as false.
        item->flag1 = flag1 == 1;
        item->flag2 = flag2 == 1;
        item->hasColor = hasColor == 1;
        // Colour envelopes are in the file only when hasColor is 1, and they come before the
        // channel envelopes.
        if (item->hasColor)
            for (Envelope& env : item->colors)
                if (!ReadEnvelope(in, env, error))
                {
                    Clear();
                    return QR_ERROR;
                }
        for (Envelope& env : item->channels)
            if (!ReadEnvelope(in, env, error))
            {
                Clear();
                return QR_ERROR;
            }
        mItems.push_back(std::move(item));
    }
    // A chain of parents must end: at most `count` steps from any item.
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        // Walks each item's chain. A chain longer than the item count must revisit an item, so it
        // is a loop. For items 0 and 1 naming each other, the walk from item 0 passes steps 0 and
        // 1 and is refused at step 2. Indices are in range because each parent is below count.
        int32_t p = mItems[i]->parent;
        for (size_t steps = 0; p != AnimItem::kNoParent; ++steps)
        {
            if (steps >= mItems.size())
            {
                error = "item parents form a loop";
                Clear();
                return QR_ERROR;
            }
            p = mItems[static_cast<size_t>(p)]->parent;
        }
    }
    return QR_OK;
}

QRResultEnum AnimData::DoLoad()
{
    // The buffer is sized from the stream's reported size, and any shorter read refuses the file.
    std::unique_ptr<base::Stream> stream = file::FileManager::Instance().OpenStream(mName);
    if (!stream)
    {
        base::LogClassF(u"Animation '%s': no file\n", mName);
        return QR_ERROR;
    }
    std::vector<uint8_t> bytes(stream->GetSize());
    if (stream->Read(bytes.data(), bytes.size()) != bytes.size())
    {
        base::LogClassF(u"Animation '%s': short read\n", mName);
        return QR_ERROR;
    }
    std::string error;
    // Meshes are bound only after parsing succeeds, so BindMeshes sees checked items.
    if (Parse(bytes.data(), bytes.size(), error) != QR_OK)
    {
        base::LogClassF(u"Animation '%s' refused: %s\n", mName, error);
        return QR_ERROR;
    }
    return BindMeshes();
}

QRResultEnum AnimData::BindMeshes()
{
    // Libraries are looked up beside the animation file. For the name 'ui/a.anm' the folder is
    // 'ui/', and library 'menu' becomes 'ui/menu.lib'. A name with no slash or backslash gives an
    // empty folder.
    const size_t slash = mName.find_last_of(u"/\\");
    const std::u16string folder = slash == std::u16string::npos ? std::u16string() : mName.substr(0, slash + 1);
    for (auto& item : mItems)
    {
        // Items with these library or mesh names bind nothing and keep a null boundMesh.
        if (item->library == "null" || item->library == "screen_res" || item->mesh == "null")
            continue;
        // Each library is fetched once per animation; later items that name it reuse the cached
        // handle.
        auto found = mLibraries.find(item->library);
        if (found == mLibraries.end())
        {
            auto library = resource::ResourceManager::Instance().Get<lightwave::MeshLibrary>(
                folder + WidenBytes(item->library) + u".lib");
            if (!library)
                return QR_ERROR;
            // A library someone else already loaded is shared as it is. Otherwise it gets this
            // animation's renderer before its own load.
            if (!library->IsLoaded())
            {
                library->SetRender(mRender);
                // Any nonzero result is a failure and is returned unchanged.
                if (QRResultEnum r = library->Load())
                    return r;
            }
            found = mLibraries.emplace(item->library, std::move(library)).first;
        }
        // A failure here leaves earlier items bound, and the whole load reports an error.
        item->boundMesh = found->second->FindMesh(item->mesh);
        if (!item->boundMesh)
        {
            base::LogClassF(u"Animation '%s': mesh '%s' is not in library '%s'\n", mName, item->mesh, item->library);
            return QR_ERROR;
        }
    }
    return QR_OK;
}

// Drops the items and the library handles held in mLibraries.
QRResultEnum AnimData::DoUnLoad()
{
    Clear();
    return QR_OK;
}
} // namespace animation

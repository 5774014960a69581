/*
 * Reads the index of a pack into a name-ordered map and answers lookups, listings and streams from
 * that map. Load pulls the header and entries through IndexReader, which buffers reads and never
 * reads past the size the file had when it was opened. A short read or a bad length stops loading
 * but keeps the entries accepted so far, and the reason goes to mProblem. The Do... overrides walk
 * the contiguous run of sorted names that share a prefix, starting from its lower_bound.
 */
#include "Quorrel/Core/File/Archiver.h"

#include "Quorrel/Core/File/FileHandle.h"
#include "Quorrel/Core/File/FilePath.h"
#include "Quorrel/Core/File/FrameStream.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace file
{
namespace
{
// Reads the index through a small buffer (an index has many tiny fields) and never
// past the size the file had when it was opened.
class IndexReader
{
public:
    explicit IndexReader(FileHandle& handle) : mHandle(handle), mLeft(handle.GetSize()) {}

    // Bytes still readable: the unread part of the file plus the buffered bytes not yet consumed.
    uint64_t Left() const { return mLeft + (mEnd - mAt); }

    // Copies across as many refills as needed. It returns false when the file ends first, and out
    // may then hold a partial copy.
    bool Bytes(void* out, size_t count)
    {
        auto* dst = static_cast<unsigned char*>(out);
        while (count > 0)
        {
            if (mAt == mEnd && !Fill())
                return false;
            const size_t n = std::min(count, mEnd - mAt);
            std::memcpy(dst, mBuffer + mAt, n);
            mAt += n;
            dst += n;
            count -= n;
        }
        return true;
    }

    bool Int32(int32_t& value)
    {
        uint32_t word = 0;
        if (!Word(word))
            return false;
        value = static_cast<int32_t>(word);
        return true;
    }

    bool Word(uint32_t& value)
    {
        unsigned char b[4];
        if (!Bytes(b, 4))
            return false;
        // Assembles the word little-endian whatever the host order is, as the pack layout
        // requires.
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }

private:
    bool Fill()
    {
        // Asks for at most one buffer's worth, and never for more than what remains of the size
        // counted at construction.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(mLeft, sizeof(mBuffer)));
        if (want == 0)
            return false;
        const size_t got = mHandle.Read(mBuffer, want);
        mAt = 0;
        mEnd = got;
        mLeft -= got;
        if (got < want)
            mLeft = 0; // the file shrank under us: take what came and stop after it
        return got > 0;
    }

    FileHandle& mHandle;
    uint64_t mLeft;
    unsigned char mBuffer[16384];
    size_t mAt = 0;
    size_t mEnd = 0;
};

bool StartsWith(const std::u16string& text, const std::u16string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

Archiver::Archiver(Container* parent, std::u16string prefix, std::u16string packPath)
    : mPrefix(std::move(prefix)), mPackPath(std::move(packPath)), mParent(parent)
{
    mIsArchive = true;
}

Archiver::~Archiver() = default;

void Archiver::Load()
{
    mIndex.clear();
    mProblem.clear();

    FileHandle handle;
    if (handle.Open(mPackPath, FileHandle::kRead, FileHandle::kOpenExisting) != QR_OK)
    {
        mProblem = "cannot be opened";
        return;
    }
    const uint64_t fileSize = handle.GetSize();
    IndexReader in(handle);

    int32_t tagLength = 0;
    char tag[kTagLength];
    if (!in.Int32(tagLength) || tagLength != kTagLength || !in.Bytes(tag, kTagLength) ||
        std::memcmp(tag, kTag, kTagLength) != 0)
    {
        mProblem = "not a pack (wrong tag)";
        return;
    }
    int32_t count = 0;
    if (!in.Int32(count))
    {
        mProblem = "truncated before the entry count";
        return;
    }
    if (count < 0)
    {
        mProblem = "negative entry count";
        return;
    }

    size_t dropped = 0;
    std::u16string name;
    std::string raw;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t nameLength = 0;
        if (!in.Int32(nameLength))
        {
            mProblem = "truncated index";
            break;
        }
        // A length the rest of the file cannot hold is garbage: never allocate for it.
        if (nameLength < 0 || static_cast<uint64_t>(nameLength) * 2 + kEntryFixedBytes - 4 > in.Left())
        {
            // Example: a nameLength of 10 needs 20 name bytes plus 13 fixed bytes (17 less the
            // length field already read), so fewer than 33 bytes left stops loading.
            mProblem = nameLength < 0 ? "negative name length" : "truncated index";
            break;
        }
        // raw is reused across entries. It is resized only after the bound check, so a huge length
        // never allocates.
        raw.resize(static_cast<size_t>(nameLength) * 2);
        Entry entry;
        if (!in.Bytes(raw.data(), raw.size()) || !in.Int32(entry.mSize) || !in.Int32(entry.mOffset) ||
            !in.Bytes(&entry.mReservedByte, 1) || !in.Word(entry.mReservedWord))
        {
            mProblem = "truncated index";
            break;
        }
        // Decodes each UTF-16LE unit from its byte pair by hand, low byte first, independent of
        // host order.
        name.resize(static_cast<size_t>(nameLength));
        for (size_t c = 0; c < name.size(); ++c)
            name[c] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * c]) |
                                            static_cast<unsigned char>(raw[2 * c + 1]) << 8);
        // The sum is taken in 64 bits so it cannot overflow. A bad extent drops only this entry,
        // and loading continues.
        if (entry.mSize < 0 || entry.mOffset < 0 ||
            static_cast<uint64_t>(entry.mOffset) + static_cast<uint64_t>(entry.mSize) > fileSize)
        {
            ++dropped;
            continue;
        }
        // emplace leaves an existing key untouched, so among duplicate names the first one read
        // stays.
        mIndex.emplace(name, entry);
    }
    // A stop message set inside the loop takes precedence over the dropped count.
    if (dropped && mProblem.empty())
        mProblem = std::to_string(dropped) + " entries point outside the file";
}

std::unique_ptr<base::Stream> Archiver::OpenStream(const std::u16string& name)
{
    const auto found = mIndex.find(name);
    if (found == mIndex.end())
        return nullptr;
    // Each stream gets its own handle, so streams on the same pack do not share a file position.
    auto file = std::make_unique<base::FileStream>();
    if (file->Open(mPackPath, FileHandle::kRead, FileHandle::kOpenExisting) != QR_OK)
        return nullptr;
    return std::make_unique<base::FrameStream>(file.release(), found->second.mOffset,
                                               static_cast<size_t>(found->second.mSize), true);
}

std::u16string Archiver::GetPath() const
{
    return (mParent ? mParent->GetPath() : std::u16string()) + mPrefix;
}

QRResultEnum Archiver::DoListFiles(const std::u16string& displayBase, const std::u16string& base,
                                   const std::u16string& sub, bool recursive, std::vector<std::u16string>& out,
                                   bool relative)
{
    const std::u16string prefix = base + sub;
    // Example: prefix "maps/" with "maps/a.map" and "maps/x/b.map" lists only "a.map" unless
    // recursive.
    for (auto it = mIndex.lower_bound(prefix); it != mIndex.end() && StartsWith(it->first, prefix); ++it)
    {
        const std::u16string_view rest = std::u16string_view(it->first).substr(prefix.size());
        if (!recursive && rest.find(u'/') != std::u16string_view::npos)
            continue;
        // displayBase is the folder as the caller named it, so non-relative results carry the
        // mount prefix instead of the in-pack name.
        out.push_back(relative ? std::u16string(rest) : displayBase + std::u16string(rest));
    }
    return QR_OK;
}

QRResultEnum Archiver::DoListFolders(const std::u16string& displayBase, const std::u16string& base,
                                     const std::u16string& sub, std::vector<std::u16string>& out, bool relative)
{
    const std::u16string prefix = base + sub;
    std::set<std::u16string> segments;
    for (auto it = mIndex.lower_bound(prefix); it != mIndex.end() && StartsWith(it->first, prefix); ++it)
    {
        const std::u16string_view rest = std::u16string_view(it->first).substr(prefix.size());
        const size_t slash = rest.find(u'/');
        // Folders exist only as the first segment of longer names. The set removes repeats and
        // sorts them, so "x/b.map" and "x/c.map" yield "x" once.
        if (slash != std::u16string_view::npos)
            segments.emplace(rest.substr(0, slash));
    }
    for (const std::u16string& segment : segments)
        out.push_back(relative ? segment : displayBase + segment);
    return QR_OK;
}

bool Archiver::DoExists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                        int* foundIndex)
{
    // Without extensions only the exact name counts, and foundIndex is left as it was.
    if (!extensions || extensionCount <= 0)
        return mIndex.count(name) != 0;
    // With extensions the bare name is not tried, and the first extension in list order that
    // matches wins.
    for (int i = 0; i < extensionCount; ++i)
    {
        if (mIndex.count(name + extensions[i]))
        {
            if (foundIndex)
                *foundIndex = i;
            return true;
        }
    }
    return false;
}

bool Archiver::DoIsFolder(const std::u16string& name)
{
    // "data/" names the same folder as "data"; the empty name is the archive's root.
    // Only "/" separates inside a pack.
    std::u16string folder = name;
    while (!folder.empty() && folder.back() == u'/')
        folder.pop_back();
    if (folder.empty())
        return true;
    const std::u16string prefix = folder + u'/';
    // The first name not below "folder/" either starts with it, which proves the folder exists, or
    // no name does.
    const auto it = mIndex.lower_bound(prefix);
    return it != mIndex.end() && StartsWith(it->first, prefix);
}
} // namespace file

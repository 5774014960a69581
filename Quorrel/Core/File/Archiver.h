// Reads a pack archive: one file holding many data files under relative names, with
// an index at its start. Serves the names under one mount prefix of its parent.
//
// Layout (little-endian, no padding, offsets from the start of the file):
//   int32 tag length (6), "qrpack", int32 entry count, then per entry in ascending
//   name order: int32 name length in UTF-16 code units, the UTF-16LE name, int32 size,
//   int32 offset, a reserved byte and a reserved 32-bit word; then the file data.
#pragma once

#include "Quorrel/Core/File/FileContainer.h"

#include <cstdint>
#include <map>
#include <string>

namespace file
{
class Archiver : public FileContainer
{
public:
    struct Entry
    {
        int32_t mSize = 0;
        int32_t mOffset = 0;
        uint8_t mReservedByte = 0;
        uint32_t mReservedWord = 0;
    };

    static constexpr char kTag[] = "qrpack";
    static constexpr int32_t kTagLength = 6;
    // Bytes of an index entry besides its name.
    static constexpr int64_t kEntryFixedBytes = 4 + 4 + 4 + 1 + 4;

    Archiver(Container* parent, std::u16string prefix, std::u16string packPath);
    ~Archiver() override;

    // Reads the index. The pack is outside input: reading stops at the first short read
    // or at a wrong tag, and the entries read whole so far are kept. Entries whose data
    // lies outside the file are dropped; of duplicate names the first wins.
    void Load();
    // Why reading stopped early or what was dropped; empty for a sound pack.
    const std::string& GetProblem() const { return mProblem; }
    const std::map<std::u16string, Entry>& GetIndex() const { return mIndex; }

    // A frame over the entry in a fresh handle on the pack; null for an unknown name
    // or when the pack cannot be opened any more.
    std::unique_ptr<base::Stream> OpenStream(const std::u16string& name) override;
    std::u16string GetPath() const override;

protected:
    QRResultEnum DoListFiles(const std::u16string& displayBase, const std::u16string& base,
                             const std::u16string& sub, bool recursive, std::vector<std::u16string>& out,
                             bool relative) override;
    QRResultEnum DoListFolders(const std::u16string& displayBase, const std::u16string& base,
                               const std::u16string& sub, std::vector<std::u16string>& out, bool relative) override;
    bool DoExists(const std::u16string& name, const std::u16string* extensions, int extensionCount,
                  int* foundIndex) override;
    bool DoIsFolder(const std::u16string& name) override;

private:
    std::u16string mPrefix;
    std::u16string mPackPath;
    Container* mParent; // not owned
    std::map<std::u16string, Entry> mIndex;
    std::string mProblem;
};
} // namespace file

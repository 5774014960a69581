/*
 * Keeps the profile list as a tinyxml2 document, with mRoot pointing at its "Profiles" element and
 * mCurrent at the selected "Profile" child. Load reads the whole file from the user-data
 * container. A file that cannot be read or parsed is moved aside under a dated name and a fresh
 * document is started. SelectProfile, RenameCurrent and DeleteProfile edit the tree in memory and
 * copy the current name into the root's "currentProfile" attribute. Save prints the tree and hands
 * it to an atomic write, logging each new kind of failure once; the destructor saves a loaded
 * document one last time.
 */
#include "Quorrel/Core/File/Profiles.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/AtomicFile.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace file
{
namespace
{
// A profile without a name attribute reads as the empty string, so it matches a search for an
// empty name.
const char* NameOf(const tinyxml2::XMLElement* profile)
{
    const char* name = profile->Attribute("name");
    return name ? name : "";
}

// Local time as year, month and day, a dash, then hours, minutes and seconds, all zero-padded: 15
// characters, well inside the 32-byte buffer.
std::string DateStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}
} // namespace

Profiles::Profiles() = default;

Profiles::~Profiles()
{
    if (mDocument)
        QRIgnore(Save()); // a destructor has no one to tell; a failed save leaves the old file
}

std::vector<base::SingletoneBase*> Profiles::GetDependencies()
{
    return {&UserDataFileContainer::Instance()};
}

// mCurrent is cleared so it cannot point into the freed document. Because mDocument is already
// set, SelectProfile's EnsureLoaded does not call Load again; it appends the default profile and
// records it as current.
void Profiles::StartNewDocument()
{
    mDocument = std::make_unique<tinyxml2::XMLDocument>();
    mRoot = mDocument->NewElement("Profiles");
    mDocument->InsertEndChild(mRoot);
    mCurrent = nullptr;
    SelectProfile(kDefaultName);
}

// Tries the bare stamp first, then the stamp with "-2" up to "-999". With no free name, or a
// failed rename, the file stays where it is and false is returned.
bool Profiles::KeepBrokenFile(const char* reason)
{
    UserDataFileContainer& container = UserDataFileContainer::Instance();
    const std::filesystem::path folder = base::ToUtf8(container.GetPath());
    const std::filesystem::path broken = folder / base::ToUtf8(kFileName);
    const std::string stamp = DateStamp();
    std::filesystem::path aside;
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        std::string name = base::ToUtf8(kFileName) + ".broken-" + stamp;
        if (attempt > 1)
        {
            name += '-';
            name += std::to_string(attempt);
        }
        std::error_code ec;
        // exists() reports errors through ec instead of throwing; a name whose check fails counts
        // as taken.
        if (!std::filesystem::exists(folder / name, ec) && !ec)
        {
            aside = folder / name;
            break;
        }
    }
    std::error_code ec;
    if (!aside.empty())
        std::filesystem::rename(broken, aside, ec);
    if (aside.empty() || ec)
    {
        base::LogClassF("profiles.xml is %s and could not be moved aside (%s); it will be replaced at the next save\n",
                        reason, ec ? ec.message() : std::string("no free name"));
        return false;
    }
    base::LogClassF("profiles.xml is %s; kept as %s, starting with a new profile list\n", reason,
                    aside.filename().string());
    return true;
}

void Profiles::Load()
{
    // Cleared first, so every early return below ends in StartNewDocument rather than in old
    // pointers left over from a previous tree.
    mDocument.reset();
    mRoot = nullptr;
    mCurrent = nullptr;

    UserDataFileContainer& container = UserDataFileContainer::Instance();
    if (!container.Exists(kFileName))
    {
        StartNewDocument();
        return;
    }

    std::string text;
    bool readWhole = false;
    if (std::unique_ptr<base::Stream> stream = container.OpenStream(kFileName))
    {
        // Reads the stream's whole size in one call. A missing stream or a short read counts as
        // unreadable.
        text.resize(stream->GetSize());
        readWhole = stream->Read(text.data(), text.size()) == text.size();
    }
    if (!readWhole)
    {
        // Whatever the reason, the next save must not replace what could not be read.
        KeepBrokenFile("unreadable");
        StartNewDocument();
        return;
    }

    auto document = std::make_unique<tinyxml2::XMLDocument>();
    const bool parsed = document->Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS;
    // A document that parses but has no top-level "Profiles" element is handled like a damaged
    // one, under its own reason.
    tinyxml2::XMLElement* root = parsed ? document->FirstChildElement("Profiles") : nullptr;
    if (!root)
    {
        KeepBrokenFile(parsed ? "not a profile list" : "damaged");
        StartNewDocument();
        return;
    }
    // Text outside the root element is tolerated by the parser but would be written
    // back in a form it rejects, so the next start would find the file damaged.
    for (tinyxml2::XMLNode* node = document->FirstChild(); node;)
    {
        // next is taken before DeleteChild, because deleting frees the node and its sibling link
        // with it.
        tinyxml2::XMLNode* next = node->NextSibling();
        if (node->ToText())
            document->DeleteChild(node);
        node = next;
    }
    mDocument = std::move(document);
    mRoot = root;
    const char* current = mRoot->Attribute("currentProfile");
    // A missing attribute gives an empty name. A name no profile has makes SelectProfile append a
    // profile with that name.
    SelectProfile(base::ToWide(current ? current : ""));
}

void Profiles::EnsureLoaded()
{
    if (!mDocument)
        Load();
}

void Profiles::SelectProfile(const std::u16string& name)
{
    // Linear search in document order; the first match wins, so later profiles with the same name
    // are never selected.
    EnsureLoaded();
    const std::string utf8 = base::ToUtf8(name);
    mCurrent = nullptr;
    for (tinyxml2::XMLElement* profile = mRoot->FirstChildElement("Profile"); profile;
         profile = profile->NextSiblingElement("Profile"))
    {
        if (utf8 == NameOf(profile))
        {
            mCurrent = profile;
            break;
        }
    }
    if (!mCurrent)
    {
        mCurrent = mDocument->NewElement("Profile");
        mRoot->InsertEndChild(mCurrent);
        mCurrent->SetAttribute("name", utf8.c_str());
    }
    mRoot->SetAttribute("currentProfile", NameOf(mCurrent));
}

std::u16string Profiles::GetCurrentName() const
{
    return mCurrent ? base::ToWide(NameOf(mCurrent)) : std::u16string();
}

// Only the current element and the root attribute change. Another profile with the same name is
// not checked for, so a later SelectProfile finds whichever of them comes first.
void Profiles::RenameCurrent(const std::u16string& name)
{
    if (!mCurrent)
        return;
    const std::string utf8 = base::ToUtf8(name);
    mCurrent->SetAttribute("name", utf8.c_str());
    mRoot->SetAttribute("currentProfile", utf8.c_str());
}

// Reads mRoot without loading, so the list is empty until Load or a loading call such as
// SelectProfile has run.
std::vector<std::u16string> Profiles::GetProfileNames() const
{
    std::vector<std::u16string> names;
    if (!mRoot)
        return names;
    for (const tinyxml2::XMLElement* profile = mRoot->FirstChildElement("Profile"); profile;
         profile = profile->NextSiblingElement("Profile"))
        names.push_back(base::ToWide(NameOf(profile)));
    return names;
}

void Profiles::DeleteProfile(const std::u16string& name)
{
    EnsureLoaded();
    const std::string utf8 = base::ToUtf8(name);
    for (tinyxml2::XMLElement* profile = mRoot->FirstChildElement("Profile"); profile;
         profile = profile->NextSiblingElement("Profile"))
    {
        if (utf8 != NameOf(profile))
            continue;
        // Recorded before DeleteChild, which frees the element; profile must not be touched after
        // that.
        const bool wasCurrent = profile == mCurrent;
        mRoot->DeleteChild(profile);
        if (wasCurrent)
        {
            mCurrent = nullptr;
            const tinyxml2::XMLElement* first = mRoot->FirstChildElement("Profile");
            // With no profile left, a new default one is appended, so a current profile exists
            // again after the current one is deleted.
            SelectProfile(first ? base::ToWide(NameOf(first)) : std::u16string(kDefaultName));
        }
        // Only the first match is removed; the loop cannot go on, since profile has been freed.
        return;
    }
}

QRResultEnum Profiles::Save()
{
    // Before any Load there is nothing to write, and the file on disk is left untouched.
    if (!mDocument)
        return QR_ERROR;
    tinyxml2::XMLPrinter printer;
    mDocument->Print(&printer);
    // CStrSize counts the closing zero, which is not written: a size of 120 gives 119 bytes.
    const size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0;

    const std::string folder = base::ToUtf8(UserDataFileContainer::Instance().GetPath());
    const std::string path = folder + base::ToUtf8(kFileName);
    // A read-only or full folder fails here and leaves the previous file as it was; the
    // values stay in memory and the next save tries again. The reason is logged once per
    // kind of failure, so a folder that stays read-only does not fill the log.
    const AtomicWriteError written = WriteFileAtomically(path, std::string_view(printer.CStr(), size));
    if (written.error != 0)
    {
        if (written.error != mLastSaveError)
            base::LogClassF("cannot save profiles.xml (%s %s: %s); the previous file is kept and the game goes on\n",
                            written.step, path + ".tmp", std::string(std::strerror(written.error)));
        mLastSaveError = written.error;
        return QR_ERROR;
    }
    // Logged only after an earlier failure, so it closes that message.
    if (mLastSaveError != 0)
        base::LogClassF("profiles.xml saved again\n");
    mLastSaveError = 0;
    return QR_OK;
}
} // namespace file

/*
 * Tests how the resource manager shares one object per name and type through counted handles, and
 * when it unloads and destroys that object. TestResource's load, unload and destroy hooks append
 * lines to the global Events recorder, and its result fields let a test make creation, loading or
 * unloading fail. Each fixture test resets the recorder and attaches RecordingOutput sinks to
 * MainLog, so the test can compare both the event order and the logged text and HTML. The last
 * test runs in a child process through EXPECT_EXIT and checks that a singleton depending on the
 * manager is torn down before it at exit.
 */
#include "Quorrel/Core/Resource/ResourceManager.h"

#include "Quorrel/Core/Base/LogOutput.h"
#include "Quorrel/Core/Base/MainLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Ordered record of resource hooks plus the results those hooks return, so one test can make
// creation, loading or unloading fail and then restore success.
struct Events
{
    std::vector<std::string> mList;
    QRResultEnum mLoadResult = QR_OK;
    QRResultEnum mUnloadResult = QR_OK;
    QRResultEnum mCreateResult = QR_OK;
    // Only the exit test sets this: EXPECT_EXIT matches its pattern against the child's stderr, so
    // echoing is how the event order reaches that check.
    bool mEcho = false;

    void Add(std::string event)
    {
        if (mEcho)
            std::fprintf(stderr, "%s\n", event.c_str());
        mList.push_back(std::move(event));
    }
};
// The tests never construct resources themselves but ask Manager().Get for them, so the hooks
// reach per-test state through this global.
Events gEvents;

// Copies each char16_t into a char, which keeps ASCII names such as u"ui/x" as "ui/x" for the
// event strings.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

class TestResource : public resource::Resource
{
public:
    ~TestResource() override { gEvents.Add("destroy " + Narrow(mName)); }
    // Hands the object back to the manager by its own static type; OtherResource repeats this so
    // Remove receives an OtherResource pointer and works on that type's entries.
    QRResultEnum Release() override { return resource::ResourceManager::Instance().Remove(this); }
    // A failing result here makes Get return an empty handle and leave no entry, as
    // FailuresPassThroughUnchanged checks.
    QRResultEnum OnCreate() override { return gEvents.mCreateResult; }
    QRResultEnum DoLoad() override
    {
        gEvents.Add("load " + Narrow(mName));
        return gEvents.mLoadResult;
    }
    QRResultEnum DoUnLoad() override
    {
        gEvents.Add("unload " + Narrow(mName));
        return gEvents.mUnloadResult;
    }
};

// A second type with the same names lives in a map of its own.
class OtherResource : public TestResource
{
public:
    QRResultEnum Release() override { return resource::ResourceManager::Instance().Remove(this); }
};

// Log sink that appends each written string to a vector it holds by reference, so the vector must
// outlive the sink's registration.
class RecordingOutput : public base::LogOutput
{
public:
    explicit RecordingOutput(std::vector<std::u16string>& lines) : mLines(lines) {}
    void Write(std::u16string_view text) override { mLines.emplace_back(text); }

private:
    std::vector<std::u16string>& mLines;
};

class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts every test with an empty event list and all results QR_OK.
        gEvents = Events();
        base::MainLog::Instance().AddTextOutput(std::make_unique<RecordingOutput>(mText));
        base::MainLog::Instance().AddHtmlOutput(std::make_unique<RecordingOutput>(mHtml));
        // Cleared after the sinks are attached, so each test begins comparing against empty
        // vectors.
        mText.clear();
        mHtml.clear();
    }
    // Detaching the sinks here keeps MainLog from writing through references to mText and mHtml
    // once the fixture is gone.
    void TearDown() override { base::MainLog::Instance().RemoveAllOutputs(); }

    resource::ResourceManager& Manager() { return resource::ResourceManager::Instance(); }

    std::vector<std::u16string> mText;
    std::vector<std::u16string> mHtml;
};
} // namespace

TEST_F(ResourceManagerTest, SharedByNameUntilTheLastHandleGoes)
{
    TestResource* first = nullptr;
    {
        // Both Get calls with the same name and type return one object with a count of 2.
        resource::Handle<TestResource> a = Manager().Get<TestResource>(u"ui/x");
        resource::Handle<TestResource> b = Manager().Get<TestResource>(u"ui/x");
        ASSERT_TRUE(a);
        EXPECT_EQ(a.Get(), b.Get());
        EXPECT_EQ(a.GetCount(), 2);
        EXPECT_FALSE(a->IsLoaded());
        EXPECT_EQ(a->GetName(), u"ui/x");
        EXPECT_EQ(a->Load(), QR_OK);
        first = a.Get();

        // Counts traced: a and b give 2, the copy makes 3, moving the copy keeps 3 and empties
        // copy, then Reset and assigning an empty handle bring it back to 1.
        resource::Handle<TestResource> copy = a;
        EXPECT_EQ(a.GetCount(), 3);
        resource::Handle<TestResource> moved = std::move(copy);
        EXPECT_EQ(a.GetCount(), 3);
        EXPECT_FALSE(copy);
        moved.Reset();
        b = resource::Handle<TestResource>();
        EXPECT_EQ(a.GetCount(), 1);
        // The entry survives while a still holds the last reference.
        EXPECT_TRUE(Manager().Contains<TestResource>(u"ui/x"));
    }
    // Leaving the scope drops the last handle; because the resource was loaded it is unloaded
    // before being destroyed, and the entry goes with it.
    EXPECT_EQ(gEvents.mList, (std::vector<std::string>{"load ui/x", "unload ui/x", "destroy ui/x"}));
    EXPECT_FALSE(Manager().Contains<TestResource>(u"ui/x"));

    // After removal the same name yields a new, unloaded object with a count of 1.
    resource::Handle<TestResource> again = Manager().Get<TestResource>(u"ui/x");
    EXPECT_EQ(again.GetCount(), 1);
    EXPECT_FALSE(again->IsLoaded());
    (void)first;
    // A normal load, unload and destroy cycle logs nothing.
    EXPECT_TRUE(mText.empty());
}

// Lookup is case-sensitive and per type: "ui/button", "UI/Button" and the OtherResource
// "ui/button" are three objects, each counted once.
TEST_F(ResourceManagerTest, NamesAndTypesKeepSeparateInstances)
{
    auto lower = Manager().Get<TestResource>(u"ui/button");
    auto upper = Manager().Get<TestResource>(u"UI/Button");
    auto other = Manager().Get<OtherResource>(u"ui/button");
    EXPECT_NE(lower.Get(), upper.Get());
    EXPECT_NE(static_cast<TestResource*>(other.Get()), lower.Get());
    EXPECT_EQ(lower.GetCount(), 1);
    EXPECT_EQ(other.GetCount(), 1);

    // A handle to the derived type converts to a handle to its base and shares the count.
    resource::Handle<TestResource> base = other;
    EXPECT_EQ(other.GetCount(), 2);
    // The entry stays until both the derived handle and its base copy are reset, and removing it
    // leaves the TestResource of the same name alone.
    other.Reset();
    EXPECT_TRUE(Manager().Contains<OtherResource>(u"ui/button"));
    base.Reset();
    EXPECT_FALSE(Manager().Contains<OtherResource>(u"ui/button"));
    EXPECT_TRUE(Manager().Contains<TestResource>(u"ui/button"));
}

TEST_F(ResourceManagerTest, DroppedUnloadedResourceIsDestroyedWithoutMessage)
{
    // The returned handle is a temporary dropped at the end of the statement; since it was never
    // loaded, only the destroy event appears and nothing is logged.
    Manager().Get<TestResource>(u"never/loaded");
    EXPECT_EQ(gEvents.mList, (std::vector<std::string>{"destroy never/loaded"}));
    EXPECT_TRUE(mText.empty());
    EXPECT_TRUE(mHtml.empty());
}

// Repeating Load or UnLoad still returns QR_OK, does not call DoLoad or DoUnLoad again, and writes
// one warning line per repeat to each output, the HTML one wrapped in a block div.
TEST_F(ResourceManagerTest, LoadTwiceAndUnloadTwiceAreLoggedAndIgnored)
{
    auto handle = Manager().Get<TestResource>(u"ui/x");
    ASSERT_EQ(handle->Load(), QR_OK);
    EXPECT_EQ(handle->Load(), QR_OK);
    EXPECT_TRUE(handle->IsLoaded());
    EXPECT_EQ(handle->UnLoad(), QR_OK);
    EXPECT_EQ(handle->UnLoad(), QR_OK);
    EXPECT_EQ(gEvents.mList, (std::vector<std::string>{"load ui/x", "unload ui/x"}));
    EXPECT_EQ(mText, (std::vector<std::u16string>{u"Trying to Load already loaded resource 'ui/x'.\n",
                                                  u"Trying to UnLoad already unloaded resource 'ui/x'.\n"}));
    EXPECT_EQ(mHtml, (std::vector<std::u16string>{
                         u"<div class=\"block\">Trying to Load already loaded resource 'ui/x'.\n</div>",
                         u"<div class=\"block\">Trying to UnLoad already unloaded resource 'ui/x'.\n</div>"}));
}

TEST_F(ResourceManagerTest, FailuresPassThroughUnchanged)
{
    // A failing OnCreate gives an empty handle and no entry, though the object was built and
    // destroyed, which accounts for "destroy bad/create" in the event list below.
    gEvents.mCreateResult = QR_ERROR;
    EXPECT_FALSE(Manager().Get<TestResource>(u"bad/create"));
    EXPECT_FALSE(Manager().Contains<TestResource>(u"bad/create"));
    gEvents.mCreateResult = QR_OK;

    auto handle = Manager().Get<TestResource>(u"bad/load");
    // A failed DoLoad returns its error unchanged and leaves the resource unloaded; a later Load
    // can still succeed.
    gEvents.mLoadResult = QR_ERROR;
    EXPECT_EQ(handle->Load(), QR_ERROR);
    EXPECT_FALSE(handle->IsLoaded());
    gEvents.mLoadResult = QR_OK;
    EXPECT_EQ(handle->Load(), QR_OK);

    // A failed unload keeps the entry (count 0); the next user finds the same object.
    TestResource* kept = handle.Get();
    // With DoUnLoad failing, dropping the last handle keeps the object in the manager, still
    // loaded; Get then returns it again with a count of 1.
    gEvents.mUnloadResult = QR_ERROR;
    handle.Reset();
    EXPECT_TRUE(Manager().Contains<TestResource>(u"bad/load"));
    auto again = Manager().Get<TestResource>(u"bad/load");
    EXPECT_EQ(again.Get(), kept);
    EXPECT_EQ(again.GetCount(), 1);
    EXPECT_TRUE(again->IsLoaded());
    // Once unloading succeeds, the next drop unloads and destroys it, giving the final order of
    // load fail, load, unload fail, unload, destroy.
    gEvents.mUnloadResult = QR_OK;
    again.Reset();
    EXPECT_FALSE(Manager().Contains<TestResource>(u"bad/load"));
    EXPECT_EQ(gEvents.mList, (std::vector<std::string>{"destroy bad/create", "load bad/load", "load bad/load", "unload bad/load",
                                                       "unload bad/load", "destroy bad/load"}));
}

namespace
{
// Stands for the application and the sound system: a singleton holding handles.
class HandleHolder : public base::Singletone<HandleHolder>
{
public:
    // Prints whether the manager still exists, then drops the held handle, whose unload and
    // destroy lines must come out between the two prints.
    ~HandleHolder() override
    {
        std::fputs(resource::ResourceManager::Exists() ? "manager alive\n" : "manager gone\n", stderr);
        mHandle.Reset();
        std::fputs("holder gone\n", stderr);
    }
    // Declaring the manager as a dependency is what makes the manager outlive this holder at exit.
    std::vector<base::SingletoneBase*> GetDependencies() override { return {&resource::ResourceManager::Instance()}; }
    resource::Handle<TestResource> mHandle;
};
} // namespace

// std::exit runs the singletons' teardown in the child; the expected stderr shows the manager
// still alive when the holder releases "music", which is unloaded and destroyed before "holder
// gone".
TEST(ResourceManagerExit, HoldersGoBeforeTheManager)
{
    EXPECT_EXIT(
        {
            gEvents = Events();
            gEvents.mEcho = true;
            // Construction order alone would destroy the manager first; the holder's
            // dependency must turn that round.
            resource::ResourceManager::Instance();
            HandleHolder& holder = HandleHolder::Instance();
            holder.mHandle = resource::ResourceManager::Instance().Get<TestResource>(u"music");
            QRIgnore(holder.mHandle->Load());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "load music\nmanager alive\nunload music\ndestroy music\nholder gone\n");
}

// WebLinksTest.cpp: URL building and escaping, which URLs are opened, and that the
// system opener hands the URL to xdg-open as one argument with no shell in between.
#include "app/UrlBuilder.h"
#include "app/WebLinks.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Checks how URLs are built and escaped, which ones may be opened, and how the system opener
// starts xdg-open. The builder and filter tests compare plain values, WhichPageOpens swaps in a
// recording opener, and the last two tests select the system opener by passing null and point PATH
// at a folder of their own. Opener, PATH and child processes belong to the whole process, so the
// helpers undo their changes in destructors and the launch tests finish by checking that no child
// is left.
std::string built(const UrlBuilder& url)
{
    char* text = url.buildAlloc();
    EXPECT_NE(text, nullptr);
    // EXPECT_NE does not end the test, so a null result becomes an empty string here instead of
    // crashing.
    std::string result = text ? text : "";
    std::free(text);
    // length() has to agree with the text really built, not counting the terminating zero.
    EXPECT_EQ(result.size(), url.length());
    return result;
}

// The buffer holds exactly escapedLength plus the terminating zero, so each call also checks that
// the promised length is enough.
std::string escaped(const char* text)
{
    std::vector<char> out(UrlBuilder::escapedLength(text) + 1);
    EXPECT_TRUE(UrlBuilder::escape(text, out.data(), out.size()));
    return out.data();
}
}

TEST(UrlBuilder, Escaping)
{
    const struct { const char* name; const char* text; const char* expected; } cases[] =
    {
        { "blank",               "a b",              "a%20b" },
        { "unreserved kept",     "AZaz09-._~",       "AZaz09-._~" },
        { "high byte",           "\xE9",             "%E9" },
        { "DEL",                 "\x7F",             "%7F" },
        { "reserved and quotes", "/?&=%\"'",         "%2F%3F%26%3D%25%22%27" },
        { "empty",               "",                 "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escaped(c.text), c.expected);
        EXPECT_EQ(UrlBuilder::escapedLength(c.text), std::strlen(c.expected));
    }
    // Starts at 1 because a zero byte ends a C string and cannot occur in the text.
    for (int byte = 1; byte < 256; ++byte)
    {
        const bool unreserved = std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        // The locale may let isalnum accept bytes from 0x80 up; they must be escaped all the same.
        EXPECT_EQ(UrlBuilder::needsEscape(uint8_t(byte)), !unreserved || byte >= 0x80) << byte;
    }
    char small[5];
    EXPECT_FALSE(UrlBuilder::escape("a b", small, sizeof(small)));   // needs 6
    // A failed call leaves an empty string, not a cut-off piece such as a%20.
    EXPECT_STREQ(small, "");
}

TEST(UrlBuilder, Building)
{
    UrlBuilder defaults;
    EXPECT_EQ(built(defaults), "http://localhost/");

    UrlBuilder hostOnly;
    hostOnly.setHost("www.kelvarro.example");
    EXPECT_EQ(built(hostOnly), "http://www.kelvarro.example/");

    UrlBuilder withParams;
    withParams.setHost("h.example");
    withParams.setPath("/p");
    const size_t plain = withParams.length();
    ASSERT_TRUE(withParams.addParam("q", "a b"));
    // Two for the question mark and equals sign, one for q, five for a%20b.
    EXPECT_EQ(withParams.length(), plain + 2 + 1 + 5);
    // Names are escaped like values, and an empty value still keeps its equals sign.
    ASSERT_TRUE(withParams.addParam("x&y", ""));
    EXPECT_EQ(built(withParams), "http://h.example/p?q=a%20b&x%26y=");

    char tooSmall[8];
    EXPECT_FALSE(withParams.build(tooSmall, sizeof(tooSmall)));
    EXPECT_STREQ(tooSmall, "");

    UrlBuilder full;
    for (int i = 0; i < UrlBuilder::maxParams; ++i)
        EXPECT_TRUE(full.addParam("k", "v"));
    EXPECT_FALSE(full.addParam("k", "v"));
    // Each parameter takes 4 characters, k=v and the separator before it, so 17 + 80 = 97. The
    // refused one must add nothing.
    EXPECT_EQ(built(full).size(), std::string("http://localhost/").size() + 20 * 4);
}

TEST(WebLinks, OnlyPlainWebUrlsAreOpenable)
{
    // The scheme must be lower-case http or https and the host must not be empty; blanks, control
    // bytes and DEL are refused wherever they stand.
    const struct { const char* url; bool openable; } cases[] =
    {
        { "http://www.kelvarro.example/", true },
        { "https://forum.zembrio.example/forums/", true },
        { "http://a.example/x';$(id)`id`\"", true },   // odd, but harmless without a shell
        { "ftp://a.example/", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "HTTP://a.example/", false },
        { "http://", false },
        { "http:///path", false },
        { "http://a.example/a b", false },
        { "http://a.example/\t", false },
        { "http://a.example/\n--new-window", false },
        { "http://a.example/\x7F", false },
        { "", false },
        { nullptr, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url ? c.url : "(null)");
        EXPECT_EQ(isOpenableUrl(c.url), c.openable);
    }
}

namespace
{
// At file scope because recordUrl receives nothing but the URL and has no other way to reach a
// list.
std::vector<std::string> openedUrls;

void recordUrl(const char* url)
{
    openedUrls.push_back(url);
}

// Empties the list on construction, so a test sees just its own URLs, and goes back to the system
// opener on destruction.
struct RecordingOpener
{
    RecordingOpener()
    {
        openedUrls.clear();
        setWebPageOpener(recordUrl);
    }
    ~RecordingOpener() { setWebPageOpener(nullptr); }
};
}

TEST(WebLinks, WhichPageOpens)
{
    RecordingOpener opener;
    openWebPage(webLinks::gameSiteHost, "/");
    // A null path gives the same URL as a single slash.
    openWebPage("www.kelvarro.example", nullptr);
    // A null host selects the forum page, and then a path is ignored, as the next call shows.
    openWebPage(nullptr, nullptr);
    openWebPage(nullptr, "/ignored-without-a-host");
    openWebPage(webLinks::socialNetworkHost, webLinks::socialPagePath);
    openWebPage("bad host.example", "/");   // refused: a blank
    openWebPage("", "/");                   // refused: no host
    openWebPage("a.example", "/\x01");      // refused: a control byte
    // Eight calls leave five entries: the three refused URLs must not reach the opener.
    const std::vector<std::string> expected =
    {
        "http://www.kelvarro.example/",
        "http://www.kelvarro.example/",
        "http://forum.zembrio.example/forums/",
        "http://forum.zembrio.example/forums/",
        "http://www.friendface.example/pages/Mr-Vorpex/104729",
    };
    EXPECT_EQ(openedUrls, expected);
    for (const char* host : { webLinks::gameSiteHost, webLinks::forumHost, webLinks::socialNetworkHost,
                              webLinks::shortMessageHost })
    {
        const std::string name = host;
        // The suffix is 8 characters long; a shorter host would make the subtraction wrap and
        // substr throw.
        EXPECT_EQ(name.substr(name.size() - 8), ".example") << name;
    }
}

namespace
{
// Puts a fake xdg-open alone on PATH: it writes its argument count and arguments,
// one per line, to a file in the scratch folder, so no browser can ever start.
class FakeXdgOpen
{
public:
    // exitStatus: what the fake ends with; xdg-open on a machine without a desktop or a
    // browser ends with 3 and says nothing.
    explicit FakeXdgOpen(const testsupport::ScratchDir& scratch, int exitStatus = 0)
        : binDir(scratch.path() + "/bin"), logPath(scratch.path() + "/xdg-open.log")
    {
        fs::create_directories(binDir);
        scratch.writeFile("bin/xdg-open",
                          "#!/bin/sh\n"
                          "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                              + logPath + ".part'\n"
                          "/bin/mv '" + logPath + ".part' '" + logPath + "'\n"
                          "exit " + std::to_string(exitStatus) + "\n");
        fs::permissions(binDir + "/xdg-open", fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", binDir.c_str(), 1);
        setWebPageOpener(nullptr);
    }
    ~FakeXdgOpen() { setenv("PATH", oldPath.c_str(), 1); }

    // The lines the fake wrote, once it has written them (empty after 10 s).
    std::vector<std::string> waitForLog() const
    {
        // The script runs in another process and may still be busy when openWebPage returns, hence
        // the polling.
        for (int i = 0; i < 1000 && !fs::exists(logPath); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::string text = testsupport::readFile(logPath);
        size_t start = 0;
        // Takes text up to each newline, which suits the script since it ends every line with one;
        // a tail without a newline would be dropped.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

private:
    std::string binDir;
    std::string logPath;
    std::string oldPath;
};

// True once some child of this process has exited and waits to be reaped.
bool waitForFinishedChild()
{
    for (int i = 0; i < 1000; ++i)
    {
        siginfo_t info{};
        // With WNOHANG the call also returns 0 when no child has finished, and then the zeroed
        // si_pid tells the difference. WNOWAIT leaves the child unreaped, so that openWebPage can
        // be seen to reap it.
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}

TEST(WebLinks, XdgOpenGetsTheUrlAsItsOneArgumentWithoutAShell)
{
    testsupport::ScratchDir scratch;
    FakeXdgOpen fake(scratch);
    // A shell would run the touch commands and redirect output into z. ${IFS} stands in for
    // blanks, which would get the URL refused before launch.
    const char* path = "/a'b\"c;touch${IFS}pwned1;$(touch${IFS}pwned2)`touch${IFS}pwned3`|x&y>z";
    openWebPage("evil.example", path);

    const std::vector<std::string> lines = fake.waitForLog();
    ASSERT_EQ(lines.size(), 2u);
    // The first line is the argument count, the second the URL, unchanged.
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], std::string("http://evil.example") + path);
    for (const char* planted : { "pwned1", "pwned2", "pwned3", "z" })
        EXPECT_FALSE(fs::exists(planted)) << planted;

    // The launcher has exited; the next call reaps it, leaving this process with no
    // child at all.
    ASSERT_TRUE(waitForFinishedChild());
    openWebPage("bad host", nullptr);   // refused, but it still reaps
    siginfo_t info{};
    errno = 0;
    // Failing with ECHILD proves that no child is left, running or finished; a running one would
    // make the call return 0.
    EXPECT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(WebLinks, MissingXdgOpenSaysWhichPageDidNotOpen)
{
    testsupport::ScratchDir scratch;
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", scratch.path().c_str(), 1);   // nothing to run here
    setWebPageOpener(nullptr);
    testing::internal::CaptureStderr();
    openWebPage(webLinks::gameSiteHost, "/");
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("PATH", saved.c_str(), 1);
    siginfo_t info{};
    errno = 0;
    EXPECT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOHANG), -1);   // nothing was started
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("http://www.kelvarro.example/"), std::string::npos) << said;
}

// A launcher that starts but fails (xdg-open on a machine without a desktop ends with
// status 3 and prints nothing) is reported once it has ended, naming the page; one that
// succeeds is not. A refused address is reported at once, with its control bytes masked.
TEST(WebLinks, AFailedOpenerOrARefusedAddressIsReportedOnce)
{
    struct OpenerCase
    {
        const char* name;
        int exitStatus;
        bool reported;
    };
    const OpenerCase cases[] = {
        {"opened", 0, false},
        {"no desktop to open it on", 3, true},
        {"no browser", 4, true},
    };
    for (const OpenerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        FakeXdgOpen fake(scratch, c.exitStatus);
        testing::internal::CaptureStderr();
        openWebPage(webLinks::shortMessageHost, webLinks::shortMessagePath);
        ASSERT_EQ(fake.waitForLog().size(), 2u);
        ASSERT_TRUE(waitForFinishedChild());
        reapWebPageOpeners();
        reapWebPageOpeners();   // reaped already: nothing more to say
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.reported ? 1 : 0) << said;
        EXPECT_EQ(said.find("http://www.chirrup.example/zembrio") != std::string::npos, c.reported) << said;
        if (c.reported)
        {
            EXPECT_NE(said.find("status " + std::to_string(c.exitStatus)), std::string::npos) << said;
        }
    }

    RecordingOpener opener;
    testing::internal::CaptureStderr();
    openWebPage("a.example", "/\x1b[2J");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("http://a.example/"), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << "no terminal control reaches the terminal";
}

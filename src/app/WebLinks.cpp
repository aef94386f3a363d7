// WebLinks.cpp: building the page's URL and starting xdg-open on it.
#include "app/WebLinks.h"

#include "app/UrlBuilder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
// Browser launchers still running (or finished and not yet reaped).
std::vector<pid_t> launchedOpeners;

void reapFinishedOpeners()
{
    for (size_t i = 0; i < launchedOpeners.size();)
    {
        // 0: still running. The pid: reaped now. -1: gone already (for instance
        // when SIGCHLD is ignored); either way it is no longer ours to wait for.
        pid_t result;
        do
            result = waitpid(launchedOpeners[i], nullptr, WNOHANG);
        while (result < 0 && errno == EINTR);
        if (result == 0)
            ++i;
        else
            launchedOpeners.erase(launchedOpeners.begin() + long(i));
    }
}

void spawnXdgOpen(const char* url)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser has no business with the game's window connection or files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    char program[] = "xdg-open";
    std::vector<char> argument(url, url + std::strlen(url) + 1);
    char* argv[] = { program, argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, program, &actions, nullptr, argv, environ) == 0)
        launchedOpeners.push_back(child);
    posix_spawn_file_actions_destroy(&actions);
}

WebPageOpener currentOpener = spawnXdgOpen;

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
}

bool isOpenableUrl(const char* url)
{
    if (!url)
        return false;
    const char* rest;
    if (startsWith(url, "http://"))
        rest = url + 7;
    else if (startsWith(url, "https://"))
        rest = url + 8;
    else
        return false;
    if (*rest == '\0' || *rest == '/' || *rest == '?' || *rest == '#')
        return false;   // no host
    for (const char* p = url; *p; ++p)
    {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

void openWebPage(const char* host, const char* path)
{
    reapFinishedOpeners();
    UrlBuilder url;
    if (host)
    {
        url.setHost(host);
        if (path)
            url.setPath(path);
    }
    else
    {
        url.setHost(webLinks::forumHost);
        url.setPath(webLinks::forumPath);
    }
    char* text = url.buildAlloc();
    if (text && isOpenableUrl(text))
        currentOpener(text);
    std::free(text);
}

void setWebPageOpener(WebPageOpener opener)
{
    currentOpener = opener ? opener : spawnXdgOpen;
}

WebPageOpener systemWebPageOpener()
{
    return spawnXdgOpen;
}

// WebLinks.cpp: building the page's URL, starting xdg-open on it, and saying so when the
// page could not be opened.
#include "app/WebLinks.h"

#include "app/UrlBuilder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{
// A browser launcher still running (or finished and not yet reaped), with the address it
// was given, so that a launcher that fails can say which page did not open.
struct LaunchedOpener
{
    pid_t pid;
    std::string url;
};
std::vector<LaunchedOpener> launchedOpeners;

// One line on standard error; bytes that could steer a terminal are shown as '?'.
void reportUnopened(const char* url, const char* why)
{
    std::string shown = url ? url : "";
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    std::fprintf(stderr, "Could not open the web page %s (%s)\n", shown.c_str(), why);
    std::fflush(stderr);
}

void spawnXdgOpen(const char* url)
{
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
    {
        reportUnopened(url, "xdg-open could not be started");
        return;
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // The browser has no business with the game's window connection or files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    char program[] = "xdg-open";
    std::vector<char> argument(url, url + std::strlen(url) + 1);
    char* argv[] = { program, argument.data(), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, program, &actions, nullptr, argv, environ) == 0)
        launchedOpeners.push_back({child, url});
    else
        reportUnopened(url, "xdg-open could not be started; the package xdg-utils provides it");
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
    reapWebPageOpeners();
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
    else
        reportUnopened(text, "not a plain web address");
    std::free(text);
}

void reapWebPageOpeners()
{
    for (size_t i = 0; i < launchedOpeners.size();)
    {
        // 0: still running. The pid: reaped now. -1: gone already (for instance
        // when SIGCHLD is ignored); either way it is no longer ours to wait for.
        int status = 0;
        pid_t result;
        do
            result = waitpid(launchedOpeners[i].pid, &status, WNOHANG);
        while (result < 0 && errno == EINTR);
        if (result == 0)
        {
            ++i;
            continue;
        }
        if (result == launchedOpeners[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        {
            // xdg-open without a desktop or a browser fails quietly, with only its status.
            char why[64];
            if (WIFEXITED(status))
                std::snprintf(why, sizeof(why), "xdg-open ended with status %d", WEXITSTATUS(status));
            else
                std::snprintf(why, sizeof(why), "xdg-open was stopped by signal %d", WTERMSIG(status));
            reportUnopened(launchedOpeners[i].url.c_str(), why);
        }
        launchedOpeners.erase(launchedOpeners.begin() + long(i));
    }
}

void setWebPageOpener(WebPageOpener opener)
{
    currentOpener = opener ? opener : spawnXdgOpen;
}

WebPageOpener systemWebPageOpener()
{
    return spawnXdgOpen;
}

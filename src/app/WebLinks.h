// WebLinks.h: the game's web pages and how they are opened in the browser. Every host
// the game links to is set here and nowhere else.
#pragma once

namespace webLinks
{
// The game's own site: the options page links to "/" and shows the label.
constexpr const char* gameSiteHost = "www.kelvarro.example";
constexpr const char* gameSiteLabel = "www.Kelvarro.example";
// The maker's forum, opened by openWebPage without a host.
constexpr const char* forumHost = "forum.zembrio.example";
constexpr const char* forumPath = "/forums/";
// The about page's two social links. The game's page on the social network is
// number 104729.
constexpr const char* socialNetworkHost = "www.friendface.example";
constexpr const char* socialPagePath = "/pages/Mr-Vorpex/104729";
constexpr const char* shortMessageHost = "www.chirrup.example";
constexpr const char* shortMessagePath = "/zembrio";
}

// Opens "http://host/path" in the default browser and returns at once. With a host
// and no path the path is "/"; without a host it opens the maker's forum. A page that
// cannot be opened (a refused address, no xdg-open, or an xdg-open that fails) writes
// one line naming the address to standard error, and the game goes on.
void openWebPage(const char* host, const char* path);

// Reaps the launchers that have finished and reports those that failed. openWebPage
// calls it; the game also calls it every tick, so a failure shows while the player is
// still looking at the button.
void reapWebPageOpeners();

// True for "http://" or "https://" URLs with a host and no blanks or control bytes:
// the only ones openWebPage hands on.
bool isOpenableUrl(const char* url);

// What hands a checked URL to the system. The default starts "xdg-open" directly
// (no shell) with the URL as its one argument, without waiting for it; children that
// have finished are reaped by reapWebPageOpeners. Tests install their own.
using WebPageOpener = void (*)(const char* url);
void setWebPageOpener(WebPageOpener opener);   // null restores the default
WebPageOpener systemWebPageOpener();

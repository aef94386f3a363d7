// FontFixture.h: the small hand-written .fnt font the toolkit tests read.
#pragma once
#include <string>

namespace uitest
{
// Size 30, line height 32, one page "fixture_0.png". Glyphs (id: advance):
// 9 tab: 7, 32 blank: 9, 65 'A': 20, 86 'V': 18, 97 'a': 10, 98 'b': 12, 116 't': 6.
// Kerning: A,V -2 and V,A -3; 'a' has an xoffset of 1 and a yoffset of 2.
inline std::string fixtureFnt()
{
    return
        "info face=\"Fixture\" size=30 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=1,1 outline=0\n"
        "common lineHeight=32 base=26 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=1 redChnl=0 "
        "greenChnl=0 blueChnl=0\n"
        "page id=0 file=\"fixture_0.png\"\n"
        "chars count=7\n"
        "char id=9    x=0   y=0   width=2   height=2   xoffset=0   yoffset=0   xadvance=7   page=0  chnl=15\n"
        "char id=32   x=0   y=0   width=0   height=0   xoffset=0   yoffset=0   xadvance=9   page=0  chnl=15\n"
        "char id=65   x=2   y=0   width=20  height=24  xoffset=0   yoffset=3   xadvance=20  page=0  chnl=15\n"
        "char id=86   x=22  y=0   width=18  height=24  xoffset=0   yoffset=3   xadvance=18  page=0  chnl=15\n"
        "char id=97   x=40  y=0   width=9   height=16  xoffset=1   yoffset=2   xadvance=10  page=0  chnl=15\n"
        "char id=98   x=0   y=24  width=11  height=20  xoffset=0   yoffset=0   xadvance=12  page=0  chnl=15\n"
        "char id=116  x=11  y=24  width=6   height=20  xoffset=0   yoffset=0   xadvance=6   page=0  chnl=15\n"
        "kernings count=2\n"
        "kerning first=65  second=86  amount=-2\n"
        "kerning first=86  second=65  amount=-3\n";
}

// The text with the first occurrence of from replaced by to (from must occur).
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A monospaced font for layout: every letter and the blank advance 10, line height 20.
inline std::string monoFnt()
{
    std::string text =
        "info face=\"Mono\" size=20 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
        "padding=0,0,0,0 spacing=1,1 outline=0\n"
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0 alphaChnl=1 redChnl=0 "
        "greenChnl=0 blueChnl=0\n"
        "page id=0 file=\"mono.png\"\n";
    std::string glyphs;
    int count = 0;
    auto add = [&](int id) {
        glyphs += "char id=" + std::to_string(id) +
                  " x=0 y=0 width=8 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n";
        ++count;
    };
    add(9);
    add(32);
    add('\\');
    for (int c = 'a'; c <= 'z'; ++c)
        add(c);
    return text + "chars count=" + std::to_string(count) + "\n" + glyphs;
}
}

// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Writes the launcher icon: the word QUORVEL in a pixel font at 48, 32 and 16 pixels.
// Usage: make_icon OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

namespace
{

struct Glyph
{
    char letter;
    std::vector<std::string_view> rows; // 'X' is ink, '.' is empty
};

struct Font
{
    int width;
    int height;
    std::vector<Glyph> glyphs;
};

// clang-format off
const Font LargeFont{5, 7, {
    {'Q', {".XXX.",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           "X..X.",
           ".XX.X"}},
    {'U', {"X...X",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           ".XXX."}},
    {'O', {".XXX.",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           ".XXX."}},
    {'R', {"XXXX.",
           "X...X",
           "X...X",
           "XXXX.",
           "X.X..",
           "X..X.",
           "X...X"}},
    {'V', {"X...X",
           "X...X",
           "X...X",
           "X...X",
           "X...X",
           ".X.X.",
           "..X.."}},
    {'E', {"XXXXX",
           "X....",
           "X....",
           "XXXX.",
           "X....",
           "X....",
           "XXXXX"}},
    {'L', {"X....",
           "X....",
           "X....",
           "X....",
           "X....",
           "X....",
           "XXXXX"}},
}};

// The last row is a descender: only the tail of Q uses it, which keeps Q apart from O and 9.
const Font SmallFont{3, 6, {
    {'Q', {"XXX",
           "X.X",
           "X.X",
           "X.X",
           "XXX",
           "..X"}},
    {'U', {"X.X",
           "X.X",
           "X.X",
           "X.X",
           "XXX",
           "..."}},
    {'O', {"XXX",
           "X.X",
           "X.X",
           "X.X",
           "XXX",
           "..."}},
    {'R', {"XX.",
           "X.X",
           "XX.",
           "X.X",
           "X.X",
           "..."}},
    {'V', {"X.X",
           "X.X",
           "X.X",
           "X.X",
           ".X.",
           "..."}},
    {'E', {"XXX",
           "X..",
           "XX.",
           "X..",
           "XXX",
           "..."}},
    {'L', {"X..",
           "X..",
           "X..",
           "X..",
           "XXX",
           "..."}},
}};
// clang-format on

struct Layout
{
    int size;
    const Font* font;
    int scaleY; // stretching rows keeps the word one line wide yet taller
    std::vector<std::string_view> lines;
};

constexpr std::uint8_t InkAlpha = 179; // about 70 percent opacity

// The icon's images, largest first.
const std::vector<Layout> LayoutTable{
    {48, &LargeFont, 2, {"QUORVEL"}},
    {32, &SmallFont, 2, {"QUORVEL"}},
    {16, &SmallFont, 1, {"QUOR", "VEL"}},
};

const Glyph& FindGlyph(const Font& font, char letter)
{
    for (const Glyph& glyph : font.glyphs)
    {
        if (glyph.letter == letter)
        {
            return glyph;
        }
    }
    std::fprintf(stderr, "make_icon: no glyph for '%c'\n", letter);
    std::exit(1);
}

// Returns size*size alpha values, top row first, with the lines centred.
std::vector<std::uint8_t> RenderAlpha(const Layout& layout)
{
    const Font& font = *layout.font;
    const int gap = 1;
    const int lineHeight = font.height * layout.scaleY;
    const int lineGap = 1;
    const int n = static_cast<int>(layout.lines.size());
    const int blockHeight = n * lineHeight + (n - 1) * lineGap;
    std::vector<std::uint8_t> alpha(layout.size * layout.size, 0);

    int y0 = (layout.size - blockHeight) / 2;
    for (std::string_view line : layout.lines)
    {
        const int count = static_cast<int>(line.size());
        const int lineWidth = count * font.width + (count - 1) * gap;
        int x0 = (layout.size - lineWidth) / 2;
        if (x0 < 0 || y0 < 0)
        {
            std::fprintf(stderr, "make_icon: text does not fit at %d px\n", layout.size);
            std::exit(1);
        }
        for (char letter : line)
        {
            const Glyph& glyph = FindGlyph(font, letter);
            for (int y = 0; y < lineHeight; ++y)
            {
                for (int x = 0; x < font.width; ++x)
                {
                    if (glyph.rows[y / layout.scaleY][x] == 'X')
                    {
                        alpha[(y0 + y) * layout.size + x0 + x] = InkAlpha;
                    }
                }
            }
            x0 += font.width + gap;
        }
        y0 += lineHeight + lineGap;
    }
    return alpha;
}

// ICO files and DIBs are little-endian.
void AppendWord(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void AppendDword(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    AppendWord(out, value & 0xFFFF);
    AppendWord(out, value >> 16);
}

// A 32-bit BI_RGB DIB as stored in an ICO: header, BGRA rows bottom-up, then the AND mask.
std::vector<std::uint8_t> MakeIconImage(int size, const std::vector<std::uint8_t>& alpha)
{
    const std::uint32_t maskStride = (size + 31) / 32 * 4;
    const std::uint32_t imageBytes = size * size * 4 + maskStride * size;
    std::vector<std::uint8_t> dib;
    AppendDword(dib, 40);
    AppendDword(dib, size);
    AppendDword(dib, size * 2); // the height counts the XOR image and the mask
    AppendWord(dib, 1);
    AppendWord(dib, 32);
    AppendDword(dib, 0);
    AppendDword(dib, imageBytes);
    for (int i = 0; i < 4; ++i)
    {
        AppendDword(dib, 0);
    }
    for (int y = size - 1; y >= 0; --y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Ink is black, so only alpha varies; empty pixels stay all zero.
            AppendDword(dib, static_cast<std::uint32_t>(alpha[y * size + x]) << 24);
        }
    }
    for (int y = size - 1; y >= 0; --y)
    {
        std::vector<std::uint8_t> row(maskStride, 0);
        for (int x = 0; x < size; ++x)
        {
            if (alpha[y * size + x] == 0)
            {
                row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

std::vector<std::uint8_t> MakeIconFile(const std::vector<Layout>& layouts)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const Layout& layout : layouts)
    {
        images.push_back(MakeIconImage(layout.size, RenderAlpha(layout)));
    }
    std::vector<std::uint8_t> ico;
    AppendWord(ico, 0);
    AppendWord(ico, 1); // resource type: icon
    AppendWord(ico, images.size());
    std::uint32_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        ico.push_back(static_cast<std::uint8_t>(layouts[i].size));
        ico.push_back(static_cast<std::uint8_t>(layouts[i].size));
        ico.push_back(0);
        ico.push_back(0);
        AppendWord(ico, 1);
        AppendWord(ico, 32);
        AppendDword(ico, images[i].size());
        AppendDword(ico, offset);
        offset += images[i].size();
    }
    for (const auto& image : images)
    {
        ico.insert(ico.end(), image.begin(), image.end());
    }
    return ico;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> ico = MakeIconFile(LayoutTable);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    if (!out)
    {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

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
    char ch;
    std::vector<std::string_view> rows; // 'X' is ink, '.' is empty
};

struct Font
{
    int width;
    int height;
    std::vector<Glyph> glyphs;
};

// clang-format off
const Font kLargeFont{5, 7, {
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
const Font kSmallFont{3, 6, {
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

const std::uint8_t kInkAlpha = 179; // about 70 percent opacity

const Glyph& findGlyph(const Font& font, char ch)
{
    for (const Glyph& g : font.glyphs)
    {
        if (g.ch == ch)
        {
            return g;
        }
    }
    std::fprintf(stderr, "make_icon: no glyph for '%c'\n", ch);
    std::exit(1);
}

// Returns size*size alpha values, top row first, with the lines centred.
std::vector<std::uint8_t> renderAlpha(const Layout& layout)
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
        for (char ch : line)
        {
            const Glyph& g = findGlyph(font, ch);
            for (int y = 0; y < lineHeight; ++y)
            {
                for (int x = 0; x < font.width; ++x)
                {
                    if (g.rows[y / layout.scaleY][x] == 'X')
                    {
                        alpha[(y0 + y) * layout.size + x0 + x] = kInkAlpha;
                    }
                }
            }
            x0 += font.width + gap;
        }
        y0 += lineHeight + lineGap;
    }
    return alpha;
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A 32-bit BI_RGB DIB as stored in an ICO: header, BGRA rows bottom-up, then the AND mask.
std::vector<std::uint8_t> makeDib(int size, const std::vector<std::uint8_t>& alpha)
{
    const std::uint32_t maskStride = (size + 31) / 32 * 4;
    const std::uint32_t imageBytes = size * size * 4 + maskStride * size;
    std::vector<std::uint8_t> dib;
    put32(dib, 40);
    put32(dib, size);
    put32(dib, size * 2); // the height counts the XOR image and the mask
    put16(dib, 1);
    put16(dib, 32);
    put32(dib, 0);
    put32(dib, imageBytes);
    for (int i = 0; i < 4; ++i)
    {
        put32(dib, 0);
    }
    for (int y = size - 1; y >= 0; --y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Ink is black, so only alpha varies; empty pixels stay all zero.
            put32(dib, static_cast<std::uint32_t>(alpha[y * size + x]) << 24);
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

std::vector<std::uint8_t> makeIco(const std::vector<Layout>& layouts)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const Layout& layout : layouts)
    {
        images.push_back(makeDib(layout.size, renderAlpha(layout)));
    }
    std::vector<std::uint8_t> ico;
    put16(ico, 0);
    put16(ico, 1); // resource type: icon
    put16(ico, images.size());
    std::uint32_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        ico.push_back(static_cast<std::uint8_t>(layouts[i].size));
        ico.push_back(static_cast<std::uint8_t>(layouts[i].size));
        ico.push_back(0);
        ico.push_back(0);
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, images[i].size());
        put32(ico, offset);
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
    const std::vector<Layout> layouts{
        {48, &kLargeFont, 2, {"QUORVEL"}},
        {32, &kSmallFont, 2, {"QUORVEL"}},
        {16, &kSmallFont, 1, {"QUOR", "VEL"}},
    };
    const std::vector<std::uint8_t> ico = makeIco(layouts);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    if (!out)
    {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

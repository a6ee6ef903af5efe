// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The launch rules on their own: tables, resolution parsing, argument string, renderer lookup.
#include "renderer_rules.h"
#include "text_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <string>

namespace
{

std::wstring ArgumentsOf(std::wstring_view resolution, unsigned windowed, unsigned vsync,
                         unsigned reference)
{
    const ArgumentString text = FormatRendererArguments(
        MakeRendererArguments(ParseResolution(resolution), windowed, vsync, reference));
    return text.data();
}

TEST(RendererTable, ListsTheThreeApisInOrderWithDirect3D9First)
{
    ASSERT_EQ(RendererTable.size(), 3u);
    EXPECT_EQ(RendererTable[0].text, L"OpenGL");
    EXPECT_EQ(RendererTable[0].executable, L"Quorvel_OGL.exe");
    EXPECT_EQ(RendererTable[1].text, L"Direct3D 9");
    EXPECT_EQ(RendererTable[1].executable, L"Quorvel_D3D9.exe");
    EXPECT_EQ(RendererTable[2].text, L"Direct3D 10");
    EXPECT_EQ(RendererTable[2].executable, L"Quorvel_D3D10.exe");
    EXPECT_EQ(RendererTable[DefaultRenderer].text, L"Direct3D 9");
}

TEST(ResolutionList, KeepsItsUnsortedOrder)
{
    const std::wstring_view expected[] = {L"640x480",  L"800x600",   L"1024x768",  L"1152x864",
                                          L"1280x800", L"1280x1024", L"1680x1020", L"1600x1200"};
    ASSERT_EQ(ResolutionList.size(), std::size(expected));
    for (std::size_t i = 0; i < ResolutionList.size(); ++i)
        EXPECT_EQ(ResolutionList[i], expected[i]) << "index " << i;
    EXPECT_EQ(ResolutionList[DefaultResolution], L"1024x768");
}

TEST(ResolutionList, ShowsTheContractsSizesInItsOrderAndReadsBackAsThem)
{
    for (std::size_t i = 0; i < ResolutionList.size(); ++i)
    {
        const RendererSize size = LauncherSizes[i];
        EXPECT_EQ(ResolutionList[i],
                  std::to_wstring(size.width) + L"x" + std::to_wstring(size.height))
            << "index " << i;
        const Resolution read = ParseResolution(ResolutionList[i]);
        EXPECT_EQ(read.width, size.width) << "index " << i;
        EXPECT_EQ(read.height, size.height) << "index " << i;
    }
}

struct ParseCase
{
    std::wstring_view text;
    std::int32_t width;
    std::int32_t height;
};

TEST(ParseResolution, ReadsLikeTheScanPatternWithDefaults)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const ParseCase cases[] = {
        {L"640x480", 640, 480},
        {L"800x600", 800, 600},
        {L"1024x768", 1024, 768},
        {L"1152x864", 1152, 864},
        {L"1280x800", 1280, 800},
        {L"1280x1024", 1280, 1024},
        {L"1680x1020", 1680, 1020},
        {L"1600x1200", 1600, 1200},
        {L"", 640, 480},
        {L"1920", 1920, 480},
        {L"1920x", 1920, 480},
        {L"x1080", 640, 480},
        {L"abc", 640, 480},
        {L"  800x \t600", 800, 600}, // white space is skipped before each number
        {L"800 x600", 800, 480},     // but the x must follow the first number at once
        {L"800X600", 800, 480},      // the x is lower case
        {L"-800x+600", -800, 600},
        {L"+x600", 640, 480},       // a sign without digits is no number
        {L"0x320x0x1E0", 800, 480}, // hexadecimal after 0x
        {L"0X10x0XfF", 16, 255},
        {L"0100x010", 64, 8}, // octal after a leading 0
        {L"08x600", 0, 480},  // octal stops at 8, so the x does not match
        {L"0x 600", 0, 600},  // 0x without a hex digit reads 0, the x then matches
        {L"0x", 0, 480},
        {L"1280x1024 trailing", 1280, 1024},
        {L"2147483647x-2147483648", max, min},
        {L"2147483648x-2147483649", max, min}, // beyond 32 bits saturates
        {L"99999999999999999999999x0xFFFFFFFFFFFF", max, max},
    };
    for (const ParseCase& c : cases)
    {
        const Resolution r = ParseResolution(c.text);
        EXPECT_EQ(r.width, c.width) << std::wstring(c.text).c_str();
        EXPECT_EQ(r.height, c.height) << std::wstring(c.text).c_str();
    }
}

struct ArgumentCase
{
    std::wstring_view resolution;
    unsigned windowed, vsync, reference;
    std::wstring_view expected;
};

TEST(RendererArguments, FollowTheCheckBoxesAndFormatWithSingleSpaces)
{
    const ArgumentCase cases[] = {
        // The dialog's defaults.
        {L"1024x768", BoxChecked, BoxUnchecked, BoxUnchecked, L"1024 768 0 0 0"},
        {L"640x480", BoxUnchecked, BoxChecked, BoxChecked, L"640 480 1 1 1"},
        {L"1280x1024", BoxUnchecked, BoxChecked, BoxUnchecked, L"1280 1024 1 1 0"},
        // Only a checked box counts as checked.
        {L"800x600", BoxIndeterminate, BoxIndeterminate, BoxIndeterminate, L"800 600 1 0 0"},
        {L"", BoxChecked, BoxUnchecked, BoxChecked, L"640 480 0 0 1"},
        {L"-1x-2147483648", BoxChecked, BoxUnchecked, BoxUnchecked, L"-1 -2147483648 0 0 0"},
    };
    for (const ArgumentCase& c : cases)
        EXPECT_EQ(ArgumentsOf(c.resolution, c.windowed, c.vsync, c.reference), c.expected);
}

TEST(FormatRendererArguments, WritesTheLongestValuesWithinCapacity)
{
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const ArgumentString text = FormatRendererArguments({min, min, min, min, min});
    const std::wstring expected = L"-2147483648 -2147483648 -2147483648 -2147483648 -2147483648";
    EXPECT_EQ(std::wstring(text.data()), expected);
    EXPECT_EQ(TextLength(text), 59u);
}

struct FindCase
{
    std::wstring_view text;
    std::wstring_view executable; // empty: no renderer
};

TEST(FindRenderer, FirstTableRowContainedInTheTextWins)
{
    const FindCase cases[] = {
        {L"OpenGL", L"Quorvel_OGL.exe"},
        {L"Direct3D 9", L"Quorvel_D3D9.exe"},
        {L"Direct3D 10", L"Quorvel_D3D10.exe"},
        {L"Direct3D 10 and OpenGL", L"Quorvel_OGL.exe"},
        {L"my Direct3D 9 card", L"Quorvel_D3D9.exe"},
        {L"openGL", L""},
        {L"Direct3D", L""},
        {L"Direct3D 11", L""},
        {L"", L""},
    };
    for (const FindCase& c : cases)
    {
        const std::optional<std::wstring_view> found = FindRenderer(c.text);
        EXPECT_EQ(found.value_or(L""), c.executable) << std::wstring(c.text).c_str();
    }
}

TEST(FolderLength, KeepsDriveAndDirectoryWithTheirSeparator)
{
    const std::pair<std::wstring_view, std::wstring_view> cases[] = {
        {L"C:\\Games\\Quorvel\\Quorvel_Launcher.exe", L"C:\\Games\\Quorvel\\"},
        {L"C:\\Quorvel_Launcher.exe", L"C:\\"},
        {L"D:/mixed\\seps/x.exe", L"D:/mixed\\seps/"},
        {L"\\\\host\\share\\dir\\x.exe", L"\\\\host\\share\\dir\\"},
        {L"\\\\?\\C:\\long\\x.exe", L"\\\\?\\C:\\long\\"},
        {L"C:x.exe", L"C:"},
        {L"x.exe", L""},
        {L"", L""},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(path.substr(0, FolderLength(path)), folder) << std::wstring(path).c_str();

    // Paths far beyond MAX_PATH split the same way.
    const std::wstring deep = L"C:" + std::wstring(40000, L'\\') + L"x.exe";
    EXPECT_EQ(FolderLength(deep), deep.size() - 5);
}

TEST(AppendText, RefusesWhatWouldNotFitAndKeepsTheText)
{
    wchar_t buffer[8] = L"abc";
    EXPECT_TRUE(AppendText(buffer, L"defg"));
    EXPECT_EQ(std::wstring_view(buffer), L"abcdefg");
    EXPECT_FALSE(AppendText(buffer, L"h"));
    EXPECT_EQ(std::wstring_view(buffer), L"abcdefg");

    wchar_t unterminated[3] = {L'x', L'y', L'z'};
    EXPECT_FALSE(AppendText(unterminated, L""));
}

TEST(AppendUnsigned, WritesErrorCodesAsTheSystemDoesNotAsNegativeNumbers)
{
    wchar_t buffer[16] = L"";
    EXPECT_TRUE(AppendUnsigned(buffer, 0xFFFFFFFFu));
    EXPECT_EQ(std::wstring_view(buffer), L"4294967295");
    EXPECT_FALSE(AppendUnsigned(buffer, 0x80070002u));
    EXPECT_EQ(std::wstring_view(buffer), L"4294967295");
}

} // namespace

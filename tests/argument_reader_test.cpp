// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The renderers' argument reader: what it accepts, and what each refusal says.
#include "argument_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct AcceptCase
{
    std::wstring_view text;
    RendererArguments expected;
};

TEST(ReadRendererArguments, AcceptsWhatTheLauncherWrites)
{
    const AcceptCase cases[] = {
        {L"1024 768 0 0 0", {1024, 768, 0, 0, 0}},       {L"640 480 1 1 1", {640, 480, 1, 1, 1}},
        {L"1680 1020 1 0 1", {1680, 1020, 1, 0, 1}},     {L"1 1 0 1 0", {1, 1, 0, 1, 0}},
        {L"16384 16384 0 0 1", {16384, 16384, 0, 0, 1}},
    };
    for (const AcceptCase& c : cases)
    {
        const ArgumentReading reading = ReadRendererArguments(c.text);
        ASSERT_TRUE(reading.arguments) << std::wstring(c.text) << L": " << reading.refusal;
        const RendererArguments& got = *reading.arguments;
        EXPECT_EQ(got.width, c.expected.width);
        EXPECT_EQ(got.height, c.expected.height);
        EXPECT_EQ(got.fullScreen, c.expected.fullScreen);
        EXPECT_EQ(got.vsync, c.expected.vsync);
        EXPECT_EQ(got.referenceRasterizer, c.expected.referenceRasterizer);
        EXPECT_TRUE(reading.refusal.empty());
    }
}

struct RefuseCase
{
    std::wstring_view text;
    std::wstring_view fault; // part of the message that names the fault
    std::wstring_view got;   // how the message shows the text received
};

TEST(ReadRendererArguments, RefusesAnythingElseNamingTheFaultAndWhatItGot)
{
    const RefuseCase cases[] = {
        {L"", L"No values", L"Got: nothing"},
        {L"1024 768 0 0", L"Missing values: 4 of five", L"Got: \"1024 768 0 0\""},
        {L"1024", L"Missing values: 1 of five", L"\"1024\""},
        {L"1024 768 0 0 0 0", L"more than five", L"\"1024 768 0 0 0 0\""},
        {L"1024  768 0 0 0", L"single spaces", L"\"1024  768 0 0 0\""},
        {L" 1024 768 0 0 0", L"single spaces", L"\" 1024 768 0 0 0\""},
        {L"1024 768 0 0 0 ", L"single spaces", L"\"1024 768 0 0 0 \""},
        {L"1024\t768 0 0 0", L"width is not a decimal integer: \"1024\t768\"", L"Got:"},
        {L"1024 abc 0 0 0", L"height is not a decimal integer: \"abc\"", L"\"1024 abc 0 0 0\""},
        {L"1024 768 0x1 0 0", L"fullScreen is not a decimal integer", L"Got:"},
        {L"+1024 768 0 0 0", L"width is not a decimal integer", L"Got:"},
        {L"01024 768 0 0 0", L"width is not a decimal integer", L"Got:"},
        {L"1024 768 0 -0 0", L"vsync is not a decimal integer", L"Got:"},
        {L"1024 768 0 0 1.0", L"referenceRasterizer is not a decimal integer", L"Got:"},
        {L"0 768 0 0 0", L"width must be 1 to 16384, got 0", L"Got:"},
        {L"1024 16385 0 0 0", L"height must be 1 to 16384, got 16385", L"Got:"},
        {L"-640 480 0 0 0", L"width must be 1 to 16384, got -640", L"Got:"},
        {L"99999999999999999999 480 0 0 0", L"width must be 1 to 16384, got 99999999999999999999",
         L"Got:"},
        {L"1024 768 2 0 0", L"fullScreen must be 0 or 1, got 2", L"Got:"},
        {L"1024 768 0 -1 0", L"vsync must be 0 or 1, got -1", L"Got:"},
        {L"1024 768 0 0 4294967297", L"referenceRasterizer must be 0 or 1", L"Got:"},
    };
    for (const RefuseCase& c : cases)
    {
        const ArgumentReading reading = ReadRendererArguments(c.text);
        EXPECT_FALSE(reading.arguments) << std::wstring(c.text);
        EXPECT_NE(reading.refusal.find(c.fault), std::wstring::npos)
            << std::wstring(c.text) << L" gave: " << reading.refusal;
        EXPECT_NE(reading.refusal.find(c.got), std::wstring::npos) << reading.refusal;
        EXPECT_NE(reading.refusal.find(L"Expected: width height fullScreen vsync "
                                       L"referenceRasterizer"),
                  std::wstring::npos)
            << reading.refusal;
    }
}

TEST(ReadRendererArguments, ShowsOnlyTheStartOfAVeryLongText)
{
    const std::wstring text(5000, L'7');
    const ArgumentReading reading = ReadRendererArguments(text);
    EXPECT_FALSE(reading.arguments);
    EXPECT_NE(reading.refusal.find(L"(5000 characters)"), std::wstring::npos);
    EXPECT_LT(reading.refusal.size(), 1000u);
}

struct CommandLineCase
{
    std::wstring_view commandLine;
    std::wstring_view arguments;
};

TEST(ArgumentsAfterProgramName, SkipsTheNameAsWindowsDoes)
{
    const CommandLineCase cases[] = {
        {L"\"C:\\Program Files\\Q\\Quorvel_OGL.exe\" 640 480 0 0 0", L"640 480 0 0 0"},
        {L"Quorvel_OGL.exe 640 480 0 0 0", L"640 480 0 0 0"},
        {L"Quorvel_OGL.exe\t \t640 480 0 0 0", L"640 480 0 0 0"},
        {L"\"C:\\a b\\x.exe\"640 480", L"640 480"},
        {L"\"C:\\unclosed 640 480", L""},
        {L"Quorvel_OGL.exe", L""},
        {L"", L""},
        {L"x.exe 1024 768 0 0 0 ", L"1024 768 0 0 0 "},
    };
    for (const CommandLineCase& c : cases)
        EXPECT_EQ(ArgumentsAfterProgramName(c.commandLine), c.arguments)
            << std::wstring(c.commandLine);
}

} // namespace

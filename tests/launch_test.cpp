// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// LaunchRenderer with real controls, the real shell and the stand-in renderers beside this
// test program, which stands in for the launcher: its own folder is the launcher's folder.
#include "launch_renderer.h"
#include "resource.h"
#include "harness.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

class LaunchRendererTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        folder_ = harness::OwnFolder();
        logPath_ = harness::MakeTempFolder(L"launch") + L"standin.log";
        DeleteFileW(logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", logPath_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", L"0");

        window_ = CreateWindowExW(0, L"Static", L"controls", WS_POPUP, 0, 0, 300, 200, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        AddList(IDC_RENDER_API, {L"OpenGL", L"Direct3D 9", L"Direct3D 10"}, 1);
        AddList(IDC_RESOLUTION, {L"640x480", L"1024x768", L"1280x1024"}, 1);
        // Three-state boxes, so the indeterminate state can be set as well.
        for (const int id : {IDC_WINDOWED, IDC_VSYNC, IDC_REFERENCE_RASTERIZER})
        {
            CreateWindowExW(0, L"Button", L"", WS_CHILD | BS_AUTO3STATE, 0, 0, 10, 10, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        }
        CheckDlgButton(window_, IDC_WINDOWED, BST_CHECKED);
    }

    void TearDown() override
    {
        DestroyWindow(window_);
        SetCurrentDirectoryW(folder_.c_str());
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_LOG", nullptr);
        SetEnvironmentVariableW(L"QUORVEL_STANDIN_EXIT", nullptr);
    }

    void AddList(int id, std::initializer_list<const wchar_t*> entries, int selected)
    {
        CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        for (const wchar_t* entry : entries)
            SendDlgItemMessageW(window_, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        Select(id, selected);
    }

    void Select(int id, int index)
    {
        SendDlgItemMessageW(window_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

    // Every start in the log, final once LaunchRenderer has returned: it starts no more, and
    // every renderer it started has ended, so each has written its line.
    std::vector<harness::StandinStart> Starts()
    {
        EXPECT_TRUE(harness::WaitForChildren(GetCurrentProcessId())) << "a renderer did not end";
        return harness::ReadStandinLog(logPath_);
    }

    std::wstring folder_;
    std::wstring logPath_;
    HWND window_ = nullptr;
};

struct StartCase
{
    int api;
    int resolution;
    UINT windowed, vsync, reference;
    const wchar_t* executable;
    const wchar_t* arguments;
};

TEST_F(LaunchRendererTest, StartsTheChosenRendererByFullPathFromTheLauncherFolder)
{
    const StartCase cases[] = {
        {1, 1, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, L"Quorvel_D3D9.exe", L"1024 768 0 0 0"},
        {0, 2, BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED, L"Quorvel_OGL.exe", L"1280 1024 1 1 0"},
        {2, 0, BST_INDETERMINATE, BST_INDETERMINATE, BST_CHECKED, L"Quorvel_D3D10.exe",
         L"640 480 1 0 1"},
        {2, -1, BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, L"Quorvel_D3D10.exe", L"640 480 0 0 0"},
    };
    // Started from elsewhere, the renderer still runs in the launcher's folder.
    SetCurrentDirectoryW(harness::MakeTempFolder(L"elsewhere").c_str());
    std::size_t count = 0;
    for (const StartCase& c : cases)
    {
        Select(IDC_RENDER_API, c.api);
        Select(IDC_RESOLUTION, c.resolution);
        CheckDlgButton(window_, IDC_WINDOWED, c.windowed);
        CheckDlgButton(window_, IDC_VSYNC, c.vsync);
        CheckDlgButton(window_, IDC_REFERENCE_RASTERIZER, c.reference);
        ASSERT_TRUE(LaunchRenderer(window_)) << c.executable;

        const std::vector<harness::StandinStart> starts = Starts();
        ASSERT_EQ(starts.size(), ++count);
        const harness::StandinStart& start = starts.back();
        EXPECT_EQ(start.exe, folder_ + c.executable);
        EXPECT_EQ(start.cwd + L"\\", folder_);
        EXPECT_EQ(start.args, c.arguments);
    }
}

TEST_F(LaunchRendererTest, NoSelectedApiStartsNothingAndShowsNothing)
{
    Select(IDC_RENDER_API, -1);
    harness::ErrorBoxWatcher watcher(window_);
    EXPECT_FALSE(LaunchRenderer(window_));
    EXPECT_EQ(watcher.Finish(), L"");
    EXPECT_TRUE(Starts().empty());
}

// Takes this process's free address space and its heap's larger free blocks for as long as it
// lives, so no allocation of a few hundred KiB can succeed; small ones still find crumbs. Its lists
// have their room before it takes anything: a list that grew meanwhile could find no memory, and
// what it had taken would stay taken with nothing left to give it back.
class MemoryExhaustion
{
  public:
    MemoryExhaustion()
    {
        regions_.reserve(MaxRegions);
        blocks_.reserve(MaxBlocks);
        for (SIZE_T size = SIZE_T{1} << 30; size >= RegionGrain; size /= 2)
        {
            while (regions_.size() < MaxRegions)
            {
                void* region = VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
                if (region == nullptr)
                    break;
                regions_.push_back(region);
            }
        }
        while (blocks_.size() < MaxBlocks)
        {
            void* block = HeapAlloc(GetProcessHeap(), 0, RegionGrain);
            if (block == nullptr)
                break;
            blocks_.push_back(block);
        }
    }
    ~MemoryExhaustion()
    {
        for (void* block : blocks_)
            HeapFree(GetProcessHeap(), 0, block);
        for (void* region : regions_)
            VirtualFree(region, 0, MEM_RELEASE);
    }

  private:
    // The system reserves address space in 64 KiB steps, so a 32-bit process has at most 65,536
    // regions; far fewer heap blocks of that size are left once the address space is taken.
    static constexpr SIZE_T RegionGrain = 64 * 1024;
    static constexpr std::size_t MaxRegions = (std::uint64_t{1} << 32) / RegionGrain;
    static constexpr std::size_t MaxBlocks = 4096;
    std::vector<void*> regions_;
    std::vector<void*> blocks_;
};

TEST_F(LaunchRendererTest, WithoutMemoryForItsPathsNothingStartsAndTheBoxSaysSo)
{
    harness::ErrorBoxWatcher watcher(window_);
    bool started = true;
    {
        MemoryExhaustion exhaustion;
        started = LaunchRenderer(window_);
    }
    const std::wstring boxText = watcher.Finish();
    EXPECT_FALSE(started);
    EXPECT_NE(boxText.find(L"Quorvel_D3D9.exe"), std::wstring::npos) << boxText;
    EXPECT_NE(boxText.find(L"(error " + std::to_wstring(ERROR_NOT_ENOUGH_MEMORY) + L")"),
              std::wstring::npos)
        << boxText;
    EXPECT_TRUE(Starts().empty());
}

enum class Fault
{
    Missing,             // no file under the renderer's name
    MissingPlantedInCwd, // missing, and a same-named program in the current folder
    NotAProgram,         // a text file under the renderer's name
};

TEST_F(LaunchRendererTest, AFailedStartIsReportedAndNothingElseRuns)
{
    const std::wstring renderer = folder_ + L"Quorvel_D3D10.exe";
    const std::wstring parked = folder_ + L"Quorvel_D3D10.exe.parked";
    const std::wstring planted = harness::MakeTempFolder(L"planted");
    ASSERT_TRUE(CopyFileW(renderer.c_str(), (planted + L"Quorvel_D3D10.exe").c_str(), FALSE));
    ASSERT_TRUE(MoveFileExW(renderer.c_str(), parked.c_str(), MOVEFILE_REPLACE_EXISTING));

    for (const Fault fault : {Fault::Missing, Fault::MissingPlantedInCwd, Fault::NotAProgram})
    {
        SCOPED_TRACE(static_cast<int>(fault));
        DeleteFileW(renderer.c_str());
        if (fault == Fault::NotAProgram)
        {
            EXPECT_TRUE(harness::WriteFileBytes(renderer, "this is not a program\r\n"));
        }
        SetCurrentDirectoryW(fault == Fault::MissingPlantedInCwd ? planted.c_str()
                                                                 : folder_.c_str());
        Select(IDC_RENDER_API, 2);

        harness::ErrorBoxWatcher watcher(window_);
        const bool started = LaunchRenderer(window_);
        const std::wstring boxText = watcher.Finish();

        EXPECT_FALSE(started);
        EXPECT_NE(boxText.find(L"could not be started"), std::wstring::npos) << boxText;
        EXPECT_NE(boxText.find(renderer), std::wstring::npos) << boxText;
        EXPECT_NE(boxText.find(L"(error "), std::wstring::npos) << boxText;
        EXPECT_TRUE(Starts().empty());
    }

    DeleteFileW(renderer.c_str());
    ASSERT_TRUE(MoveFileExW(parked.c_str(), renderer.c_str(), MOVEFILE_REPLACE_EXISTING));
}

} // namespace

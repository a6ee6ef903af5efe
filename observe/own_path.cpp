// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "own_path.h"

#include "renderer_rules.h"

#include <windows.h>

namespace observe
{

std::wstring OwnPath()
{
    // Microsoft's page "GetModuleFileNameW function": a path that does not fit is cut and the
    // whole capacity returned.
    std::wstring path(PathCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(PathCapacity));
    path.resize(length < PathCapacity ? length : 0);
    return path;
}

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, FolderLength(path));
}

std::wstring OwnFolder()
{
    return FolderOf(OwnPath());
}

} // namespace observe

// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
#include "paths.h"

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

std::wstring FullPath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return path;
    full.resize(length);
    return full;
}

} // namespace observe

// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Paths: the running program's own path and folder, read whole, a path's folder and its full form.
#pragma once

#include <string>

namespace observe
{

// The running program's full path (GetModuleFileNameW); empty when it cannot be read whole.
std::wstring OwnPath();

// The folder of a full path with its trailing separator, as the launcher takes its own.
std::wstring FolderOf(const std::wstring& path);

// The running program's folder with its trailing separator; empty when its path cannot be read.
std::wstring OwnFolder();

// The full form of a path, taken from the working folder (GetFullPathNameW); the path itself when
// it has none.
std::wstring FullPath(const std::wstring& path);

} // namespace observe

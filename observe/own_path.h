// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// The running program's own path and folder, read whole, and the folder of a path.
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

} // namespace observe

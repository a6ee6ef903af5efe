// Copyright (c) 2026 The Quorvel developers
// SPDX-License-Identifier: MIT
// Files: a file read whole, as the tools and the tests read logs, tables and /proc.
#pragma once

#include <optional>
#include <string>

namespace observe
{

// The file's bytes, read to its end (so a file that tells no size, as Linux's /proc through Wine's
// Z: drive, is read whole too); nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::wstring& path);

} // namespace observe

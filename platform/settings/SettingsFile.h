#pragma once
// Reads a desktop settings file without letting it stall or flood the program: only a
// regular file is read (a symbolic link counts as what it points to), it is opened without
// blocking (a FIFO, a device or a terminal never holds the caller up), and at most
// SettingsFileMaxBytes of it (a larger file counts as unreadable). It does not parse what
// it reads.

#include <cstddef>
#include <optional>
#include <string>

// A real desktop settings file is a few kilobytes.
inline constexpr std::size_t SettingsFileMaxBytes = 1024 * 1024;

// The file's bytes; nullopt when it is missing, not a regular file, larger than
// SettingsFileMaxBytes, or cannot be opened or read.
std::optional<std::string> ReadSettingsFile(const std::string& path);

#pragma once
// Reads one group of a file in KDE's INI dialect (plasma-localerc, kdeglobals): "[Group]"
// lines, "key=value" lines, "#" comments, keys that may carry flags such as "[$i]", spaces
// around keys and values, CR LF line ends. It does not read the file, nor interpret a value.

#include <map>
#include <string>
#include <string_view>

// The entries of the group named `group` (without its brackets), a later entry of a key
// winning over an earlier one; empty when the text has no such group.
std::map<std::string, std::string, std::less<>> ReadKdeConfigGroup(std::string_view text,
                                                                   std::string_view group);

// Built-in resources: files of the resources/ folder, compiled into the program by cmake/embed_resources.cmake
// and found by their exact name, which is the file's path below that folder ("s/config" is resources/s/config).
//
// A name is never a path: it is one or more segments of letters, digits, '.', '_' and '-', joined by '/', and no
// segment is "." or "..". Nothing here touches the file system, so a name from outside cannot reach a file.
// Adding a resource is adding a file to resources/; the next build embeds it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace mg {

/// One embedded file.
struct ResourceEntry {
    std::string_view name;
    std::span<const unsigned char> bytes;
};

/// Whether a text is a well-formed resource name (and so not a path).
bool isResourceName(std::string_view name);

/// A catalogue of embedded files, looked up by exact name.
class Resources {
public:
    /// The catalogue of these entries; the bytes must outlive it (embedded ones live as long as the program).
    explicit Resources(std::span<const ResourceEntry> entries);
    /// The files of resources/.
    static const Resources& builtin();

    /// The bytes of the resource of exactly that name; none for an unknown or ill-formed name.
    std::optional<std::span<const unsigned char>> find(std::string_view name) const;
    /// The same bytes, read as text.
    std::optional<std::string_view> text(std::string_view name) const;
    /// Every name, sorted.
    std::vector<std::string_view> names() const;

private:
    std::vector<ResourceEntry> entries_;  ///< sorted by name
};

/// The entries embedded from resources/, defined by the generated source.
std::span<const ResourceEntry> builtinResourceEntries();

}  // namespace mg

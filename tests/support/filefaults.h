#pragma once

#include <QString>

#include <functional>

namespace jxc::test {

/// A disk that fails to remove a file: while it lives, the next `times` removals of `path` by this
/// process (unlink, the program's own and SQLite's) fail with `errnum`, and the file stays.
class RemovalFault
{
public:
    explicit RemovalFault(const QString &path, int errnum, int times = 1);
    ~RemovalFault();
    RemovalFault(const RemovalFault &) = delete;
    RemovalFault &operator=(const RemovalFault &) = delete;

    /// How many removals it failed so far.
    int failed() const;
};

/// While it lives, `before` runs on the calling thread right before each rename of this process
/// onto `target`: what another program does at that moment.
class BeforeRename
{
public:
    BeforeRename(const QString &target, std::function<void()> before);
    ~BeforeRename();
    BeforeRename(const BeforeRename &) = delete;
    BeforeRename &operator=(const BeforeRename &) = delete;

    /// How many renames onto the target it saw.
    int calls() const;
};

namespace detail {
/// For the stand-ins of unlink and rename: whether this removal fails (*errnum then says how),
/// and what runs before a rename onto `to`.
bool removalFails(const char *path, int *errnum);
void beforeRenameOnto(const char *to);
} // namespace detail

} // namespace jxc::test

#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// The copy of files between folders, in place of the shell's file operation: it asks before it
// replaces a file or creates a folder, reports its progress and its errors, and can be cancelled.
namespace jxc {

/// How a copy talks to its user. Every member must be set but `waiting`.
struct CopyDialogs
{
    /// A Yes/No question (a file to replace, a folder to create); true for Yes.
    std::function<bool(const QString &question)> ask;
    /// Bytes copied of all; false when the user cancelled.
    std::function<bool(qint64 done, qint64 total)> progress;
    /// A copy that failed, said once.
    std::function<void(const QString &message)> error;
    /// Work of an amount not known beforehand that follows a copy (the check of a copied file,
    /// the steps of its upgrade), said again now and then while it runs, in the words of the
    /// step it is in; false when the user cancelled. A later report of progress ends it (one of
    /// all done: nothing more to show).
    std::function<bool(const QString &what)> working;
    /// A copy that goes on with nothing new to report (a disk that holds a block, the flush of
    /// the copy), asked about every 100 ms meanwhile: the events run; false when the user
    /// cancelled. Unset, the copy reports from the thread that copies, and waits with it.
    std::function<bool()> waiting = {};
};

enum class CopyResult { Completed, Cancelled, Failed };

/// The way copyFileBytes moves the bytes: in the kernel where the file systems allow it, or
/// always through blocks read and written (what the kernel copy falls back to).
enum class ByteCopy { Kernel, Blocks };

/// Why copyFileBytes stopped: 0 when it copied every byte, else the errno of the failure, and
/// whether it failed reading the source (a source shorter than asked reads as EIO) or writing.
struct ByteCopyFailure
{
    int error = 0;
    bool reading = false;
    explicit operator bool() const { return error != 0; }
};

/// What the read-back of a copy sums of the bytes the copy wrote, read from the new file.
struct WrittenSums
{
    QByteArray key; ///< when not empty, their HMAC-SHA-256 keyed with it into `mac`
    QByteArray mac;
};

/// Copies the first `size` bytes of the open file `from` (at their offsets: the file's own position
/// is neither used nor moved) to the start of the open, empty file `to`. The kernel copies file to
/// file (copy_file_range) unless `way` is Blocks or the file systems refuse it; then blocks of 4 MB
/// go through memory. Each block's writeback starts once it is written, and the copy waits for the
/// disk to take all but its last 32 MB, so that what `progress` hears as copied is nearly all on
/// the disk and a flush after finds little left; the caller still flushes. When `sums` asks for a
/// keyed hash, the bytes written are read back from `to` (which must be open for reading too then)
/// on a thread of its own while the copy goes on, and summed; that thread is stopped and joined
/// however the copy ends, an exception of `progress` included. `progress` (when set) hears the
/// bytes copied after each block; false stops the copy with ECANCELED. Once every byte is written,
/// `copied` (when set) is called: `from` is no longer read after it. With `flush`, `to` is then
/// flushed while the read-back still sums the last bytes (the two would otherwise wait in turn); a
/// flush that fails is a failure of writing. With `waiting`, the bytes go on a thread of their own
/// and `progress` is still called on this one, in turn with the copy; while no report is due
/// `waiting` is asked every 100 ms (false stops the copy at its next report, or cancels it once
/// written). `copied` is then called on the copy's thread.
ByteCopyFailure copyFileBytes(int from, int to, qint64 size, WrittenSums *sums,
                              const std::function<bool(qint64 done)> &progress = {},
                              ByteCopy way = ByteCopy::Kernel, bool flush = false,
                              const std::function<void()> &copied = {},
                              const std::function<bool()> &waiting = {});

/// Copies a file, or the regular files of a folder whose names match a wildcard pattern (the
/// source "folder/*.jpg", matched without regard to case), into a folder. A missing folder is
/// created (0700) after a Yes; an existing file is replaced after a Yes (a No skips that file).
/// Each file is written under a temporary name beside its target, 0600 from its first byte,
/// flushed to the disk and renamed over it when complete (the folder flushed after), so a target
/// is never left half written. A failed write says why in words (a full disk names its folder). A pattern
/// that matches nothing copies nothing and completes. A source that is not a regular file (a
/// pipe, a socket, a device) is not read, and a target that is a link is not replaced: Failed,
/// said.
CopyResult copyIntoFolder(const QString &source, const QString &folder, const CopyDialogs &dialogs);

/// Copies one file to `target` in the same way: after a Yes when `target` exists (a No is
/// Cancelled), under a temporary name, renamed over `target` when complete. *sums (when given)
/// takes the sums it asks for of the bytes the copy wrote. A `target` that is itself a temporary
/// name of the caller's is not what the user knows: with `shownAs` a failed write says that file
/// (the one the user chose) could not be copied, and why.
CopyResult copyFileTo(const QString &source, const QString &target, const CopyDialogs &dialogs,
                      WrittenSums *sums = nullptr, const QString &shownAs = QString());

/// Puts a complete file in place of `target` by renaming it (the folder flushed after), after a
/// Yes when `target` exists (a No, or a cancel, removes the file). Failed when the rename fails
/// or `target` is a link, which is never renamed over (the file is removed; said). The file it
/// replaces, and one it removes, is freed on a thread of its own (FreedAside), as every file a
/// copy replaces or gives up. With `dialogs.waiting` the rename and the flush go beside this
/// thread (runBeside), which asks it meanwhile; the file is placed whatever it answers.
CopyResult placeFile(const QString &file, const QString &target, const CopyDialogs &dialogs);

/// Runs `work` on a thread of its own while this one asks `waiting` about every 100 ms (the
/// events run, as a copy asks it). False from `waiting`, or an exception of it, sets `stop`, which
/// the work hears between its steps, and it is not asked again; the work's thread ends and is
/// joined whatever this one heard, and an exception of either is thrown again then (this thread's
/// first). Without `waiting`, or without a thread to start, the work runs here.
void runBeside(const std::function<void(const std::atomic<bool> &stop)> &work,
               const std::function<bool()> &waiting);

/// Deletes the regular files directly in the folder that match the wildcard pattern, outright;
/// sub-folders, links and what they point at stay, and a folder that is itself a link is not
/// entered. Gives the names that could not be deleted (the folder's own name for a link). With
/// `waiting` the files go on a thread of their own (thousands of pictures take a while), and
/// `waiting` is asked about every 100 ms on this one meanwhile, as a copy asks it: false stops the
/// deletion before its next file (*stopped, when given, is then true; what is left is not counted
/// as kept), and what it throws is thrown again once the deletion has stopped.
QStringList deleteMatchingFiles(const QString &folder, const QString &pattern,
                                const std::function<bool()> &waiting = {}, bool *stopped = nullptr);

/// A free temporary name beside a file: its folder, a dot, its name and a random tail
/// (".name.<12 hex digits>.part").
QString temporaryNameBeside(const QString &file);

/// Removes the temporary files a killed copy left in a folder: every ".name.<12 hex digits>.part"
/// and the files SQLite keeps beside one (-journal, -wal, -shm).
void sweepTemporaryFiles(const QString &folder);

/// Whether two paths name one file or folder: their canonical forms where they exist (another
/// spelling, or a link, is the same), else their cleaned absolute forms.
bool samePath(const QString &a, const QString &b);

} // namespace jxc

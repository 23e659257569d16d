// A library the program loads by its file name when it first needs it instead of linking it, so
// a start that does not need it yet never waits for it: looks up the functions it is asked for and
// says what was missing. The loaded library stays for the run.
#pragma once

#include <string>

namespace engine {

class SharedLibrary {
public:
    /// Loads `fileName`; `ok()` says whether it could, and `why()` why not.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    /// Unloads it unless every function asked for was found (then it stays for the run).
    ~SharedLibrary();

    /// Sets `fn` to the function `name`; a missing one makes the library not ok.
    template <typename Fn>
    void Find(Fn& fn, const char* name) {
        fn = reinterpret_cast<Fn>(Lookup(name));
    }

    /// The file an SDL2 companion library `name` ("SDL2_image") is loaded by on this system.
    static std::string FileNameOf(const std::string& name);

    bool ok() const { return handle_ && why_.empty(); }
    const std::string& why() const { return why_; }

private:
    void* Lookup(const char* name);

    std::string fileName_;
    void* handle_ = nullptr;
    std::string why_;
};

/// A table of a library's functions, filled by `Fill` (calls of SharedLibrary::Find) once a run,
/// at the first Get (from any thread; another caller meanwhile waits for it).
template <typename Table, void (*Fill)(SharedLibrary&, Table&)>
class LibraryOnce {
public:
    /// The table, or nullptr (with `why`) when the library or one of its functions is missing.
    static const Table* Get(const char* fileName, std::string* why) {
        static const Loaded loaded(fileName);  // thread-safe, once a run
        if (!loaded.library.ok() && why) *why = loaded.library.why();
        return loaded.library.ok() ? &loaded.table : nullptr;
    }

private:
    struct Loaded {
        explicit Loaded(const char* fileName) : library(fileName) { Fill(library, table); }
        SharedLibrary library;
        Table table;
    };
};

}  // namespace engine

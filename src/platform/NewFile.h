#pragma once

#include "Descriptor.h"

#include <string>
#include <string_view>

#include <sys/types.h>

#include <variant>

// A new file in a folder that has no name until it is whole, so that a process killed while
// it writes leaves nothing behind. Where the file system keeps no unnamed files it has a
// temporary name from the start. A temporary name goes with the file unless released.
class NewFile
{
public:
    // In the folder of stem, under names that begin with stem; a temporary name, where one
    // is needed, begins with temporaryStem where one is given, so that a folder's owner can
    // tell whose it was.
    static std::variant<NewFile, int> create(const std::string &stem, mode_t mode,
                                             const std::string &temporaryStem = {});

    NewFile(NewFile &&other) noexcept;
    NewFile &operator=(NewFile &&) = delete;
    ~NewFile();

    int fd() const { return m_file.get(); }

    // A name of its own, stem, six random characters and the suffix; the name or the error
    // number.
    std::variant<std::string, int> name(std::string_view suffix = {});
    // Exactly that name, which must not be taken (EEXIST); 0 or the error number.
    int nameExactly(const std::string &path);
    // The name is no longer the file's to remove: it was renamed or is to stay.
    void release() { m_name.clear(); }
    // The open file, for use after this is gone.
    Descriptor takeFile() { return std::move(m_file); }

private:
    NewFile(Descriptor file, std::string stem, std::string name);
    // Links the unnamed file to path; 0 or the error number.
    int link(const std::string &path) const;

    Descriptor m_file;
    std::string m_stem;
    std::string m_name; // empty while unnamed
    bool m_unnamed;
};

#pragma once

#include <string>
#include <string_view>

namespace zavolo {

// A folder of downloaded pictures under the writable path, one file "<folder>/img_<type>_<id>.png" for each picture
// of type 0 or 1, with a dated index "<folder>/config.xml": an entry for every save, keyed "<seconds>_<type>_<id>" by
// the save's time since the epoch, with its local date-time "%Y-%m-%d %H:%M:%S" as the value. Since the keys begin
// with the time, the index lists the oldest saves first. The icon cache and the picture wall each keep one. A plain
// value that holds only the folder's name. GL thread only.
class PictureFolder {
public:
    static constexpr int kTypeCount = 2;

    explicit PictureFolder(std::string folder);

    // "" for a type other than 0 and 1.
    std::string picturePath(int id, int type) const;
    std::string indexPath() const;

    // Writes the bytes as the picture, in place of an earlier one, and indexes the save. Answers the picture's path,
    // or "" when there is nothing to write or it could not be written; a picture that was not written is not indexed.
    std::string save(int id, int type, std::string_view bytes) const;
    // Deletes the picture and forgets the engine's copy of it.
    void remove(int id, int type) const;
    // Deletes, oldest first, at most `maxCount` pictures whose saves are more than `days` days old, with their index
    // entries. An entry whose key or date cannot be read is left as it is.
    void removeExpired(int days, int maxCount) const;

private:
    std::string m_folder;
};

}  // namespace zavolo

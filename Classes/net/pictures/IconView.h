#pragma once

#include <string>

#include "core/Zavolo.h"
#include "engine/ui/Widget.h"
#include "net/pictures/IconType.h"

namespace engine {
class Clipper;
}

namespace zavolo {

// The round picture of a user or a club that seats, list rows and profiles show. It shows a placeholder at once (a
// given file, or the type's default picture), asks the icon cache for the real picture and puts it in place, clipped
// to the stencil and ringed by a border, when it comes; a small "..." stands on it while the picture downloads. A
// reused avatar shows only the picture of its newest request. GL thread only.
class IconView : public Widget {
public:
    struct IconData {
        int id = -1;  // 0 or below fetches nothing.
        IconType type = IconTypeUser;
        std::string path;  // Shown until the fetched picture is there; "" for the type's default picture.
    };

    static constexpr const char* kDefaultStencil = "res/ui/common/user_ico_stencil.png";
    static constexpr const char* kBorder = "res/ui/common/user_ico_border.png";
    static constexpr const char* kBorderName = "ImgBorder";
    static constexpr const char* kDefaultIconName = "DefaultIcon";
    static constexpr const char* kDownloadingName = "Downloading";
    static constexpr const char* kDownloadingText = "...";
    static constexpr int kDownloadingTag = 2;
    // The border ring stands out of the picture by this share of its width.
    static constexpr float kBorderMargin = 0.036F;

    // A new view; "" is the default stencil. Null when it cannot be made.
    static IconView* create(const IconData& data, const std::string& stencil);
    static IconView* create(const IconData& data);
    // The default user picture, fetching nothing.
    static IconView* create();
    // An avatar in the place that a layout keeps for it: of the size of `place` and at its position, added to
    // `parent`, fetching the picture of `data`.
    static IconView* addInPlaceOf(Node& parent, const Node& place, const IconData& data);
    // A row's picture: hides the image that marks its place in the layout and puts a new view there, beside it in
    // the same parent, scaled on each axis to the image's size. Null when it cannot be made.
    static IconView* createInPlaceOf(Node& place, const IconData& data);

    IconView() = default;
    ~IconView() override;

    bool initWithData(const IconData& data, const std::string& stencil);

    // Shows the data's placeholder and fetches its picture, in place of any earlier request.
    void updateIcon(const IconData& data);
    // Stops waiting and shows the image file, "" for the current type's default picture.
    void resetIcon(const std::string& path);
    // Whether placeholders are clipped too; from the next picture change on.
    void setDefaultIconClipping(bool clip) { m_defaultIconClipping = clip; }

    // The icon cache's calls.
    void onImageStartDownload();
    void onImageDownloadCallback(bool ok, const std::string& path);

    int iconId() const { return m_iconId; }
    IconType iconType() const { return m_iconType; }
    Clipper* clipper() const { return m_clipper; }

private:
    void reloadTexture(const std::string& path, bool isDefault);
    void removeDownloadingLabel();

    Size m_size;
    bool m_defaultIconClipping = false;
    std::string m_stencil;
    int m_iconId = -1;
    IconType m_iconType = IconTypeUser;
    Clipper* m_clipper = nullptr;
};

}  // namespace zavolo

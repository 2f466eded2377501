// Lays the frames of the looks run side by side: for each language, sheets of frames scaled to a third, each with its
// name under it, so that a person sees every screen at once.
//
//     contact_sheets <screens folder>
//
// reads <folder>/sheet/<name>_en.png and <name>_zh.png and writes <folder>/sheet-en-1.png, sheet-zh-1.png and on.

#include <SDL.h>
#include <SDL_image.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/SanitizerOptions.h"

namespace {

// Turns a folder of screenshots into contact sheets, a grid of 6 by 4 cells at most, separately
// for English and Chinese. For each language main gathers the sorted frames, cuts them into runs
// of 24 and hands each run to writeSheet. That loads one frame at a time, scales it into its cell,
// has drawName put the caption beneath and saves the sheet as a PNG. The first sheet that fails
// ends the run, while sheets already written stay on disk.
constexpr int kColumns = 6;
constexpr int kRows = 4;
constexpr int kCellWidth = 250;
constexpr int kCellHeight = 445;
constexpr int kGap = 16;
constexpr int kNameHeight = 36;

// Lets every return from writeSheet, early ones included, free the surfaces it holds.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The frames of one language, by name.
std::vector<std::filesystem::path> framesOf(const std::filesystem::path& folder, const std::string& language) {
    std::vector<std::filesystem::path> frames;
    const std::string ending = "_" + language + ".png";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The strict comparison leaves out a file called just "_en.png", so writeSheet has a name
        // left once it cuts the ending.
        if (name.size() > ending.size() && name.ends_with(ending))
            frames.push_back(entry.path());
    }
    // A directory is listed in no particular order; sorting keeps frames in the same cells from
    // run to run.
    std::ranges::sort(frames);
    return frames;
}

// Writes `name` centred in the strip under a cell, in dark grey on the sheet's light ground.
void drawName(SDL_Surface& sheet, const std::string& name, int x, int y) {
    // The strip starts out transparent, so the blit below lays only the letters over the sheet.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCellWidth + kGap, kNameHeight);
    cairo_t* cairo = cairo_create(strip);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("Sans 13");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, name.c_str(), -1);
    pango_layout_set_width(layout, (kCellWidth + kGap) * PANGO_SCALE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    // A name too wide for the strip loses its middle and keeps both ends, on one line.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
    cairo_set_source_rgb(cairo, 0.2, 0.24, 0.27);
    cairo_move_to(cairo, 0, 6);
    pango_cairo_show_layout(cairo, layout);
    // Cairo must finish its drawing before its pixels are read directly.
    cairo_surface_flush(strip);
    // This surface borrows cairo's pixels without copying them, so it is released below before the
    // strip that owns them.
    Surface words{SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(strip), kCellWidth + kGap,
                                                     kNameHeight, 32, cairo_image_surface_get_stride(strip),
                                                     SDL_PIXELFORMAT_ARGB8888)};
    // Half a gap sticks out on either side of the cell, so neighbouring strips meet without
    // overlapping.
    SDL_Rect to{x - kGap / 2, y, kCellWidth + kGap, kNameHeight};
    SDL_BlitSurface(words.get(), nullptr, &sheet, &to);
    words.reset();
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_destroy(strip);
}

// Returns false when the sheet cannot be created, a frame cannot be read or the PNG cannot be
// saved. An unreadable frame leaves no file for this sheet, since saving comes last.
bool writeSheet(const std::vector<std::filesystem::path>& frames, const std::filesystem::path& to) {
    // Rounds up, so a short last sheet is only as tall as it needs: 7 frames give (7 + 5) / 6 = 2
    // rows.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    const int width = kGap + kColumns * (kCellWidth + kGap);
    const int height = kGap + rows * (kCellHeight + kNameHeight + kGap);
    Surface sheet{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    if (!sheet)
        return false;
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 236, 239, 241));
    for (std::size_t index = 0; index < frames.size(); ++index) {
        // Cells fill row by row. Index 7 is column 1, row 1, so x = 16 + 266 = 282 and y = 16 +
        // 497 = 513.
        const int x = kGap + static_cast<int>(index % kColumns) * (kCellWidth + kGap);
        const int y = kGap + static_cast<int>(index / kColumns) * (kCellHeight + kNameHeight + kGap);
        Surface loaded{IMG_Load(frames[index].c_str())};
        if (!loaded) {
            std::fprintf(stderr, "contact_sheets: cannot read %s: %s\n", frames[index].c_str(), IMG_GetError());
            return false;
        }
        Surface frame{SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0)};
        SDL_Rect cell{x, y, kCellWidth, kCellHeight};
        // Copies the frame's pixels as they are instead of mixing transparent ones with the
        // ground.
        SDL_SetSurfaceBlendMode(frame.get(), SDL_BLENDMODE_NONE);
        // The whole frame is stretched to the cell, whatever its own proportions.
        SDL_BlitScaled(frame.get(), nullptr, sheet.get(), &cell);
        std::string name = frames[index].stem().string();
        // Cuts "_en" or "_zh" off the stem; the 3 holds only for two-letter language codes.
        name = name.substr(0, name.size() - 3);
        drawName(*sheet, name, x, y + kCellHeight);
    }
    return IMG_SavePNG(sheet.get(), to.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact_sheets <screens folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder / "sheet")) {
        std::fprintf(stderr, "contact_sheets: no frames in %s\n", (folder / "sheet").c_str());
        return 1;
    }
    int written = 0;
    for (const std::string language : {"en", "zh"}) {
        const std::vector<std::filesystem::path> frames = framesOf(folder / "sheet", language);
        constexpr std::size_t kPerSheet = kColumns * kRows;
        // With 30 frames, first takes 0 and 24, giving sheet 1 with 24 frames and sheet 2 with 6.
        // A language without frames gets no sheet.
        for (std::size_t first = 0; first < frames.size(); first += kPerSheet) {
            const std::vector<std::filesystem::path> part(
                frames.begin() + static_cast<std::ptrdiff_t>(first),
                frames.begin() + static_cast<std::ptrdiff_t>(std::min(frames.size(), first + kPerSheet)));
            const auto to = folder / ("sheet-" + language + "-" + std::to_string(first / kPerSheet + 1) + ".png");
            if (!writeSheet(part, to))
                return 1;
            std::printf("%s: %zu frames\n", to.c_str(), part.size());
            ++written;
        }
    }
    // Finding no frames in either language counts as a failure too.
    return written > 0 ? 0 : 1;
}

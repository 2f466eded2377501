// Saves what an X window shows now as a PNG, so that a run of the real launcher leaves pictures of its steps.
// Usage: grab_window WINDOW-ID FILE.png

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: grab_window WINDOW-ID FILE.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "grab_window: no display\n");
        return 1;
    }
    // Base 0 lets the id be written either way: 0x1a is read as hexadecimal and 26 as decimal, and
    // both name the same window.
    const auto window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "grab_window: no window %s\n", argv[1]);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "grab_window: cannot read the window's pixels\n");
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < image->height; ++y) {
        // Rows are stepped by pitch and not by width * 3, since SDL may pad each row: 5 pixels
        // fill 15 bytes, but the next row can begin at byte 16.
        auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The fixed shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x2a80ff is stored as
            // the bytes 42, 128, 255.
            row[x * 3] = static_cast<unsigned char>((pixel & image->red_mask) >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>((pixel & image->green_mask) >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixel & image->blue_mask);
        }
    }
    // The result is kept until the surface, the image and the display are released, so a failed
    // save is reported only after the same clean-up as a good one.
    const int saved = IMG_SavePNG(surface, argv[2]);
    SDL_FreeSurface(surface);
    XDestroyImage(image);
    XCloseDisplay(display);
    if (saved != 0) {
        std::fprintf(stderr, "grab_window: cannot write %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}

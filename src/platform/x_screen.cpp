/* x_screen.cpp: one short conversation with the X server, so that the zoom can be chosen
   before the application object exists. */
#include "platform/x_screen.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {
// Asks the X server, over a connection of its own, where the primary screen lies and how much of
// it windows may use. x_primary_screen checks the environment and connects, then calls
// primary_rect and work_area; either may come back with nothing, and then the whole root window
// stands in for the screen, or the screen for the work area. Each request is followed at once by
// the wait for its reply, a malloc'd block that t_reply frees.
template <class T> struct t_freed {
    void operator()(T* p) const { std::free(p); }
};
template <class T> using t_reply = std::unique_ptr<T, t_freed<T>>;

bool runs_on_x()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // With a display set, no platform named counts as X. Only the start is compared: "xcb;wayland"
    // passes, "wayland;xcb" does not.
    return !platform || !*platform || std::string_view(platform).starts_with("xcb");
}

std::optional<QRect> crtc_rect(xcb_connection_t* x, xcb_randr_output_t output, xcb_timestamp_t when)
{
    const t_reply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(x, xcb_randr_get_output_info(x, output, when), nullptr));
    // An output that is unplugged or switched off has no CRTC, and so no place on the root window.
    if (!info || info->crtc == XCB_NONE)
        return std::nullopt;
    const t_reply<xcb_randr_get_crtc_info_reply_t> crtc(
        xcb_randr_get_crtc_info_reply(x, xcb_randr_get_crtc_info(x, info->crtc, when), nullptr));
    if (!crtc || crtc->width == 0 || crtc->height == 0)
        return std::nullopt;
    return QRect(crtc->x, crtc->y, crtc->width, crtc->height);
}

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    // The 1 asks only for an atom that exists already: a name no client has used gives
    // XCB_ATOM_NONE instead of being created.
    const t_reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Up to `count` 32-bit values of a property of the root window.
std::vector<std::uint32_t> root_cardinals(xcb_connection_t* x, xcb_window_t root, const char* name, std::uint32_t count)
{
    const xcb_atom_t property = atom(x, name);
    if (property == XCB_ATOM_NONE)
        return {};
    const t_reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, root, property, XCB_ATOM_CARDINAL, 0, count), nullptr));
    // A property that is not set comes back with format 0.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 16 bytes make 4 values; they are copied because the reply is
    // freed on return.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// RandR's primary output, else the first one lit.
std::optional<QRect> primary_rect(xcb_connection_t* x, const xcb_screen_t* root)
{
    const t_reply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        x, xcb_randr_get_screen_resources_current(x, root->root), nullptr));
    if (!resources)
        return std::nullopt;
    // Later queries carry this list's stamp, so that the server can tell if the configuration has
    // changed since.
    const xcb_timestamp_t when = resources->config_timestamp;
    const t_reply<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(x, xcb_randr_get_output_primary(x, root->root), nullptr));
    if (primary && primary->output != XCB_NONE)
        if (const auto rect = crtc_rect(x, primary->output, when))
            return rect;
    // Points into the resources reply, which must outlive the loop.
    const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_current_outputs_length(resources.get()); ++i)
        if (const auto rect = crtc_rect(x, outputs[i], when))
            return rect;
    return std::nullopt;
}

// The window manager's work area of the current desktop, where it tells one.
std::optional<QRect> work_area(xcb_connection_t* x, xcb_window_t root)
{
    const std::vector<std::uint32_t> current = root_cardinals(x, root, "_NET_CURRENT_DESKTOP", 1);
    const std::uint32_t desktop = current.empty() ? 0 : current[0];
    // Each desktop has four values: x, y, width, height. For desktop 2, 12 values are asked for
    // and its own start at index 8.
    const std::vector<std::uint32_t> areas = root_cardinals(x, root, "_NET_WORKAREA", 4 * (desktop + 1));
    if (areas.size() < 4 * (desktop + 1))
        return std::nullopt;
    const std::uint32_t* a = &areas[4 * desktop];
    return QRect(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
}
} // namespace

std::optional<t_x_screen> x_primary_screen()
{
    if (!runs_on_x())
        return std::nullopt;
    int screen_number = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, &screen_number),
                                                                                     xcb_disconnect);
    xcb_connection_t* x = connection.get();
    // xcb_connect returns a connection object even when it fails, so failure shows only here.
    if (xcb_connection_has_error(x))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screen_number && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    // Points into the connection's setup data, valid only until the disconnect.
    const xcb_screen_t* root = screens.data;
    const QRect screen = primary_rect(x, root).value_or(QRect(0, 0, root->width_in_pixels, root->height_in_pixels));
    // The work area spans every screen: the primary's part of it.
    const QRect area = work_area(x, root->root).value_or(screen) & screen;
    // A work area wholly on another monitor leaves an empty overlap: one spanning x 0 to 1919
    // misses a screen that starts at 1920, which is then given whole.
    return t_x_screen{screen, area.isEmpty() ? screen : area};
}

/* x_screen.cpp: one short conversation with the X server, so that the zoom can be chosen
   before the application object exists. */
#include "platform/x_screen.h"

#include <cstdlib>
#include <memory>
#include <string_view>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {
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
    return !platform || !*platform || std::string_view(platform).starts_with("xcb");
}

std::optional<QSize> crtc_size(xcb_connection_t* x, xcb_randr_output_t output, xcb_timestamp_t when)
{
    const t_reply<xcb_randr_get_output_info_reply_t> info(
        xcb_randr_get_output_info_reply(x, xcb_randr_get_output_info(x, output, when), nullptr));
    if (!info || info->crtc == XCB_NONE)
        return std::nullopt;
    const t_reply<xcb_randr_get_crtc_info_reply_t> crtc(
        xcb_randr_get_crtc_info_reply(x, xcb_randr_get_crtc_info(x, info->crtc, when), nullptr));
    if (!crtc || crtc->width == 0 || crtc->height == 0)
        return std::nullopt;
    return QSize(crtc->width, crtc->height);
}
} // namespace

std::optional<QSize> x_primary_screen_size()
{
    if (!runs_on_x())
        return std::nullopt;
    int screen_number = 0;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, &screen_number),
                                                                                     xcb_disconnect);
    xcb_connection_t* x = connection.get();
    if (xcb_connection_has_error(x))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screen_number && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;
    const xcb_screen_t* root = screens.data;
    const QSize whole(root->width_in_pixels, root->height_in_pixels);

    const t_reply<xcb_randr_get_screen_resources_current_reply_t> resources(xcb_randr_get_screen_resources_current_reply(
        x, xcb_randr_get_screen_resources_current(x, root->root), nullptr));
    if (!resources)
        return whole;
    const xcb_timestamp_t when = resources->config_timestamp;
    const t_reply<xcb_randr_get_output_primary_reply_t> primary(
        xcb_randr_get_output_primary_reply(x, xcb_randr_get_output_primary(x, root->root), nullptr));
    if (primary && primary->output != XCB_NONE)
        if (const auto size = crtc_size(x, primary->output, when))
            return size;
    const xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
    for (int i = 0; i < xcb_randr_get_screen_resources_current_outputs_length(resources.get()); ++i)
        if (const auto size = crtc_size(x, outputs[i], when))
            return size;
    return whole;
}

/* stamps.h: drawing calls remembered as the pixels they cover, laid down again in any colours. */
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Aliased drawing in opaque colours covers the same pixels whatever the colours. So a call
// made once in marker colours, on an image of the same size and scale, shows which pixels its
// line covers and which its fill; laying those down again in the call's own colours is the call
// itself, at the cost of a copy. Worth it for the few shapes drawn over and over in a small
// box (a diagram's sails, a dial's needle), where stroking a wide pen costs far more.
class t_stamps {
public:
    // Draws the call with the given colours for its line and its fill.
    using t_call = std::function<void(QPainter&, const QColor& line, const QColor& fill)>;

    // Lays the call named by key down on image, which it changes only within area (device
    // pixels). False when the call mixes colours (it cannot be stamped): draw it as it is.
    bool lay(QImage& image, const std::vector<int>& key, QRect area, const t_call& call, QRgb line, QRgb fill);

private:
    struct t_run {
        int y, x, length;
        bool line; // else fill
    };
    struct t_stamp {
        std::vector<t_run> runs;
        bool exact = true;
    };
    struct t_key_hash {
        std::size_t operator()(const std::vector<int>& key) const;
    };

    t_stamp made(QRect area, const t_call& call);

    QImage scratch_; // the image's size and scale, where calls are made in marker colours
    std::unique_ptr<QPainter> painter_; // open on the scratch image from call to call
    std::unordered_map<std::vector<int>, t_stamp, t_key_hash> stamps_;
};

/* stamps.cpp: drawing calls remembered as runs of pixels. */
#include "platform/stamps.h"

#include <QPainter>
#include <algorithm>

namespace {
const QRgb marker_none = qRgb(0x12, 0x34, 0x56);
const QRgb marker_line = qRgb(0xff, 0, 0);
const QRgb marker_fill = qRgb(0, 0, 0xff);
// Beyond the area a call may change: ink found there means the area was wrong, so the call is
// drawn as it is rather than trusted to a stamp.
constexpr int ring = 4;
// Enough for every shape a small box draws in a race; forgetting all of them at once keeps
// the store simple, and they are remembered again as they come.
constexpr std::size_t most_stamps = 4096;
}

std::size_t t_stamps::t_key_hash::operator()(const std::vector<int>& key) const
{
    std::size_t h = 1469598103934665603ull;
    for (const int k : key)
        h = (h ^ static_cast<std::uint32_t>(k)) * 1099511628211ull;
    return h;
}

bool t_stamps::lay(QImage& image, const std::vector<int>& key, QRect area, const t_call& call, QRgb line, QRgb fill)
{
    if (image.format() != QImage::Format_RGB32)
        return false;
    if (scratch_.size() != image.size() || scratch_.devicePixelRatio() != image.devicePixelRatio()) {
        painter_ = nullptr;
        scratch_ = QImage(image.size(), QImage::Format_RGB32);
        scratch_.setDevicePixelRatio(image.devicePixelRatio());
        stamps_.clear();
    }
    auto found = stamps_.find(key);
    if (found == stamps_.end()) {
        if (stamps_.size() >= most_stamps)
            stamps_.clear();
        found = stamps_.emplace(key, made(area, call)).first;
    }
    const t_stamp& stamp = found->second;
    if (!stamp.exact)
        return false;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const t_run& run : stamp.runs) {
        auto* pixels = reinterpret_cast<QRgb*>(bits + run.y * stride) + run.x;
        std::fill(pixels, pixels + run.length, run.line ? line : fill);
    }
    return true;
}

t_stamps::t_stamp t_stamps::made(QRect area, const t_call& call)
{
    const QRect scanned = area.adjusted(-ring, -ring, ring, ring) & scratch_.rect();
    t_stamp stamp;
    if (scanned.isEmpty())
        return stamp;
    uchar* const bits = scratch_.bits();
    const qsizetype stride = scratch_.bytesPerLine();
    for (int y = scanned.top(); y <= scanned.bottom(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(pixels + scanned.left(), pixels + scanned.right() + 1, marker_none);
    }
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&scratch_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    call(*painter_, QColor::fromRgb(marker_line), QColor::fromRgb(marker_fill));
    for (int y = scanned.top(); y <= scanned.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(bits + y * stride);
        for (int x = scanned.left(); x <= scanned.right();) {
            const QRgb p = pixels[x];
            if (p == marker_none) {
                ++x;
                continue;
            }
            if ((p != marker_line && p != marker_fill) || !area.contains(x, y)) {
                stamp.exact = false;
                stamp.runs.clear();
                return stamp;
            }
            int end = x + 1;
            while (end <= scanned.right() && pixels[end] == p && area.contains(end, y))
                ++end;
            stamp.runs.push_back({y, x, end - x, p == marker_line});
            x = end;
        }
    }
    return stamp;
}

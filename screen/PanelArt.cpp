#include "screen/PanelArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/Engine.h"

namespace slotwise {

namespace {

// Signed distance from (x, y) to a rounded rectangle (negative inside).
float RoundedBoxDistance(float x, float y, float cx, float cy, float halfW, float halfH,
                         float radius) {
    const float r = std::min({radius, halfW, halfH});
    const float qx = std::fabs(x - cx) - (halfW - r);
    const float qy = std::fabs(y - cy) - (halfH - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - r;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float Smooth(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// Colour channels as floats with premultiplied alpha, for compositing.
struct Paint {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

Paint Premultiplied(Rgba c, float coverage) {
    const float a = static_cast<float>(c.a) / 255.0f * Clamp01(coverage);
    return {static_cast<float>(c.r) / 255.0f * a, static_cast<float>(c.g) / 255.0f * a,
            static_cast<float>(c.b) / 255.0f * a, a};
}

Paint Over(Paint top, Paint below) {
    const float k = 1.0f - top.a;
    return {top.r + below.r * k, top.g + below.g * k, top.b + below.b * k, top.a + below.a * k};
}

Rgba Straight(Paint p) {
    if (p.a <= 0.0f) {
        return {0, 0, 0, 0};
    }
    auto channel = [&p](float v) {
        return static_cast<uint8_t>(std::lround(Clamp01(v / p.a) * 255.0f));
    };
    return {channel(p.r), channel(p.g), channel(p.b),
            static_cast<uint8_t>(std::lround(Clamp01(p.a) * 255.0f))};
}

// Everything that decides a panel picture's pixels: its size and every field of its style, the
// lengths by their bits so that equal keys always mean equal pixels.
using PanelKey = std::vector<uint32_t>;

PanelKey KeyOf(int w, int h, const PanelStyle& s) {
    auto rgba = [](Rgba c) {
        return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) |
               (static_cast<uint32_t>(c.b) << 8) | c.a;
    };
    // memcpy rather than std::bit_cast, which the web build's standard library lacks.
    auto bits = [](float v) {
        uint32_t out = 0;
        std::memcpy(&out, &v, sizeof out);
        return out;
    };
    return {static_cast<uint32_t>(w),
            static_cast<uint32_t>(h),
            bits(s.radius),
            bits(s.inset),
            rgba(s.top),
            rgba(s.bottom),
            rgba(s.shadow),
            bits(s.shadowDrop),
            bits(s.stroke),
            rgba(s.strokeColor),
            bits(s.sheen),
            bits(s.sideInset)};
}

// The painted pictures kept for the run, at most PANEL_CACHE_BYTES of pixels (a picture larger
// than that is painted and handed out, but not kept).
constexpr size_t PANEL_CACHE_BYTES = size_t{16} << 20;

class PanelCache {
  public:
    std::shared_ptr<const std::vector<Rgba>> Get(int w, int h, const PanelStyle& style) {
        PanelKey key = KeyOf(w, h, style);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (auto found = entries_.find(key); found != entries_.end()) {
                recent_.splice(recent_.begin(), recent_, found->second.use);
                return found->second.pixels;
            }
        }
        auto pixels = std::make_shared<const std::vector<Rgba>>(PaintPanel(w, h, style));
        const size_t bytes = pixels->size() * sizeof(Rgba);
        std::lock_guard<std::mutex> lock(mutex_);
        ++painted_;
        if (bytes > PANEL_CACHE_BYTES || entries_.count(key) != 0) {
            return pixels;
        }
        while (bytes_ + bytes > PANEL_CACHE_BYTES && !recent_.empty()) {
            auto oldest = entries_.find(recent_.back());
            bytes_ -= oldest->second.pixels->size() * sizeof(Rgba);
            entries_.erase(oldest);
            recent_.pop_back();
        }
        recent_.push_front(key);
        entries_.emplace(std::move(key), Entry{pixels, recent_.begin()});
        bytes_ += bytes;
        return pixels;
    }
    size_t Painted() {
        std::lock_guard<std::mutex> lock(mutex_);
        return painted_;
    }

  private:
    struct Entry {
        std::shared_ptr<const std::vector<Rgba>> pixels;
        std::list<PanelKey>::iterator use;
    };
    std::mutex mutex_;
    std::map<PanelKey, Entry> entries_;
    std::list<PanelKey> recent_;  // most recently used first
    size_t bytes_ = 0;
    size_t painted_ = 0;
};

PanelCache& ThePanelCache() {
    static PanelCache cache;
    return cache;
}

}  // namespace

Rgba MixColor(Rgba a, Rgba b, float t) {
    auto lerp = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * Clamp01(t)));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba ShownOver(Rgba top, Rgba below) {
    return MixColor(Rgba{below.r, below.g, below.b, 255}, Rgba{top.r, top.g, top.b, 255},
                    static_cast<float>(top.a) / 255.0f);
}

float ContrastRatio(Rgba a, Rgba b) {
    auto luminance = [](Rgba c) {
        auto linear = [](uint8_t v) {
            const float s = static_cast<float>(v) / 255.0f;
            return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
        };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a);
    const float lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::vector<Rgba> PaintPanel(int w, int h, const PanelStyle& style) {
    std::vector<Rgba> pixels;
    if (w <= 0 || h <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const float cx = static_cast<float>(w) * 0.5f;
    const float cy = static_cast<float>(h) * 0.5f;
    const float halfW = std::max(0.5f, cx - style.inset - style.sideInset);
    const float halfH = std::max(0.5f, cy - style.inset);
    const float bodyTop = cy - halfH;
    const float bodyHeight = halfH * 2.0f;
    // A column further from the body's sides than its corners' radius, its outline and the
    // smoothed edge reads the distance to the body's top or bottom alone: every such column is
    // the same, so one is painted and copied across the middle of each row.
    const int side =
        static_cast<int>(std::ceil(style.inset + style.sideInset + std::max(style.radius, 0.0f) +
                                   std::max(style.stroke, 0.0f))) +
        3;
    const bool copyMiddle = w > 2 * side + 2;
    // Along the body's straight sides, a row's distances to the body (and to its shadow) read
    // the same whatever its height: the vertical part is clamped away at every painted column.
    // Such a row is then its colour alone, and a row of the same colour already painted there is
    // copied (the gradient gives many neighbouring rows one colour).
    const float r = std::min({style.radius, halfW, halfH});
    float nearestQx = std::numeric_limits<float>::infinity();
    auto consider = [&](int px) {
        nearestQx =
            std::min(nearestQx, std::fabs(static_cast<float>(px) + 0.5f - cx) - (halfW - r));
    };
    for (int px = 0; px < w; ++px) {
        consider(px);
        if (copyMiddle && px == side) {
            px = w - side - 1;
        }
    }
    const bool shadowed = style.shadow.a > 0 && style.inset > 0.0f;
    auto straight = [&](float y) {
        const float limit = std::min(nearestQx, 0.0f);
        const float qy = std::fabs(y - cy) - (halfH - r);
        const float qs = std::fabs(y - style.shadowDrop - cy) - (halfH - r);
        return qy <= limit && (!shadowed || qs <= limit);
    };
    int straightRow = -1;  // a row painted along the straight sides, and its colour
    Rgba straightColour{};
    for (int py = 0; py < h; ++py) {
        const float y = static_cast<float>(py) + 0.5f;
        Rgba rowColour = MixColor(style.top, style.bottom, (y - bodyTop) / bodyHeight);
        if (style.sheen > 0.0f) {
            const float band = 1.0f - Clamp01((y - bodyTop) / style.sheen);
            rowColour = MixColor(rowColour, Rgba{255, 255, 255, rowColour.a}, band * band * 0.10f);
        }
        Rgba* row = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(w);
        const bool alongSides = straight(y);
        if (alongSides && straightRow >= 0 && rowColour == straightColour) {
            const Rgba* same =
                pixels.data() + static_cast<size_t>(straightRow) * static_cast<size_t>(w);
            std::copy(same, same + w, row);
            continue;
        }
        if (alongSides) {
            straightRow = py;
            straightColour = rowColour;
        }
        auto paint = [&](int px) {
            const float x = static_cast<float>(px) + 0.5f;
            const float d = RoundedBoxDistance(x, y, cx, cy, halfW, halfH, style.radius);
            Paint out;
            // The shadow fades out over the inset, from the body's edge to the picture's.
            if (style.shadow.a > 0 && style.inset > 0.0f) {
                const float ds =
                    RoundedBoxDistance(x, y - style.shadowDrop, cx, cy, halfW, halfH, style.radius);
                const float falloff = 1.0f - Smooth(ds / style.inset);
                out = Premultiplied(style.shadow, falloff * falloff);
            }
            // The body, with one pixel of smoothing at its edge.
            const float body = Clamp01(0.5f - d);
            if (body > 0.0f) {
                Rgba c = rowColour;
                if (style.stroke > 0.0f) {
                    const float ring = Clamp01(0.5f - (-d - style.stroke));
                    c = MixColor(c, style.strokeColor, ring);
                }
                out = Over(Premultiplied(c, body), out);
            }
            row[px] = Straight(out);
        };
        if (!copyMiddle) {
            for (int px = 0; px < w; ++px) {
                paint(px);
            }
            continue;
        }
        for (int px = 0; px <= side; ++px) {
            paint(px);
        }
        std::fill(row + side + 1, row + (w - side), row[side]);
        for (int px = w - side; px < w; ++px) {
            paint(px);
        }
    }
    return pixels;
}

std::shared_ptr<const std::vector<Rgba>> PaintedPanel(int w, int h, const PanelStyle& style) {
    return ThePanelCache().Get(w, h, style);
}

size_t PanelPaintCount() {
    return ThePanelCache().Painted();
}

// The share of an edge fade, from its outer side, drawn in the full colour.
constexpr float EDGE_SOLID = 0.4f;

std::vector<Rgba> PaintEdgeFade(int w, int h, Rgba color, bool fadeToRight) {
    std::vector<Rgba> pixels;
    if (w <= 0 || h <= 0) {
        return pixels;
    }
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int px = 0; px < w; ++px) {
        const float t = (static_cast<float>(px) + 0.5f) / static_cast<float>(w);
        const float fromEdge = fadeToRight ? t : 1.0f - t;
        const float k = 1.0f - Smooth(std::max(0.0f, fromEdge - EDGE_SOLID) / (1.0f - EDGE_SOLID));
        const Rgba c{color.r, color.g, color.b,
                     static_cast<uint8_t>(std::lround(static_cast<float>(color.a) * k))};
        for (int py = 0; py < h; ++py) {
            pixels[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)] = c;
        }
    }
    return pixels;
}

engine::TextureRef PanelTexture(engine::Engine& e, const std::string& name, int w, int h,
                                const PanelStyle& style) {
    static const engine::Engine* cacheOwner = nullptr;
    static std::map<std::pair<std::string, PanelKey>, std::weak_ptr<const engine::Texture>> cache;
    if (cacheOwner != &e) {
        cache.clear();
        cacheOwner = &e;
    }
    w = std::max(1, w);
    h = std::max(1, h);
    // Textures nothing holds any more leave the table, so that it stays as small as what is shown.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    // Two pictures of one name and size but of different styles are different textures.
    std::weak_ptr<const engine::Texture>& slot = cache[{name, KeyOf(w, h, style)}];
    if (engine::TextureRef cached = slot.lock()) {
        return cached;
    }
    const std::string textureName = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    engine::TextureRef texture = e.MakeTexture(textureName, w, h, *PaintedPanel(w, h, style));
    slot = texture;
    return texture;
}

}  // namespace slotwise

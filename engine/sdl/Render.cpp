// Drawing a frame: the world's sprites and labels by sort order, then the interface layer by
// layer, collected as the compositor's list of operations and put on the screen.
#include <algorithm>
#include <cmath>

#include "engine/Sampling.h"
#include "engine/sdl/EngineImpl.h"

namespace slotwise::engine {

namespace {

constexpr Rgba WHITE{255, 255, 255, 255};

SDL_Rect ToSdl(const Rect& r, int screenHeight) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int top =
        static_cast<int>(std::floor(static_cast<float>(screenHeight) - (r.y + r.height)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(screenHeight) - r.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

SDL_FRect ToSdlF(const Rect& r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
}

// How much to stretch text made at madeAt pixels to be drawn at pixels. Text within a few percent
// of its size is drawn as made: crisper, and a stretched blit costs the software renderer many
// times a plain one.
float TextScale(float pixels, float madeAt) {
    const float k = pixels / madeAt;
    return std::fabs(k - 1.0f) < 0.05f ? 1.0f : k;
}

// How a nine-slice picture of w x h texture pixels, cut by insets, is drawn at drawnW x drawnH
// pixels with corners at scale screen pixels per texture pixel. The source keeps a centre of at
// least a pixel each way, and corners that do not fit shrink alike, in both directions.
detail::NineSlice CutSlices(Insets in, int w, int h, int drawnW, int drawnH, float scale) {
    in.left = std::clamp(in.left, 0, std::max(0, w - 1));
    in.right = std::clamp(in.right, 0, std::max(0, w - 1 - in.left));
    in.top = std::clamp(in.top, 0, std::max(0, h - 1));
    in.bottom = std::clamp(in.bottom, 0, std::max(0, h - 1 - in.top));
    float k = std::max(scale, 0.0f);
    if (in.left + in.right > 0) {
        k = std::min(k, static_cast<float>(drawnW) / static_cast<float>(in.left + in.right));
    }
    if (in.top + in.bottom > 0) {
        k = std::min(k, static_cast<float>(drawnH) / static_cast<float>(in.top + in.bottom));
    }
    auto drawn = [k](int inset) {
        return static_cast<int>(std::lround(static_cast<float>(inset) * k));
    };
    detail::NineSlice cut{in.left,        in.right,        in.top,        in.bottom,
                          drawn(in.left), drawn(in.right), drawn(in.top), drawn(in.bottom)};
    cut.drawnRight = std::clamp(cut.drawnRight, 0, std::max(0, drawnW - cut.drawnLeft));
    cut.drawnLeft = std::min(cut.drawnLeft, drawnW);
    cut.drawnBottom = std::clamp(cut.drawnBottom, 0, std::max(0, drawnH - cut.drawnTop));
    cut.drawnTop = std::min(cut.drawnTop, drawnH);
    return cut;
}

Rgba Darker(Rgba c) {
    return {static_cast<uint8_t>(c.r * 4 / 5), static_cast<uint8_t>(c.g * 4 / 5),
            static_cast<uint8_t>(c.b * 4 / 5), c.a};
}

// A colour drawn at an element's opacity.
Rgba Faded(Rgba c, float alpha) {
    if (alpha >= 1.0f) {
        return c;
    }
    return {c.r, c.g, c.b, static_cast<uint8_t>(std::lround(static_cast<float>(c.a) * alpha))};
}

// An element's frame with its draw-only scale applied around its pivot (as an object's own
// scale is, for drawing alone).
detail::UiFrame DrawnScaled(detail::UiFrame f, float k) {
    f.origin = {f.origin.x + f.pivotPoint.x * f.scale.x * (1.0f - k),
                f.origin.y + f.pivotPoint.y * f.scale.y * (1.0f - k)};
    f.scale = {f.scale.x * k, f.scale.y * k};
    return f;
}

}  // namespace

namespace {

// Collects a frame's drawing as a list of operations for the compositor.
struct Drawer {
    Engine& engine;
    detail::Backend& backend;
    int screenHeight;
    uint64_t& rasterisations;
    std::vector<detail::DrawItem>& items;
    bool clipped = false;
    SDL_Rect clip{};

    void Add(detail::DrawItem item) {
        item.clipped = clipped;
        item.clip = clip;
        items.push_back(item);
    }

    void FillRect(const Rect& rect, Rgba c) {
        if (c.a == 0) {
            return;
        }
        detail::DrawItem item;
        item.kind = detail::DrawItem::Kind::Fill;
        item.rect = ToSdlF(rect, screenHeight);
        item.dst = detail::DrawItem::FillPixels(item.rect);
        item.color = c;
        Add(item);
    }

    // A picture stretched over rect, or drawn as a nine-slice picture cut by insets with its
    // corners at cornerScale screen pixels per texture pixel.
    void DrawPicture(detail::TextureData& data, const Rect& rect, Rgba c, const Insets& insets = {},
                     float cornerScale = 1.0f) {
        // Composed from its own pixels, a picture is uploaded only if the renderer must draw it.
        const bool fromPixels = backend.ComposesPictures() && data.surface != nullptr;
        SDL_Texture* texture = nullptr;
        if (fromPixels) {
            data.LookAtOpacity();
            data.CountDrawnFromPixels();
        } else {
            texture = backend.Upload(data);
        }
        if ((texture == nullptr && !fromPixels) || c.a == 0) {
            return;
        }
        detail::DrawItem item;
        item.kind = detail::DrawItem::Kind::Picture;
        item.rect = ToSdlF(rect, screenHeight);
        item.dst = detail::DrawItem::CopyPixels(item.rect);
        item.color = c;
        // Blending costs the software renderer most of a frame; opaque art does not need it.
        item.blend = data.opaque == 1 && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        item.texture = texture;
        item.picture = &data;
        item.source = data.id;
        item.sourceWidth = data.width;
        item.sourceHeight = data.height;
        if (insets.Any()) {
            item.sliced = true;
            item.slices = CutSlices(insets, item.sourceWidth, item.sourceHeight, item.dst.w,
                                    item.dst.h, cornerScale);
        }
        Add(item);
    }

    // Text of raster in rect (top-left screen pixels are made from it by ToSdlF).
    void DrawRaster(const detail::TextRaster& raster, const Rect& rect, float alpha = 1.0f) {
        detail::DrawItem item;
        item.kind = detail::DrawItem::Kind::Text;
        item.rect = ToSdlF(rect, screenHeight);
        item.dst = detail::DrawItem::CopyPixels(item.rect);
        item.color = Faded(WHITE, alpha);
        if (item.color.a == 0) {
            return;
        }
        item.texture = raster.texture;
        item.source = raster.serial;
        item.sourceWidth = raster.width;
        item.sourceHeight = raster.height;
        Add(item);
    }

    // Text of raster placed in box by align, scaled from the size it was made at.
    void DrawText(const detail::TextRaster& raster, const Rect& box, TextAlign align, float pixels,
                  float alpha) {
        if (raster.texture == nullptr || raster.madeAtPixels <= 0.0f) {
            return;
        }
        const float k = TextScale(pixels, raster.madeAtPixels);
        const float w = static_cast<float>(raster.width) * k;
        const float h = static_cast<float>(raster.height) * k;
        const int hi = HorizontalIndex(align);
        const int vi = VerticalIndex(align);
        const float x = hi == 0   ? box.x
                        : hi == 1 ? box.x + (box.width - w) * 0.5f
                                  : box.x + box.width - w;
        const float y = vi == 0   ? box.y + box.height - h
                        : vi == 1 ? box.y + (box.height - h) * 0.5f
                                  : box.y;
        DrawRaster(raster, {std::round(x), std::round(y), w, h}, alpha);
    }

    void SetClip(const std::optional<Rect>& to) {
        clipped = to.has_value();
        clip = to ? ToSdl(*to, screenHeight) : SDL_Rect{};
    }

    void DrawUi(Object& object, const detail::UiFrame& parentFrame, std::optional<Rect> clip,
                float alpha = 1.0f) {
        detail::UiFrame frame = detail::ChildFrame(parentFrame, object);
        if (const UiRect* rect = object.Ui()) {
            alpha *= rect->DrawAlpha();
            if (alpha <= 0.0f) {
                return;
            }
            if (rect->DrawScale() != 1.0f) {
                frame = DrawnScaled(frame, rect->DrawScale());
            }
        }
        const Rect screen = detail::ToScreen(frame, frame.box);
        const Button* button = object.Get<Button>();
        if (const Image* image = object.Get<Image>()) {
            const Rgba c =
                Faded(button != nullptr && button->Held() ? Darker(image->Color()) : image->Color(),
                      alpha);
            if (image->Texture()) {
                const float cornerScale =
                    std::min(std::fabs(frame.scale.x), std::fabs(frame.scale.y)) /
                    image->TexturePixelsPerUnit();
                DrawPicture(image->Texture()->Data(), screen, c, image->Slices(), cornerScale);
            } else {
                FillRect(screen, c);
            }
        }
        if (const Label* label = object.Get<Label>()) {
            const float pixels = label->Size() * std::fabs(frame.scale.y);
            const float basePixels = label->Size() * engine.UiScale();
            const int wrap = static_cast<int>(std::lround(frame.box.width * engine.UiScale()));
            EnsureRaster(engine, backend, label->Raster(), label->Text(), label->Font(),
                         label->Bold(), basePixels, std::max(wrap, 0), label->Align(),
                         label->Color(), rasterisations);
            DrawText(label->Raster(), screen, label->Align(), pixels, alpha);
        }
        std::optional<Rect> childClip = clip;
        if (object.Ui() != nullptr && object.Ui()->ClipsChildren()) {
            Rect c = screen;
            if (clip) {
                const float x0 = std::max(clip->x, screen.x);
                const float y0 = std::max(clip->y, screen.y);
                const float x1 = std::min(clip->x + clip->width, screen.x + screen.width);
                const float y1 = std::min(clip->y + clip->height, screen.y + screen.height);
                c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            childClip = c;
            SetClip(childClip);
        }
        for (Object* child : object.Children()) {
            if (child->IsShown() && !child->IsDestroyed() && child->Ui() != nullptr) {
                DrawUi(*child, frame, childClip, alpha);
            }
        }
        if (childClip != clip) {
            SetClip(clip);
        }
        if (ScrollView* scroll = object.Get<ScrollView>();
            scroll != nullptr && scroll->ScrollbarShown()) {
            Object* content = scroll->Content();
            if (content != nullptr && content->Ui() != nullptr) {
                const float viewW = frame.box.width;
                const float contentW = content->Ui()->Size().x;
                if (contentW > viewW && viewW > 0.0f) {
                    const float barH = 6.0f * engine.UiScale();
                    const Rect track{screen.x, screen.y, screen.width, barH};
                    FillRect(track, Faded(scroll->TrackColor(), alpha));
                    const float handleW = screen.width * viewW / contentW;
                    const float x = screen.x + (screen.width - handleW) * scroll->HandlePosition();
                    FillRect({x, screen.y, handleW, barH}, Faded(scroll->HandleColor(), alpha));
                }
            }
        }
    }
};

}  // namespace

void UseNearestSamplingForMeasurement(Engine& engine, bool nearest) {
    if (detail::Backend* backend = engine.GetDevice().Backend()) {
        backend->compositor.SetSmooth(!nearest);
        engine.MarkChanged();
    }
}

void Renderer::Render() {
    detail::Backend& backend = *engine_.GetDevice().Backend();
    SDL_Renderer* r = backend.renderer;
    engine_.UpdateLayout();
    std::vector<detail::DrawItem> drawn;
    drawn.reserve(backend.lastItemCount);
    Drawer drawer{engine_, backend, engine_.ScreenHeight(),
                  engine_.Loop().MutableStats().textRasterisations, drawn};

    // The world: sprites and world labels by sort order, then creation order.
    struct Item {
        int order;
        uint64_t serial;
        size_t index;
        Component* component;
    };
    std::vector<Item> items;
    for (const auto& holder : engine_.GetScenes().Held()) {
        Object* object = holder.get();
        if (object->IsDestroyed() || object->Ui() != nullptr || !object->IsShownInTree()) {
            continue;
        }
        for (size_t i = 0; i < object->Components().size(); ++i) {
            Component* c = object->Components()[i].get();
            if (auto* sprite = dynamic_cast<Sprite*>(c)) {
                items.push_back({sprite->SortOrder(), object->Serial(), i, c});
            } else if (auto* label = dynamic_cast<WorldLabel*>(c)) {
                items.push_back({label->SortOrder(), object->Serial(), i, c});
            }
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.serial != b.serial) {
            return a.serial < b.serial;
        }
        return a.index < b.index;
    });
    const float ppu = engine_.MainCamera().PixelsPerUnit();
    for (const Item& item : items) {
        Object& object = item.component->Owner();
        if (auto* sprite = dynamic_cast<Sprite*>(item.component)) {
            if (!sprite->Texture()) {
                continue;
            }
            const Rect world = sprite->WorldBounds();
            const Vec2 a = engine_.MainCamera().WorldToScreen({world.x, world.y});
            drawer.DrawPicture(sprite->Texture()->Data(),
                               {a.x, a.y, world.width * ppu, world.height * ppu}, sprite->Tint());
        } else if (auto* label = dynamic_cast<WorldLabel*>(item.component)) {
            if (label->DrawScale() <= 0.0f) {
                continue;
            }
            const float made = label->Size() * std::fabs(object.WorldScale().y) * ppu;
            const float pixels = made * label->DrawScale();
            EnsureRaster(engine_, backend, label->Raster(), label->Text(), label->Font(), false,
                         made, 0, TextAlign::Centre, label->Color(),
                         engine_.Loop().MutableStats().textRasterisations);
            const detail::TextRaster& raster = label->Raster();
            if (raster.texture == nullptr || raster.madeAtPixels <= 0.0f) {
                continue;
            }
            const float k = TextScale(pixels, raster.madeAtPixels);
            const float w = static_cast<float>(raster.width) * k;
            const float h = static_cast<float>(raster.height) * k;
            const Vec2 at = engine_.MainCamera().WorldToScreen(object.WorldPosition());
            // The object's position is the point of the text box named by the alignment.
            const int hi = HorizontalIndex(label->Align());
            const int vi = VerticalIndex(label->Align());
            const float x = hi == 0 ? at.x : hi == 1 ? at.x - w * 0.5f : at.x - w;
            const float y = vi == 0 ? at.y - h : vi == 1 ? at.y - h * 0.5f : at.y;
            drawer.DrawRaster(raster, {std::round(x), std::round(y), w, h});
        }
    }

    // The interface, layer by layer.
    const detail::UiFrame canvas = detail::CanvasFrame(engine_);
    // A layer that comes and goes is brought up to the game time first, shown or not: one that
    // is fading out is still drawn.
    std::vector<Object*> layers;
    bool moving = false;
    for (Object* object : engine_.AllObjects()) {
        if (object->Get<Layer>() == nullptr) {
            continue;
        }
        bool drawn = object->IsShownInTree();
        if (auto* transition = object->Get<ShowTransition>()) {
            moving = transition->Advance(engine_.Time(), engine_.DeltaTime(), drawn) || moving;
            drawn = drawn || transition->DrawnHidden();
        }
        if (!drawn) {
            continue;
        }
        bool nested = false;
        for (const Object* p = object->Parent(); p != nullptr; p = p->Parent()) {
            nested = nested || p->Get<Layer>() != nullptr;
        }
        if (!nested) {
            layers.push_back(object);
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Object* a, const Object* b) {
        return a->Get<Layer>()->SortOrder() < b->Get<Layer>()->SortOrder();
    });
    for (Object* layer : layers) {
        drawer.DrawUi(*layer, canvas, std::nullopt);
    }
    backend.lastItemCount = drawn.size();
    const Device& device = engine_.GetDevice();
    const PixelRect frame = device.FrameRect();
    if (!backend.compositor.HasUploader()) {
        backend.compositor.SetUploader(
            [&backend](detail::TextureData& data) { return backend.Upload(data); });
    }
    const bool kept = backend.BeginFrame(engine_.ScreenWidth(), engine_.ScreenHeight());
    engine_.Loop().MutableStats().pixelsDrawn +=
        backend.compositor.Draw(r, backend.offscreen, engine_.ScreenWidth(), engine_.ScreenHeight(),
                                clearColor_, std::move(drawn), kept);
    backend.ShowFrame(clearColor_, {frame.x, frame.y, frame.width, frame.height});
    ++engine_.Loop().MutableStats().renderedFrames;
    // A layer still coming or going wants the next frame too.
    changed_ = moving;
    everRendered_ = true;
}

}  // namespace slotwise::engine

#include "engine/Engine.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/sdl/EngineImpl.h"

namespace slotwise::engine {

namespace {

constexpr double HEADLESS_FRAME_SECONDS = 1.0 / 60.0;
constexpr double MAX_FRAME_SECONDS = 0.25;  // a stall (debugger, suspend) is not game time
constexpr double DUE_TOLERANCE = 1e-9;
constexpr float DEFAULT_DPI = 160.0f;
constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

uint64_t SeedFrom(const RunOptions& options) {
    if (options.seed) {
        return *options.seed;
    }
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t nextBackendGeneration = 1;

}  // namespace

Engine::Engine(RunOptions options)
    : options_(std::move(options)), random_(SeedFrom(options_)), impl_(std::make_unique<Impl>()) {
    if (options_.logFile) {
        log_.OpenFile(options_.logFile->string());
    }
    camera_.SetScreenSize(options_.screenWidth, options_.screenHeight);
    camera_.engine_ = this;
    dpi_ = options_.dpi && *options_.dpi > 0.0f ? *options_.dpi : DEFAULT_DPI;
    defaultFont_ = DEFAULT_FONT;
    if (options_.assetsDir) {
        resourceRoot_ = *options_.assetsDir;
    }
}

Engine::~Engine() {
    for (Object* object : AllObjects()) {
        if (object->Parent() == nullptr) {
            object->Destroy();
        }
    }
    impl_->delayed.clear();
    impl_->pendingCreate.clear();
    impl_->objects.clear();
    impl_->backend.reset();
    if (impl_->sdlOpen) {
        TTF_Quit();
        IMG_Quit();
        Mix_Quit();
        SDL_Quit();
    }
}

bool Engine::Open(std::string_view windowTitle) {
    if (impl_->sdlOpen) {
        return true;
    }
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // One pointer: touches must not come back as mouse events, nor the mouse as touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_.Error(std::string("Cannot start SDL: ") + SDL_GetError());
        return false;
    }
    impl_->sdlOpen = true;
    auto backend = std::make_unique<detail::Backend>();
    backend->headless = options_.headless;
    backend->generation = nextBackendGeneration++;

    if (TTF_Init() == 0) {
        backend->ttfOpen = true;
    } else {
        log_.Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    backend->imageOpen = true;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        backend->audioOpen = true;
        Mix_AllocateChannels(16);
        detail::SetCurrentMixerGeneration(backend->generation);
    } else {
        log_.Warning(std::string("No audio, the game runs silent: ") + SDL_GetError());
    }

    const int w = options_.screenWidth;
    const int h = options_.screenHeight;
    if (options_.headless) {
        backend->offscreen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (backend->offscreen != nullptr) {
            backend->renderer = SDL_CreateSoftwareRenderer(backend->offscreen);
        }
    } else {
        const std::string title(windowTitle);
        backend->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
        if (backend->window != nullptr) {
            backend->renderer = SDL_CreateRenderer(
                backend->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (backend->renderer == nullptr) {
                backend->renderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (backend->renderer == nullptr) {
        log_.Error(std::string("Cannot make the screen: ") + SDL_GetError());
        impl_->backend = std::move(backend);
        return false;
    }
    SDL_SetRenderDrawBlendMode(backend->renderer, SDL_BLENDMODE_BLEND);
    detail::SetCurrentBackendGeneration(backend->generation);
    impl_->backend = std::move(backend);

    if (!options_.dpi && !options_.headless) {
        float ddpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
            dpi_ = ddpi;
        }
    }
    impl_->lastCounter = SDL_GetPerformanceCounter();
    changed_ = true;
    return true;
}

// ---- Loop
// -----------------------------------------------------------------------------------------

int Engine::Run(std::string_view firstScene) {
    LoadScene(firstScene);
    ApplySceneLoad();
    if (options_.scriptFile) {
        return RunScript(*options_.scriptFile);
    }
    while (!quitRequested_) {
        Frame();
    }
    return exitStatus_;
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !quitRequested_; ++i) {
        Frame();
    }
}

void Engine::Quit(int exitStatus) {
    quitRequested_ = true;
    exitStatus_ = exitStatus;
}

void Engine::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate_ = framesPerSecond > 0 ? std::min(framesPerSecond, 240) : 60;
}

void Engine::Frame() {
    const bool paced = !options_.headless && impl_->backend && impl_->backend->window;
    const uint64_t start = paced ? SDL_GetPerformanceCounter() : 0;
    ProcessEvents();
    mainThread_.RunPending();

    ++impl_->frameIndex;
    const bool virtualClock = options_.headless || !impl_->sdlOpen;
    if (virtualClock) {
        deltaTime_ = static_cast<float>(HEADLESS_FRAME_SECONDS);
        time_ = static_cast<double>(impl_->frameIndex) * HEADLESS_FRAME_SECONDS;
    } else {
        const uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - impl_->lastCounter) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
        impl_->lastCounter = now;
        dt = std::clamp(dt, 0.0, MAX_FRAME_SECONDS);
        deltaTime_ = static_cast<float>(dt);
        time_ += dt;
    }

    RunCreateHooks();
    RunStartHooks();
    DispatchPress();

    const std::vector<Object*> snapshot = AllObjects();
    for (Object* object : snapshot) {
        if (object->IsDestroyed() || !object->IsShownInTree()) {
            continue;
        }
        for (size_t i = 0; i < object->components_.size() && !object->IsDestroyed(); ++i) {
            Component* c = object->components_[i].get();
            if (c->created_ && c->started_) {
                c->OnUpdate(deltaTime_);
            }
        }
    }
    RunCreateHooks();

    // Delayed actions that are due, in due-time order; the ones they start wait a frame.
    const uint64_t lastOrder = impl_->nextActionOrder;
    for (;;) {
        auto& list = impl_->delayed;
        auto best = list.end();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->order >= lastOrder || it->due > time_ + DUE_TOLERANCE) {
                continue;
            }
            if (best == list.end() || it->due < best->due ||
                (it->due == best->due && it->order < best->order)) {
                best = it;
            }
        }
        if (best == list.end()) {
            break;
        }
        DelayedAction action = std::move(*best);
        list.erase(best);
        Object* owner = action.owner.Get();
        if (owner != nullptr && owner->IsShownInTree() && action.action) {
            action.action();
        }
        RunCreateHooks();
    }

    FreeDestroyed();
    if (impl_->pendingScene) {
        ApplySceneLoad();
    }
    ++stats_.frames;
    if (changed_ && impl_->backend && impl_->backend->renderer) {
        Render();
        SDL_RenderPresent(impl_->backend->renderer);
    }
    if (paced) {
        // A windowed run keeps to the target rate; an idle screen then costs almost nothing.
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        const double target = 1.0 / targetFrameRate_;
        if (elapsed < target) {
            SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        }
    }
}

void Engine::RunCreateHooks() {
    while (!impl_->pendingCreate.empty()) {
        std::vector<std::pair<ObjectRef, Component*>> batch;
        batch.swap(impl_->pendingCreate);
        for (auto& [ref, component] : batch) {
            if (ref.Get() != nullptr && !component->created_) {
                component->created_ = true;
                component->OnCreate();
            }
        }
    }
}

void Engine::RunStartHooks() {
    // Start hooks may make and show more objects; those start in the same pass.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (size_t i = 0; i < impl_->objects.size(); ++i) {
            Object* object = impl_->objects[i].get();
            if (object->IsDestroyed() || !object->IsShownInTree()) {
                continue;
            }
            for (size_t k = 0; k < object->components_.size() && !object->IsDestroyed(); ++k) {
                Component* c = object->components_[k].get();
                if (c->created_ && !c->started_) {
                    c->started_ = true;
                    any = true;
                    c->OnStart();
                }
            }
        }
        RunCreateHooks();
        if (!any) {
            break;
        }
    }
}

// ---- Scenes
// ---------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    impl_->scenes[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(std::string_view name) {
    if (impl_->scenes.find(name) == impl_->scenes.end()) {
        log_.Error("No scene named '" + std::string(name) + "'");
        return;
    }
    impl_->pendingScene = std::string(name);
}

void Engine::ApplySceneLoad() {
    if (!impl_->pendingScene) {
        return;
    }
    const std::string name = *impl_->pendingScene;
    impl_->pendingScene.reset();
    for (Object* object : AllObjects()) {
        if (object->Parent() == nullptr && !object->IsLongLived()) {
            object->Destroy();
        }
    }
    FreeDestroyed();
    impl_->pressButton = {};
    impl_->pressScroll = {};
    impl_->dragging = false;
    camera_.SetScreenSize(options_.screenWidth, options_.screenHeight);
    camera_.centre_ = {};
    currentScene_ = name;
    auto it = impl_->scenes.find(name);
    if (it != impl_->scenes.end() && it->second) {
        it->second(*this);
    }
    RunCreateHooks();
    RunStartHooks();
    MarkChanged();
    MarkLayoutDirty();
}

// ---- Objects
// --------------------------------------------------------------------------------------

Object& Engine::CreateObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name), impl_->nextSerial++));
    Object& ref = *object;
    impl_->objects.push_back(std::move(object));
    if (parent != nullptr && !parent->IsDestroyed()) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
    }
    MarkChanged();
    MarkLayoutDirty();
    return ref;
}

Object& Engine::CreateUiObject(std::string name, Object& parent) {
    Object& object = CreateObject(std::move(name), &parent);
    object.Add<UiRect>();
    return object;
}

Object& Engine::CreateLayer(std::string name, int sortOrder) {
    Object& object = CreateObject(std::move(name));
    UiRect& rect = object.Add<UiRect>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSize({0.0f, 0.0f});
    object.Add<Layer>(sortOrder);
    return object;
}

Object& Engine::Instantiate(const Template& recipe, Vec2 worldPosition, Object* parent) {
    Object& root = CreateObject(recipe.Name(), parent);
    if (recipe.SpriteTexture()) {
        root.Add<Sprite>(recipe.SpriteTexture());
    }
    recipe.Build(root);
    if (root.Ui() == nullptr) {
        root.SetLocalPosition(worldPosition);
    }
    // Creation hooks of the new tree only: the caller's own objects may still be half made.
    std::vector<Object*> stack{&root};
    std::vector<Object*> order;
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
    for (Object* o : order) {
        for (size_t i = 0; i < o->components_.size() && !o->IsDestroyed(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->created_) {
                c->created_ = true;
                c->OnCreate();
            }
        }
    }
    return root;
}

Object* Engine::FindObject(std::string_view name) const {
    for (const auto& object : impl_->objects) {
        if (!object->IsDestroyed() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

Object* Engine::FindShownObject(std::string_view name) const {
    for (const auto& object : impl_->objects) {
        if (!object->IsDestroyed() && object->Name() == name && object->IsShownInTree()) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<Object*> Engine::AllObjects() const {
    std::vector<Object*> result;
    result.reserve(impl_->objects.size());
    for (const auto& object : impl_->objects) {
        if (!object->IsDestroyed()) {
            result.push_back(object.get());
        }
    }
    return result;
}

void Engine::FreeDestroyed() {
    auto& objects = impl_->objects;
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const std::unique_ptr<Object>& o) { return o->IsDestroyed(); }),
                  objects.end());
}

void Engine::ObjectDestroyed(Object& object) {
    object.destroyed_ = true;
    object.life_->object = nullptr;
    for (auto& component : object.components_) {
        if (component->created_) {
            component->OnDestroy();
        }
    }
    const std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (!child->destroyed_) {
            ObjectDestroyed(*child);
        }
    }
    auto& list = impl_->delayed;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const DelayedAction& a) { return a.owner.Get() == nullptr; }),
               list.end());
    MarkChanged();
    MarkLayoutDirty();
}

void Engine::ComponentAttached(Object& object, Component& component) {
    impl_->pendingCreate.emplace_back(object.Ref(), &component);
    MarkChanged();
    MarkLayoutDirty();
}

void Engine::ShownChanged(Object& object) {
    (void)object;
    MarkChanged();
    MarkLayoutDirty();
}

// ---- Delayed actions
// ------------------------------------------------------------------------------

void Engine::AddDelayed(Object& owner, double seconds, std::function<void()> action) {
    if (owner.IsDestroyed() || !owner.IsShownInTree()) {
        log_.Warning("A delayed action on the hidden or destroyed object '" + owner.Name() +
                     "' is dropped");
        return;
    }
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        seconds = 0.0;
    }
    impl_->delayed.push_back(
        {time_ + seconds, impl_->nextActionOrder++, owner.Ref(), std::move(action)});
}

void Engine::DropDelayedOf(const Object& owner, bool withDescendants) {
    auto& list = impl_->delayed;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const DelayedAction& a) {
                                  const Object* o = a.owner.Get();
                                  if (o == nullptr) {
                                      return true;
                                  }
                                  if (o == &owner) {
                                      return true;
                                  }
                                  if (withDescendants) {
                                      for (const Object* p = o->Parent(); p != nullptr;
                                           p = p->Parent()) {
                                          if (p == &owner) {
                                              return true;
                                          }
                                      }
                                  }
                                  return false;
                              }),
               list.end());
}

int Engine::PendingActionsOf(const Object& owner) const {
    return static_cast<int>(
        std::count_if(impl_->delayed.begin(), impl_->delayed.end(),
                      [&](const DelayedAction& a) { return a.owner.Get() == &owner; }));
}

// ---- World
// ----------------------------------------------------------------------------------------

bool Engine::AnyColliderAt(Vec2 world) const {
    return ColliderObjectAt(world) != nullptr;
}

Object* Engine::ColliderObjectAt(Vec2 world) const {
    Object* best = nullptr;
    int bestOrder = 0;
    for (const auto& holder : impl_->objects) {
        Object* object = holder.get();
        const BoxCollider* box = object->Get<BoxCollider>();
        if (box == nullptr || object->IsDestroyed() || !object->IsShownInTree()) {
            continue;
        }
        const Rect r = box->WorldBounds();
        if (!(world.x >= r.x && world.x <= r.x + r.width && world.y >= r.y &&
              world.y <= r.y + r.height)) {
            continue;
        }
        const Sprite* sprite = object->Get<Sprite>();
        const int order = sprite != nullptr ? sprite->SortOrder() : 0;
        if (best == nullptr || order >= bestOrder) {
            best = object;
            bestOrder = order;
        }
    }
    return best;
}

// ---- Interface
// ------------------------------------------------------------------------------------

float Engine::UiScale() const {
    return static_cast<float>(options_.screenHeight) / UI_REFERENCE_HEIGHT;
}

namespace {

bool IntersectClip(const std::optional<Rect>& clip, const Rect& r, Rect& out) {
    if (!clip) {
        out = r;
        return true;
    }
    const float x0 = std::max(clip->x, r.x);
    const float y0 = std::max(clip->y, r.y);
    const float x1 = std::min(clip->x + clip->width, r.x + r.width);
    const float y1 = std::min(clip->y + clip->height, r.y + r.height);
    out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return true;
}

Object* HitTree(Object& object, const detail::UiFrame& parentFrame, std::optional<Rect> clip,
                Vec2 p) {
    const detail::UiFrame frame = detail::ChildFrame(parentFrame, object);
    const Rect screen = detail::ToScreen(frame, frame.box);
    std::optional<Rect> childClip = clip;
    if (object.Ui() != nullptr && object.Ui()->ClipsChildren()) {
        Rect c;
        IntersectClip(clip, screen, c);
        childClip = c;
    }
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object* child = *it;
        if (!child->IsShown() || child->IsDestroyed() || child->Ui() == nullptr) {
            continue;
        }
        if (Object* hit = HitTree(*child, frame, childClip, p)) {
            return hit;
        }
    }
    if (object.Ui() != nullptr && object.Get<Layer>() == nullptr && object.Ui()->BlocksPointer() &&
        screen.Contains(p) && (!clip || clip->Contains(p))) {
        return &object;
    }
    return nullptr;
}

bool HasLayerAncestor(const Object& object) {
    for (const Object* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (p->Get<Layer>() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Layers that are drawn, bottom first.
static std::vector<Object*> ShownLayers(const Engine& engine) {
    std::vector<Object*> layers;
    for (Object* object : engine.AllObjects()) {
        if (object->Get<Layer>() != nullptr && object->IsShownInTree() &&
            !HasLayerAncestor(*object)) {
            layers.push_back(object);
        }
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Object* a, const Object* b) {
        return a->Get<Layer>()->SortOrder() < b->Get<Layer>()->SortOrder();
    });
    return layers;
}

Object* Engine::UiElementAt(Vec2 screen) {
    UpdateLayout();
    const std::vector<Object*> layers = ShownLayers(*this);
    const detail::UiFrame canvas = detail::CanvasFrame(*this);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (Object* hit = HitTree(**it, canvas, std::nullopt, screen)) {
            return hit;
        }
    }
    return nullptr;
}

// ---- Input
// ----------------------------------------------------------------------------------------

void Engine::PushPointer(PointerAction action, Vec2 topLeftPixels) {
    const float h = static_cast<float>(options_.screenHeight);
    if (!impl_->sdlOpen) {
        impl_->injected.push_back({action, {topLeftPixels.x, h - topLeftPixels.y}});
        return;
    }
    SDL_Event event{};
    const int x = static_cast<int>(std::lround(topLeftPixels.x));
    const int y = static_cast<int>(std::lround(topLeftPixels.y));
    if (action == PointerAction::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.which = 0;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = impl_->mouseHeld ? SDL_BUTTON_LMASK : 0;
    } else {
        event.type = action == PointerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = action == PointerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    if (SDL_PushEvent(&event) < 0) {
        log_.Warning(std::string("Cannot queue a pointer event: ") + SDL_GetError());
    }
}

void Engine::PushTouch(PointerAction action, Vec2 topLeftPixels, int64_t finger, bool alsoAsMouse) {
    if (!impl_->sdlOpen) {
        PushPointer(action, topLeftPixels);
        return;
    }
    SDL_Event event{};
    event.type = action == PointerAction::Down   ? SDL_FINGERDOWN
                 : action == PointerAction::Move ? SDL_FINGERMOTION
                                                 : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = topLeftPixels.x / static_cast<float>(options_.screenWidth);
    event.tfinger.y = topLeftPixels.y / static_cast<float>(options_.screenHeight);
    event.tfinger.pressure = 1.0f;
    SDL_PushEvent(&event);
    if (!alsoAsMouse) {
        return;
    }
    SDL_Event mouse{};
    const int x = static_cast<int>(std::lround(topLeftPixels.x));
    const int y = static_cast<int>(std::lround(topLeftPixels.y));
    if (action == PointerAction::Move) {
        mouse.type = SDL_MOUSEMOTION;
        mouse.motion.which = SDL_TOUCH_MOUSEID;
        mouse.motion.x = x;
        mouse.motion.y = y;
    } else {
        mouse.type = action == PointerAction::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        mouse.button.which = SDL_TOUCH_MOUSEID;
        mouse.button.button = SDL_BUTTON_LEFT;
        mouse.button.state = action == PointerAction::Down ? SDL_PRESSED : SDL_RELEASED;
        mouse.button.clicks = 1;
        mouse.button.x = x;
        mouse.button.y = y;
    }
    SDL_PushEvent(&mouse);
}

void Engine::ProcessEvents() {
    auto& events = impl_->frameEvents;
    events.clear();
    const float w = static_cast<float>(options_.screenWidth);
    const float h = static_cast<float>(options_.screenHeight);
    if (impl_->sdlOpen) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            switch (e.type) {
                case SDL_QUIT:
                    Quit(0);
                    break;
                case SDL_WINDOWEVENT:
                    MarkChanged();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        impl_->fingerHeld || impl_->mouseHeld) {
                        break;
                    }
                    impl_->mouseHeld = true;
                    events.push_back(
                        {PointerAction::Down, {static_cast<float>(e.button.x), h - e.button.y}});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID || impl_->fingerHeld) {
                        break;
                    }
                    events.push_back(
                        {PointerAction::Move, {static_cast<float>(e.motion.x), h - e.motion.y}});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        !impl_->mouseHeld) {
                        break;
                    }
                    impl_->mouseHeld = false;
                    events.push_back(
                        {PointerAction::Up, {static_cast<float>(e.button.x), h - e.button.y}});
                    break;
                case SDL_FINGERDOWN:
                    if (impl_->fingerHeld || impl_->mouseHeld) {
                        break;  // only the first finger is the pointer
                    }
                    impl_->fingerHeld = true;
                    impl_->fingerId = e.tfinger.fingerId;
                    events.push_back({PointerAction::Down, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    break;
                case SDL_FINGERMOTION:
                    if (impl_->fingerHeld && e.tfinger.fingerId == impl_->fingerId) {
                        events.push_back(
                            {PointerAction::Move, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    }
                    break;
                case SDL_FINGERUP:
                    if (impl_->fingerHeld && e.tfinger.fingerId == impl_->fingerId) {
                        impl_->fingerHeld = false;
                        events.push_back(
                            {PointerAction::Up, {e.tfinger.x * w, h - e.tfinger.y * h}});
                    }
                    break;
                default:
                    break;
            }
        }
    }
    for (const auto& injected : impl_->injected) {
        if (injected.action == PointerAction::Down) {
            if (impl_->mouseHeld) {
                continue;
            }
            impl_->mouseHeld = true;
        } else if (injected.action == PointerAction::Up) {
            if (!impl_->mouseHeld) {
                continue;
            }
            impl_->mouseHeld = false;
        }
        events.push_back(injected);
    }
    impl_->injected.clear();
}

void Engine::DispatchPress() {
    input_.wentDown_ = false;
    input_.wentUp_ = false;
    const float uiScale = UiScale();
    const float threshold = std::clamp(8.0f * dpi_ / 160.0f, 5.0f, 40.0f);
    for (const auto& event : impl_->frameEvents) {
        const Vec2 p = event.screen;
        input_.position_ = p;
        if (event.action == PointerAction::Down) {
            input_.held_ = true;
            input_.wentDown_ = true;
            input_.pressPosition_ = p;
            impl_->pressButton = {};
            impl_->pressScroll = {};
            impl_->dragging = false;
            impl_->pressStart = p;
            Object* hit = UiElementAt(p);
            input_.overUi_ = hit != nullptr;
            const PressEvent press{p, camera_.ScreenToWorld(p)};
            Object* target = hit;
            if (hit != nullptr) {
                for (Object* o = hit; o != nullptr; o = o->Parent()) {
                    if (!impl_->pressButton) {
                        if (Button* b = o->Get<Button>()) {
                            impl_->pressButton = o->RefTo(*b);
                        }
                    }
                    if (!impl_->pressScroll) {
                        if (ScrollView* s = o->Get<ScrollView>()) {
                            impl_->pressScroll = o->RefTo(*s);
                        }
                    }
                }
                if (Button* b = impl_->pressButton.Get()) {
                    b->held_ = true;
                    MarkChanged();
                }
            } else {
                target = ColliderObjectAt(press.world);
            }
            if (target != nullptr) {
                ObjectRef alive = target->Ref();
                for (size_t i = 0; i < target->components_.size() && alive; ++i) {
                    Component* c = target->components_[i].get();
                    if (c->created_) {
                        c->OnPress(press);
                    }
                }
            }
        } else if (event.action == PointerAction::Move) {
            if (!input_.held_) {
                continue;
            }
            ScrollView* scroll = impl_->pressScroll.Get();
            if (scroll != nullptr && !impl_->dragging &&
                std::fabs(p.x - impl_->pressStart.x) > threshold) {
                impl_->dragging = true;
                if (Button* b = impl_->pressButton.Get()) {
                    b->held_ = false;
                    MarkChanged();
                }
                impl_->pressButton = {};
                scroll->BeginDrag(impl_->pressStart.x / uiScale);
            }
            if (scroll != nullptr && impl_->dragging) {
                scroll->DragTo(p.x / uiScale, deltaTime_);
            }
        } else {
            input_.held_ = false;
            input_.wentUp_ = true;
            if (ScrollView* scroll = impl_->pressScroll.Get();
                scroll != nullptr && impl_->dragging) {
                scroll->DragTo(p.x / uiScale, deltaTime_);
                scroll->EndDrag();
            } else if (Button* b = impl_->pressButton.Get()) {
                b->held_ = false;
                MarkChanged();
                bool over = false;
                for (Object* o = UiElementAt(p); o != nullptr; o = o->Parent()) {
                    if (o == &b->Owner()) {
                        over = true;
                        break;
                    }
                }
                if (over && b->Interactable() && b->Owner().IsShownInTree()) {
                    b->Click();
                }
            }
            impl_->pressButton = {};
            impl_->pressScroll = {};
            impl_->dragging = false;
        }
    }
    if (!impl_->frameEvents.empty() || layoutDirty_) {
        input_.overUi_ = UiElementAt(input_.position_) != nullptr;
    }
}

// ---- Services
// -------------------------------------------------------------------------------------

void Engine::SetResourceRoot(std::filesystem::path root) {
    resourceRoot_ = std::move(root);
}

namespace {

// A path below root, or nullopt when the path is absolute or climbs out of it.
std::optional<std::filesystem::path> Below(const std::filesystem::path& root,
                                           std::string_view path) {
    const std::filesystem::path relative(path);
    if (relative.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    return root / relative;
}

std::optional<std::filesystem::path> FindResource(const std::filesystem::path& root,
                                                  std::string_view path,
                                                  std::initializer_list<const char*> extensions) {
    auto base = Below(root, path);
    if (!base) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(*base, ec)) {
        return base;
    }
    for (const char* extension : extensions) {
        std::filesystem::path candidate = *base;
        candidate += extension;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Engine::LoadTextResource(std::string_view path) const {
    const auto file = FindResource(resourceRoot_, path, {".txt"});
    if (!file) {
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

namespace {

TextureRef WrapSurface(std::string name, SDL_Surface* surface, uint64_t id) {
    auto data = std::make_shared<detail::TextureData>();
    data->name = std::move(name);
    data->surface = surface;
    data->id = id;
    return std::make_shared<const Texture>(std::move(data));
}

}  // namespace

TextureRef Engine::LoadTexture(std::string_view path) {
    const auto file = FindResource(resourceRoot_, path, {".png"});
    if (!file) {
        log_.Warning("No image at '" + std::string(path) + "'");
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (loaded == nullptr) {
        log_.Warning("Cannot read the image '" + std::string(path) + "': " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        log_.Warning("Cannot convert the image '" + std::string(path) + "'");
        return nullptr;
    }
    return WrapSurface(std::string(path), rgba, impl_->nextTextureId++);
}

TextureRef Engine::MakeTexture(std::string name, int width, int height,
                               const std::vector<Rgba>& pixels) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log_.Warning("Texture '" + name + "' has a bad size");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log_.Warning("Cannot make the texture '" + name + "'");
        return nullptr;
    }
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        log_.Warning("Texture '" + name + "' got the wrong number of pixels");
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
        auto* row =
            static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + x;
            const Rgba c = i < pixels.size() ? pixels[i] : Rgba{0, 0, 0, 0};
            row[x * 4 + 0] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    SDL_UnlockSurface(surface);
    return WrapSurface(std::move(name), surface, impl_->nextTextureId++);
}

TextureRef Engine::MakeSolidTexture(std::string name, int width, int height, Rgba color) {
    const std::vector<Rgba> pixels(
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), color);
    return MakeTexture(std::move(name), width, height, pixels);
}

namespace {

AudioClipRef WrapAudio(std::shared_ptr<detail::AudioData> data) {
    return std::make_shared<const AudioClip>(std::move(data));
}

}  // namespace

AudioClipRef Engine::LoadAudioClip(std::string_view path) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::string(path);
    const auto file = FindResource(resourceRoot_, path, {".wav", ".ogg"});
    if (!file) {
        log_.Warning("No sound at '" + std::string(path) + "'; it plays silent");
        return WrapAudio(std::move(data));
    }
    if (impl_->backend && impl_->backend->audioOpen) {
        data->chunk = Mix_LoadWAV(file->string().c_str());
        if (data->chunk == nullptr) {
            log_.Warning("Cannot read the sound '" + std::string(path) + "': " + Mix_GetError());
        } else {
            data->mixerGeneration = detail::CurrentMixerGeneration();
            int frequency = 0;
            Uint16 format = 0;
            int channels = 0;
            if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0) {
                const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
                data->seconds = static_cast<double>(data->chunk->alen) /
                                (static_cast<double>(frequency) * channels * std::max(bytes, 1));
            }
        }
    }
    return WrapAudio(std::move(data));
}

AudioClipRef Engine::MakeToneClip(std::string name, float frequencyHz, double seconds) {
    auto data = std::make_shared<detail::AudioData>();
    data->name = std::move(name);
    data->seconds = std::clamp(seconds, 0.0, 5.0);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (impl_->backend && impl_->backend->audioOpen &&
        Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels > 0) {
        const int frames = static_cast<int>(data->seconds * rate);
        data->samples.resize(static_cast<size_t>(frames) * channels * sizeof(int16_t));
        auto* out = reinterpret_cast<int16_t*>(data->samples.data());
        for (int i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double fade = 1.0 - static_cast<double>(i) / std::max(frames, 1);
            const auto v =
                static_cast<int16_t>(std::sin(2.0 * M_PI * frequencyHz * t) * fade * 0.3 * 32767.0);
            for (int c = 0; c < channels; ++c) {
                out[static_cast<size_t>(i) * channels + c] = v;
            }
        }
        data->chunk =
            Mix_QuickLoad_RAW(data->samples.data(), static_cast<Uint32>(data->samples.size()));
        data->mixerGeneration = detail::CurrentMixerGeneration();
    }
    return WrapAudio(std::move(data));
}

void Engine::PlayClip(const AudioClip& clip, float volume) {
    ++impl_->plays[clip.Name()];
    detail::AudioData& data = clip.Data();
    if (data.chunk == nullptr || !impl_->backend || !impl_->backend->audioOpen ||
        data.mixerGeneration != detail::CurrentMixerGeneration()) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, data.chunk, 0);
    if (channel >= 0) {
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

void Engine::OpenUrl(std::string_view url) {
    const std::string address(url);
    impl_->openedUrls.push_back(address);
    if (options_.headless || !impl_->sdlOpen) {
        log_.Info("Open URL (not opened in a headless run): " + address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.Warning("Cannot open the address " + address + ": " + SDL_GetError());
    }
}

void Engine::SetClearColor(Rgba color) {
    impl_->clearColor = color;
    MarkChanged();
}

void Engine::AddDumpSection(std::string name, std::function<nlohmann::json()> section) {
    for (auto& [existing, fn] : impl_->dumpSections) {
        if (existing == name) {
            fn = std::move(section);
            return;
        }
    }
    impl_->dumpSections.emplace_back(std::move(name), std::move(section));
}

void Engine::AddScriptCommand(std::string name, ScriptCommand handler, std::string usage) {
    impl_->commands[std::move(name)] = {std::move(handler), std::move(usage)};
}

}  // namespace slotwise::engine

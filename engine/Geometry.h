#pragma once

namespace slotwise::engine {

// A 2D point or size in whatever unit the caller works in (screen pixels, world units or
// interface units).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// An axis-aligned rectangle: x and y of its lower-left corner, then width and height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // The left and lower edges belong to the rectangle, the right and upper edges do not.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    Vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The widths of a picture's four borders, in texture pixels: a nine-slice picture keeps the
// corners they cut at one scale, stretches the edges between them along their length and the
// centre both ways.
struct Insets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool Any() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    friend bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace slotwise::engine

#pragma once
// Small value types shared by the engine: 2D vectors, colours, rectangles.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

// Colour channels from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Axis-aligned rectangle: x, y is the top-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr float kPi = 3.14159265358979323846f;

// Brings an angle in degrees into [0, 360).
inline float normalizeDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Rotates a vector by an angle in degrees, counter-clockwise on screen
// (the design space has y pointing down, so the sign of the sine flips).
inline Vec2 rotateDegrees(Vec2 v, float deg) {
    float rad = deg * kPi / 180.0f;
    float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

}  // namespace engine

/*
 * Lets a camera be changed while the scene runs: a setter marks the scene as changed only when the
 * new value differs from the one held, while a direct write to a public field leaves it unmarked.
 */
#include "engine/Camera.h"

#include "engine/Scene.h"

namespace engine {

void Camera::describe(ClassInfo<Camera>& c) {
    c.field("viewport", &Camera::viewport);
    c.field("orthographicSize", &Camera::orthographicSize);
    c.field("depth", &Camera::depth);
    c.field("background", &Camera::background);
    c.field("clear", &Camera::clear);
    c.field("drawsObjects", &Camera::drawsObjects);
}
HK_COMPONENT(Camera);

namespace {
template <class T>
void assign(Camera& c, T& field, const T& value) {
    if (field == value) return;
    field = value;
    // The scene is found through the camera's object, so the camera must belong to one before a
    // setter changes anything.
    c.object().scene().markChanged();
}
}  // namespace

void Camera::setViewport(const Rect& r) { assign(*this, viewport, r); }
void Camera::setOrthographicSize(float s) { assign(*this, orthographicSize, s); }
void Camera::setDepth(float d) { assign(*this, depth, d); }
void Camera::setBackground(const Color& c) { assign(*this, background, c); }
void Camera::setClear(ClearMode m) { assign(*this, clear, m); }
void Camera::setDrawsObjects(bool d) { assign(*this, drawsObjects, d); }

}  // namespace engine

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

void Camera::setViewport(const Rect& r) {
    if (viewport == r) return;
    viewport = r;
    object().scene().markChanged();
}

void Camera::setOrthographicSize(float s) {
    if (orthographicSize == s) return;
    orthographicSize = s;
    object().scene().markChanged();
}

}  // namespace engine

#pragma once
// Shows one object of a list by index and hides the others.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class ManagerComm : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> frames;
    int32_t idx = 0;

    static void describe(engine::ClassInfo<ManagerComm>& c);
    void created() override;
    void ChangeFrame(int32_t _idx);
};

}  // namespace hk

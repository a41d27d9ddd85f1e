#pragma once
// Scene data only, on a hint's object beside its pages: the facts those
// pages state (clsHintFact). No behaviour: the hint manager shows the pages
// and never reads them; the room checker does.

#include <vector>

#include "engine/Component.h"
#include "hints/clsHintFact.h"

namespace engine {
class Diagnostics;
template <class T>
class ClassInfo;
}  // namespace engine

namespace hk {

class HintFacts : public engine::Component {
public:
    std::vector<clsHintFact> facts;

    static void describe(engine::ClassInfo<HintFacts>& c);
    static void validate(HintFacts& h, engine::Diagnostics& d);
};

}  // namespace hk

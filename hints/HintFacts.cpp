/*
 * Registers the facts list as scene data and checks each entry against the object it sits on,
 * whose child count is taken as the number of pages.
 */
#include "hints/HintFacts.h"

#include "engine/Describe.h"
#include "engine/Object.h"

namespace hk {

void HintFacts::describe(engine::ClassInfo<HintFacts>& c) {
    c.field("facts", &HintFacts::facts);
    c.validates(&HintFacts::validate);
}
HK_COMPONENT(HintFacts);

// Each fact names a flag and one of the hint's pages ("frame1" to "frameN").
void HintFacts::validate(HintFacts& h, engine::Diagnostics& d) {
    const std::string& hint = h.object().name();
    size_t pages = h.object().childCount();
    for (const clsHintFact& f : h.facts) {
        if (f.key.empty()) d.error(f.where, hint + ": a fact needs the flag it is about (key)");
        // Testing below 1 first keeps a negative page from wrapping to a huge size_t; with 3
        // pages, 0 and 4 are reported, and with no children every page is.
        if (f.page < 1 || size_t(f.page) > pages)
            d.error(f.where, hint + ": a fact's page " + std::to_string(f.page) + " is not one of its " +
                                 std::to_string(pages) + " pages");
        if (f.says.empty()) d.error(f.where, hint + ": a fact needs what its page says (says)");
    }
}

}  // namespace hk

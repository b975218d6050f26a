/*
 * Turns selections and the view's pick names into what they name in the document. InSystem and
 * Code convert between pick names and the star and body fields. Resolve first checks the system
 * index, then ResolveInside checks the star or body against the system as it is now, so a stale
 * selection yields None rather than a bad index. ResolvePick and HasObject run the same check on a
 * single system, without a document.
 */
#include "model/selection.h"

namespace orvane {

namespace {

bool ValidIndex(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// What the star or body of `selection` is in `system`; `system` of the answer is left to the
// caller.
SelectedObject ResolveInside(const CStarSystem& system, const Selection& selection) {
    using K = ObjectKind;
    // Star 0 stands for the whole system, for an outstation as well.
    if (selection.star == 0) return {K::System};
    if (selection.star == 1 || selection.star == 2) {
        // An outstation never has companions, whatever its stars 1 and 2 hold.
        if (system.IsOutstation() || !CompanionPresent(system.stars[selection.star])) return {};
        return {K::Companion, -1, selection.star};
    }
    // A body of -1, meaning nothing selected, also ends here as None.
    if (!ValidIndex(selection.body, system.bodies.size())) return {};
    const ObjectKind kind = BodyKindOf(system, selection.body);
    // A slot without its construct is not drawn and cannot be picked: there is nothing there.
    // An outstation's slots 1 and 2 never hold one.
    if (kind == K::ConstructSlot &&
        (system.IsOutstation() || !system.stars[selection.body].HasConstruct()))
        return {};
    return {kind, -1, selection.body};
}

}  // namespace

Selection Selection::InSystem(int system, int name) {
    Selection s{Level::System, system};
    // Name 3 passes IsStarPick but is excluded here, and PICK_NONE matches neither branch, so both
    // leave nothing set. For example, name 5 gives body 1, the construct slot of companion 1.
    if (IsStarPick(name) && name < 3) s.star = name;
    if (name >= kBodyPickOffset) s.body = BodyOfPickName(name);
    return s;
}

Selection Selection::FromView(bool mapMode, int currentSystem, int selection) {
    // OnMap also turns any other negative index into -1.
    if (mapMode) return OnMap(selection == PICK_NONE ? -1 : selection);
    return InSystem(currentSystem, selection);
}

int Selection::Code() const {
    if (level == Level::Map) return system >= 0 ? system : PICK_NONE;
    // The star is tested before the body; InSystem never sets both.
    if (star >= 0) return StarPickName(star);
    if (body >= 0) return BodyPickName(body);
    return PICK_NONE;
}

SelectedObject Resolve(const CTeskDoc& doc, const Selection& selection) {
    if (!ValidIndex(selection.system, doc.systems.size())) return {};
    if (selection.level == Selection::Level::Map) return {ObjectKind::System, selection.system};
    SelectedObject object = ResolveInside(doc.systems[selection.system], selection);
    // The system is filled in only on a hit, so a None answer keeps -1.
    if (object) object.system = selection.system;
    return object;
}

const CStarSystem* CurrentSystemOf(const CTeskDoc& doc, const Selection& selection) {
    if (selection.level != Selection::Level::System ||
        !ValidIndex(selection.system, doc.systems.size()))
        return nullptr;
    return &doc.systems[static_cast<std::size_t>(selection.system)];
}

SelectedObject ResolvePick(const CStarSystem& system, int name) {
    // The system number of -1 does not matter, because ResolveInside never reads it.
    return ResolveInside(system, Selection::InSystem(-1, name));
}

bool HasObject(const CStarSystem& system, int code) {
    const SelectedObject object = ResolvePick(system, code);
    // Name 0 resolves as System and an outstation's station as Outstation, so neither counts here.
    return object && !object.IsWholeSystem();
}

}  // namespace orvane

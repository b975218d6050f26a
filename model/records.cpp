/*
 * Keeps star systems compact: companion stars, and the construct slots that begin each body list,
 * live in optional blocks that exist only while Held and are dropped once they match their
 * defaults bit for bit. BodyList puts its first kConstructSlots bodies in the fixed slot block,
 * with m_slotCount of them in use, and every later body in the vector m_more; its editing methods
 * keep the slots filled before m_more holds any body. The same file estimates a system's heap
 * bytes and maps stellar types, habitat shapes and body indexes to their texts and kinds.
 */
#include "model/records.h"

#include <algorithm>
#include <iterator>

#include "model/star_map_fields.h"

namespace orvane {

namespace {

// Whether a record's numbers hold a -0, which reads equal to 0 but is written back as "-0".
template <class T, class... Tables>
bool HoldsNegativeZero(const T& record, Tables... tables) {
    // Each table walks the record's numeric fields into the one finder, in order, so any of them
    // can set Found.
    NegativeZeroFinder finder;
    (tables(record, finder), ...);
    return finder.Found();
}

// Only strings whose text is on the heap add bytes.
std::size_t StarHeap(const CStar& s) {
    return TextHeapBytes(s.starName) + TextHeapBytes(s.description) +
           TextHeapBytes(s.controllingEntity) + TextHeapBytes(s.systemName) +
           TextHeapBytes(s.constellation);
}

std::size_t BodyHeap(const CPlanet& b) {
    std::size_t bytes = TextHeapBytes(b.type) + TextHeapBytes(b.name) + TextHeapBytes(b.notes);
    // A block shared between bodies is counted with each of them.
    if (b.biosphere.Held()) {
        const CBiosphere& bio = *b.biosphere;
        bytes += sizeof(CBiosphere) + TextHeapBytes(bio.race1) + TextHeapBytes(bio.race2) +
                 TextHeapBytes(bio.race3) + TextHeapBytes(bio.biologyNotes);
    }
    if (b.civilization.Held()) {
        const CCivilization& civ = *b.civilization;
        bytes += sizeof(CCivilization) + TextHeapBytes(civ.name) + TextHeapBytes(civ.founderRace) +
                 TextHeapBytes(civ.appearance) + TextHeapBytes(civ.racialOrigin) +
                 TextHeapBytes(civ.shortHistory) + TextHeapBytes(civ.notes);
    }
    return bytes;
}

// Whether a star is exactly CStar{}, bit for bit.
bool IsBlankStar(const CStar& star) {
    // operator== takes -0 for 0, so the -0 check keeps a star holding one from being dropped and
    // later written back as 0.
    return star == CStar{} &&
           !HoldsNegativeZero(star, [](const CStar& s, auto& f) { StarFields(s, f); });
}

}  // namespace

// A capacity above 15 means the text is on the heap; the +1 is its terminator.
std::size_t TextHeapBytes(const std::string& text) {
    // Short texts live inside the object.
    return text.capacity() > 15 ? text.capacity() + 1 : 0;
}

const ConstructSlots& StandardConstructSlots() {
    // Built once, on first call; every slot gets the giant construct type and keeps all other
    // fields at their defaults.
    static const ConstructSlots kSlots = [] {
        ConstructSlots slots;
        for (CPlanet& slot : slots) slot.type = kGiantConstructType;
        return slots;
    }();
    return kSlots;
}

void SystemStars::SetCompanion(std::size_t k, CStar star) {
    // k counts stars from 1, the main star being 0, so companion k sits at k - 1. A blank star for
    // a system holding no companion block is skipped, so no block is made for it.
    if (m_companions.Held() || !IsBlankStar(star)) m_companions.Edit()[k - 1] = std::move(star);
}

void SystemStars::DropDefaultCompanions() {
    // Dropped only when every companion is blank, -0 included.
    if (m_companions.Held() && std::all_of(m_companions->begin(), m_companions->end(), IsBlankStar))
        m_companions.Drop();
}

BodyList::BodyList(std::vector<CPlanet> bodies) {
    // The first min(size, kConstructSlots) bodies fill the slots; with no bodies the slot block is
    // never edited and so never made.
    const std::size_t slots = std::min<std::size_t>(bodies.size(), kConstructSlots);
    if (slots > 0) std::move(bodies.begin(), bodies.begin() + slots, m_slots.Edit().begin());
    m_slotCount = static_cast<std::uint8_t>(slots);
    // The moved-from bodies are removed so m_more holds only those past the slots.
    bodies.erase(bodies.begin(), bodies.begin() + static_cast<std::ptrdiff_t>(slots));
    m_more = std::move(bodies);
}

void BodyList::push_back(CPlanet body) {
    if (m_slotCount < kConstructSlots)
        m_slots.Edit()[m_slotCount++] = std::move(body);
    else
        m_more.push_back(std::move(body));
}

void BodyList::resize(size_type n) {
    // m_more keeps what lies beyond the slots; slots newly brought into use are reset to
    // CPlanet{}, since the block may still hold bodies from before a shrink; at zero the block is
    // dropped.
    m_more.resize(n > kConstructSlots ? n - kConstructSlots : 0);
    const auto slots = static_cast<std::uint8_t>(std::min<size_type>(n, kConstructSlots));
    for (std::size_t k = m_slotCount; k < slots; ++k) m_slots.Edit()[k] = CPlanet{};
    m_slotCount = slots;
    if (m_slotCount == 0) m_slots.Drop();
}

BodyList::iterator BodyList::insert(const_iterator at, CPlanet body) {
    // A single body is inserted through the range overload, as a one-element move range.
    return insert(at, std::make_move_iterator(&body), std::make_move_iterator(&body + 1));
}

BodyList::iterator BodyList::erase(const_iterator first, const_iterator last) {
    const difference_type k = first.Index(), end = last.Index();
    // A range wholly past the slots touches only m_more; otherwise the list is flattened, cut and
    // rebuilt so later bodies move up into the slots. An empty range changes nothing. The returned
    // iterator at k then addresses the body after the removed ones.
    if (k >= kConstructSlots) {
        m_more.erase(m_more.begin() + (k - kConstructSlots),
                     m_more.begin() + (end - kConstructSlots));
    } else if (k < end) {
        std::vector<CPlanet> all = TakeAll();
        all.erase(all.begin() + k, all.begin() + end);
        *this = BodyList(std::move(all));
    }
    return {this, k};
}

void BodyList::ResetToConstructSlots() {
    m_more.clear();
    // Counts every slot as in use while holding no slot block.
    m_slots.Drop();
    m_slotCount = kConstructSlots;
}

void BodyList::DropStandardSlots() {
    if (!m_slots.Held()) return;
    const auto standard = [](const CPlanet& body, const CPlanet& slot) {
        return body == slot && !body.biosphere.Held() && !body.civilization.Held() &&
               !HoldsNegativeZero(
                   body, [](const CPlanet& b, auto& f) { BodyFields(b, f); },
                   [](const CPlanet& b, auto& f) { ClimateFields(b, f); },
                   [](const CPlanet& b, auto& f) { AtmosphereFields(b.atmosphere, f); });
    };
    // Only the used slots are compared, each against its standard slot: equal, with no biosphere
    // or civilization block and no -0.
    if (std::equal(m_slots->begin(), m_slots->begin() + m_slotCount,
                   StandardConstructSlots().begin(), standard))
        m_slots.Drop();
}

std::size_t BodyList::HeldBytes() const {
    // m_more's capacity, not its size, is what it holds on the heap.
    std::size_t bytes = m_more.capacity() * sizeof(CPlanet);
    if (m_slots.Held()) {
        bytes += sizeof(ConstructSlots);
        for (const CPlanet& slot : *m_slots) bytes += BodyHeap(slot);
    }
    for (const CPlanet& body : m_more) bytes += BodyHeap(body);
    return bytes;
}

std::vector<CPlanet> BodyList::TakeAll() {
    std::vector<CPlanet> all;
    all.reserve(size());
    all.insert(all.end(), m_slots->begin(), m_slots->begin() + m_slotCount);
    std::move(m_more.begin(), m_more.end(), std::back_inserter(all));
    return all;
}

CStarSystem CStarSystem::MakeNew() {
    CStarSystem system;
    // A new system has a G main-sequence main star and only its standard construct slots.
    system.stars[0].spectralClass = 'G';
    system.stars[0].stellarType = kMainSequence;
    system.bodies.ResetToConstructSlots();
    return system;
}

std::size_t SystemBytes(const CStarSystem& system) {
    std::size_t bytes = sizeof(CStarSystem) + StarHeap(system.stars[0]) + system.bodies.HeldBytes();
    // Companion stars cost bytes only while their block is held.
    if (system.stars.CompanionsHeld()) {
        bytes += sizeof(CompanionStars);
        for (std::size_t k = 1; k < system.stars.size(); ++k) bytes += StarHeap(system.stars[k]);
    }
    return bytes;
}

const std::string& CStarSystem::DisplayName() const {
    static const std::string kNone;
    // An outstation shows its first body's name; with no bodies a static empty string is returned,
    // so the reference stays valid.
    if (IsOutstation()) return bodies.empty() ? kNone : bodies[0].name;
    return stars[0].systemName;
}

std::string_view StellarTypeText(int stellarType) {
    static constexpr std::string_view kTexts[] = {
        "No central sun", "White Dwarf",  "Sub Dwarf",   "Main Sequence", "Sub Giant",
        "Giant",          "Bright Giant", "Super Giant", "Neutron Star",  "Black Hole"};
    // Out-of-range types give an empty view.
    if (stellarType < 0 || stellarType >= static_cast<int>(std::size(kTexts))) return {};
    return kTexts[stellarType];
}

int HabitatShapeIndex(std::string_view type) {
    const auto* it = std::find(std::begin(kHabitatShapes), std::end(kHabitatShapes), type);
    // -1 when the type is none of the habitat shapes; names must match byte for byte.
    return it == std::end(kHabitatShapes) ? -1 : static_cast<int>(it - std::begin(kHabitatShapes));
}

bool IsHabitatShape(std::string_view type) { return HabitatShapeIndex(type) >= 0; }

bool Inhabited(const CStarSystem& system) {
    return std::any_of(system.bodies.begin(), system.bodies.end(),
                       [](const CPlanet& body) { return body.civilization->present == 1; });
}

ObjectKind BodyKindOf(const CStarSystem& system, int bodyIndex) {
    // The order matters: body 0 of an outstation is the outstation, every other index below
    // kConstructSlots is a construct slot whatever its type, then asteroid fields and habitats are
    // told by type before moons.
    if (system.IsOutstation() && bodyIndex == 0) return ObjectKind::Outstation;
    if (bodyIndex < kConstructSlots) return ObjectKind::ConstructSlot;
    const CPlanet& body = system.bodies[bodyIndex];
    if (body.type == kAsteroidsType) return ObjectKind::AsteroidField;
    if (IsHabitatShape(body.type)) return ObjectKind::Habitat;
    if (body.IsMoon()) return ObjectKind::Moon;
    return ObjectKind::Planet;
}

}  // namespace orvane

/*
 * Tests the undoable edits and the history that runs them. Each command's Apply changes a CTeskDoc
 * and its Revert restores it; both return an EditEffect that names the system to focus and,
 * through Follow, where each old system index now lies, or wholeMap when the list was replaced
 * outright. Saved writes systems and routes in file form, so "the same bytes" means the file
 * output would not differ. EditHistory pushes, undoes and redoes commands, tracks whether the map
 * matches the last save and caps its steps and held bytes, and each edit, undo, redo and clear
 * gives the map a revision not seen before.
 */
#include "model/edit_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "model/star_map_file.h"
#include "model/territories.h"

namespace orvane {
namespace {

// x tells added systems apart from old ones with the same name in the batch-add test.
CStarSystem Named(const std::string& name, float x = 0) {
    CStarSystem system = CStarSystem::MakeNew();
    system.stars[0].systemName = name;
    system.stars[0].x = x;
    return system;
}

CTeskDoc DocOf(const std::vector<std::string>& names) {
    CTeskDoc doc;
    for (const std::string& name : names) doc.systems.push_back(Named(name));
    return doc;
}

std::vector<std::string> Names(const CTeskDoc& doc) {
    std::vector<std::string> names;
    for (const CStarSystem& s : doc.systems) names.push_back(s.DisplayName());
    return names;
}

// Covers systems and routes only; territory settings are compared on their own.
std::string Saved(const CTeskDoc& doc) {
    return FormatStarMap(doc.systems) + "|" + FormatRoutes(doc.routes);
}

TEST(FollowSystemIndex, KeepsEveryIndexOnItsSystem) {
    struct Case {
        SystemMove move;
        int index, expected;
    } cases[] = {
        {{2, 5}, 2, 5},   {{2, 5}, 3, 2},   {{2, 5}, 5, 4},  {{2, 5}, 6, 6},  {{2, 5}, 1, 1},
        {{5, 2}, 5, 2},   {{5, 2}, 2, 3},   {{5, 2}, 4, 5},  {{5, 2}, 6, 6},  {{3, -1}, 3, -1},
        {{3, -1}, 4, 3},  {{3, -1}, 2, 2},  {{-1, 3}, 3, 4}, {{-1, 3}, 2, 2}, {{-1, 0}, -1, -1},
        {{4, 4}, 4, 4},
    };
    // A move {from, to} with from -1 is an insertion and with to -1 a removal. In {2, 5} the
    // system at 2 goes to 5 and indices 3 to 5 each drop by one; in {-1, 3} indices from 3 up rise
    // by one; -1 stays -1, and {4, 4} moves nothing.
    for (const Case& c : cases)
        EXPECT_EQ(FollowSystemIndex(c.index, c.move), c.expected)
            << c.move.from << "->" << c.move.to << " index " << c.index;
}

TEST(RepositionSystem, ARenamedSystemMovesToItsPlaceInEitherDirection) {
    CTeskDoc doc = DocOf({"Alpha", "Beta", "Delta", "Gamma", "Zeta"});
    doc.systems[1].stars[0].systemName = "Omega";  // later name: placing by search alone kept it
    // Unlike PlaceSystem, RepositionSystem also moves a system towards the end: Omega passes Delta
    // and Gamma to land at 3, and the return value is its new index.
    EXPECT_EQ(doc.RepositionSystem(1), 3);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Alpha", "Delta", "Gamma", "Omega", "Zeta"}));

    doc.systems[3].stars[0].systemName = "Aaron";
    EXPECT_EQ(doc.RepositionSystem(3), 0);
    EXPECT_EQ(doc.systems[0].DisplayName(), "Aaron");
}

TEST(RepositionSystem, AnUnchangedNameInASortedListStaysPut) {
    CTeskDoc doc = DocOf({"Alpha", "Beta", "Gamma", "Zeta"});
    // An already sorted list returns each system's own index.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.RepositionSystem(i), i);
}

TEST(RepositionSystem, TheLastSystemIsPlacedExactlyAsAnAppend) {
    CTeskDoc a = DocOf({"Beta", "Beta", "Delta", "Beta"});
    CTeskDoc b = a;
    // With duplicates in front, the last system must land where placing it as an append puts it.
    EXPECT_EQ(a.RepositionSystem(3), b.PlaceSystem(3));
    EXPECT_EQ(Names(a), Names(b));
}

TEST(SystemChange, AddRemoveAndReplaceRevertToTheSameBytes) {
    CTeskDoc doc = DocOf({"Alpha", "Gamma", "Zeta"});
    // The bodies go in out of name order; after a revert, Saved must still show them in that
    // order.
    doc.systems[1].bodies.push_back(CPlanet{.name = "b"});
    doc.systems[1].bodies.push_back(CPlanet{.name = "a"});
    const std::string original = Saved(doc);

    struct Case {
        const char* what;
        // make builds a fresh command for each case; focusAfter is the focus its Apply must
        // report.
        std::function<std::unique_ptr<EditCommand>()> make;
        int focusAfter;
    };
    CStarSystem renamed = doc.systems[1];
    renamed.stars[0].systemName = "Theta";
    // Adding Beta lands at 1, a removal leaves nothing to focus, the renamed Gamma stays at 1
    // between Alpha and Zeta, and InPlace puts the copy over index 0 without moving it.
    const Case cases[] = {
        {"add", [] { return SystemChange::Add("Add System", Named("Beta")); }, 1},
        {"remove", [] { return SystemChange::Remove("Remove", 0); }, -1},
        {"rename", [&] {
             return SystemChange::Replace("Edit", 1, renamed, SystemChange::Placement::ByName);
         }, 1},
        {"in place", [&] {
             return SystemChange::Replace("Edit", 0, renamed, SystemChange::Placement::InPlace);
         }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto command = c.make();
        const EditEffect applied = command->Apply(doc);
        EXPECT_EQ(applied.focus, c.focusAfter);
        const std::string changed = Saved(doc);
        EXPECT_NE(changed, original);
        command->Revert(doc);
        // Reverting must restore the saved bytes, and applying again must give the same result as
        // the first time.
        EXPECT_EQ(Saved(doc), original);
        command->Apply(doc);
        EXPECT_EQ(Saved(doc), changed);
        // The last revert leaves the map as it started for the next case, since all cases share
        // one document.
        command->Revert(doc);
    }
}

TEST(SystemChange, ARenameLaterInTheAlphabetIsPlacedAndItsBodiesSorted) {
    CTeskDoc doc = DocOf({"Alpha", "Beta", "Gamma"});
    CStarSystem after = doc.systems[0];
    after.stars[0].systemName = "Omega";
    after.bodies.push_back(CPlanet{.name = "Zed"});
    after.bodies.push_back(CPlanet{.name = "Ann"});
    // ByName both places the system by its new name and sorts its bodies, so Ann comes first at
    // index 3.
    auto command = SystemChange::Replace("Edit", 0, after, SystemChange::Placement::ByName);
    const EditEffect effect = command->Apply(doc);
    EXPECT_EQ(effect.focus, 2);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Beta", "Gamma", "Omega"}));
    EXPECT_EQ(doc.systems[2].bodies[3].name, "Ann");
    EXPECT_EQ(effect.Follow(1), 0);  // Beta moved down by one
    // The revert's effect maps the other way: Alpha goes back to 0 and Beta from 0 back to 1.
    const EditEffect back = command->Revert(doc);
    EXPECT_EQ(back.focus, 0);
    EXPECT_EQ(back.Follow(0), 1);
}

TEST(SystemChange, AnEditHoldsOneVersionOfTheSystem) {
    CTeskDoc doc = DocOf({"Alpha"});
    for (int k = 0; k < 40; ++k) doc.systems[0].bodies.push_back(CPlanet{.name = "body"});
    CStarSystem after = doc.systems[0];
    after.stars[0].description = "changed";
    // SystemBytes measures one system; forty bodies make it large, so a command holding both the
    // old and the new version would exceed the ten per cent allowed.
    const std::size_t own = SystemBytes(doc.systems[0]);
    auto command = SystemChange::Replace("Edit", 0, after, SystemChange::Placement::ByName);
    command->Apply(doc);
    EXPECT_LE(command->HeldBytes(), own + own / 10);
    EXPECT_GE(command->HeldBytes(), own);
}

// The view rebuilds what it draws from a map when the map's revision changes: each edit, undo,
// redo and clearing must give the map a revision that no state of any map had before, while a
// copy of a map draws the same and may share its original's.
TEST(Revision, EveryChangeThroughTheHistoryOrClearGivesOneNeverSeenBefore) {
    CTeskDoc doc = DocOf({"Alpha", "Beta"});
    const CTeskDoc copy = doc;
    // A copy starts with its original's revision, while a new empty map has a different one.
    EXPECT_EQ(copy.Revision(), doc.Revision());
    EXPECT_NE(CTeskDoc().Revision(), doc.Revision());

    std::set<std::uint64_t> seen{doc.Revision()};
    // Each step must add a revision to the set; a repeat makes the insert fail.
    auto expectNew = [&](const char* step) {
        EXPECT_TRUE(seen.insert(doc.Revision()).second)
            << step << " left the revision at " << doc.Revision() << ", seen before";
    };
    EditHistory history;
    CStarSystem moved = doc.systems[1];
    moved.stars[0].x = 9;
    history.Push(doc,
                 SystemChange::Replace("Edit System", 1, moved, SystemChange::Placement::ByName));
    expectNew("an edit");
    history.Push(doc, std::make_unique<RoutesChange>("Add Route", std::vector{CRoute{}}));
    expectNew("a route added");
    history.Undo(doc);
    expectNew("an undo");
    history.Redo(doc);
    expectNew("a redo");
    history.Undo(doc);
    history.Undo(doc);
    // The content matches the first state again, yet the revision must still be new.
    expectNew("undoing back to the first state");
    doc.Clear();
    expectNew("clearing");
}

TEST(RoutesAndMapChanges, SwapTheirHalvesBackAndForth) {
    CTeskDoc doc = DocOf({"Alpha", "Beta"});
    doc.routes.push_back(CRoute{.toX = 3, .color = 2, .name = "Run"});
    const std::string original = Saved(doc);

    // An empty list replaces all routes, and the revert puts the old ones back.
    RoutesChange removeAll("Remove All Routes", {});
    removeAll.Apply(doc);
    EXPECT_TRUE(doc.routes.empty());
    removeAll.Revert(doc);
    EXPECT_EQ(Saved(doc), original);

    // MapChange swaps in the given lists, here one system; the effect marks the whole map as
    // changed, and Follow sends old index 0 to -1.
    MapChange generated("Generate Starmap", {Named("New")}, {});
    const EditEffect effect = generated.Apply(doc);
    EXPECT_TRUE(effect.wholeMap);
    EXPECT_EQ(effect.Follow(0), -1);
    EXPECT_EQ(Names(doc), std::vector<std::string>{"New"});
    generated.Revert(doc);
    EXPECT_EQ(Saved(doc), original);
}

// The territories' settings go in and out whole, leave the systems where they are, and the
// history's clean mark follows them as it follows any other step.
TEST(TerritoriesChange, SwapsTheSettingsBackAndForthAndMovesNoSystem) {
    CTeskDoc base = DocOf({"Alpha", "Beta"});
    base.systems[0].stars[0].controllingEntity = "Humans";
    base.systems[1].stars[0].controllingEntity = "Klingons";
    base.territories.reach = 2.5;
    base.territories.SetColour("Humans", 0x123456);
    const std::string map = Saved(base);
    const std::string original = FormatTerritorySettings(base.territories);

    TerritorySettings recoloured = base.territories;
    // recoloured sets a colour under a key spelled differently from the base's as well as under a
    // new one; each case's settings replace the whole set, and the defaults case clears
    // everything.
    recoloured.SetColour("humans ", 0xABCDEF);
    recoloured.SetColour("Klingons", 0x010203);
    TerritorySettings reachOnly;
    reachOnly.reach = 0.75;
    const struct {
        const char* what;
        TerritorySettings after;
    } cases[] = {{"recoloured", recoloured}, {"reach only", reachOnly}, {"defaults", {}}};
    for (const auto& c : cases) {
        CTeskDoc doc = base;
        EditHistory history;
        const EditEffect effect =
            history.Push(doc, std::make_unique<TerritoriesChange>("Territory Colours", c.after));
        EXPECT_TRUE(doc.territories == c.after)
            << c.what << ": " << FormatTerritorySettings(doc.territories);
        // No system moves, so the effect has no moves, is not whole-map and keeps index 1 at 1;
        // Saved, which covers only systems and routes, must not change.
        EXPECT_TRUE(effect.moves.empty() && !effect.wholeMap) << c.what;
        EXPECT_EQ(effect.Follow(1), 1) << c.what;
        EXPECT_EQ(Saved(doc), map) << c.what;
        EXPECT_EQ(history.UndoText(), "Territory Colours");
        EXPECT_FALSE(history.IsClean()) << c.what;

        history.Undo(doc);
        EXPECT_EQ(FormatTerritorySettings(doc.territories), original) << c.what << ", undone";
        EXPECT_TRUE(doc.territories == base.territories) << c.what << ", undone";
        EXPECT_TRUE(history.IsClean()) << c.what << ", undone";

        history.Redo(doc);
        EXPECT_TRUE(doc.territories == c.after) << c.what << ", redone";
        EXPECT_FALSE(history.IsClean()) << c.what << ", redone";
        // Saved with the new settings: undoing leaves the saved state.
        history.SetClean();
        // After saving on the redone state, undo leaves that state and redo returns to it, as for
        // any other command.
        history.Undo(doc);
        EXPECT_FALSE(history.IsClean()) << c.what << ", undone after saving";
        history.Redo(doc);
        EXPECT_TRUE(history.IsClean()) << c.what << ", redone after saving";
    }
}

// Only the main stars; companions are checked apart.
std::vector<std::string> MainEntities(const CTeskDoc& doc) {
    std::vector<std::string> entities;
    for (const CStarSystem& s : doc.systems) entities.push_back(s.stars[0].controllingEntity);
    return entities;
}

TEST(EntityRename, RenamesEveryMainStarOfTheEntityAndUndoesToTheSameBytes) {
    // Entities of the main stars as written, and a companion that names one too.
    const char* written[] = {"Humans", " humans ", "Klingons", "", "HUMANS", "Humans League"};
    CTeskDoc base;
    for (const char* entity : written) {
        base.systems.push_back(Named(std::string("S") + std::to_string(base.systems.size())));
        base.systems.back().stars[0].controllingEntity = entity;
    }
    // A companion star naming the entity must be left alone by every rename.
    base.systems[2].stars[1].controllingEntity = "Humans";
    // Matching ignores case and outer spaces but not extra words: "Humans", " humans " and
    // "HUMANS" match while "Humans League" does not, and an empty or unknown entity matches none.
    struct Case {
        const char* entity;
        const char* newName;
        std::vector<std::string> after;  // the main stars' entities after the rename
    } cases[] = {
        {"Humans", "Terrans", {"Terrans", "Terrans", "Klingons", "", "Terrans", "Humans League"}},
        {"humans",
         "Klingons",  // joins the other entity
         {"Klingons", "Klingons", "Klingons", "", "Klingons", "Humans League"}},
        {"Humans",
         "Humans",  // one spelling for all: the one already so stays as it is
         {"Humans", "Humans", "Klingons", "", "Humans", "Humans League"}},
        {"Klingons", "Humans", {"Humans", " humans ", "Humans", "", "HUMANS", "Humans League"}},
        {"", "Nobody", {"Humans", " humans ", "Klingons", "", "HUMANS", "Humans League"}},
        {"Vulcans", "Nobody", {"Humans", " humans ", "Klingons", "", "HUMANS", "Humans League"}},
    };
    for (const Case& c : cases) {
        CTeskDoc doc = base;
        const std::string before = Saved(doc);
        EditHistory history;
        auto rename =
            std::make_unique<EntityRename>("Rename Entity", doc.systems, c.entity, c.newName);
        // Systems() counts only the main stars whose text actually changes: renaming Humans to
        // Humans rewrites the two other spellings and gives 2.
        std::size_t changed = 0;
        for (std::size_t i = 0; i < c.after.size(); ++i)
            changed += c.after[i] != base.systems[i].stars[0].controllingEntity;
        EXPECT_EQ(rename->Systems(), changed) << c.entity << " -> " << c.newName;
        history.Push(doc, std::move(rename));
        EXPECT_EQ(MainEntities(doc), c.after) << c.entity << " -> " << c.newName;
        EXPECT_EQ(doc.systems[2].stars[1].controllingEntity, "Humans");
        EXPECT_EQ(history.UndoText(), "Rename Entity");
        history.Undo(doc);
        // Undo brings back each original spelling byte for byte.
        EXPECT_EQ(Saved(doc), before) << c.entity << " -> " << c.newName << ", undone";
        history.Redo(doc);
        EXPECT_EQ(MainEntities(doc), c.after) << c.entity << " -> " << c.newName << ", redone";
    }
}

TEST(CompositeChange, PastedSystemsGoInAndOutAsOneStep) {
    CTeskDoc doc = DocOf({"Beta", "Delta"});
    const std::string original = Saved(doc);
    std::vector<std::unique_ptr<EditCommand>> parts;
    parts.push_back(SystemChange::Add("", Named("Gamma")));
    parts.push_back(SystemChange::Add("", Named("Alpha")));
    CompositeChange paste("Paste", std::move(parts));
    // Parts apply in order: Gamma goes in at 2, then Alpha at 0 pushes Gamma to 3, and the
    // composite's effect follows both moves.
    const EditEffect applied = paste.Apply(doc);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_EQ(applied.focus, 3);      // Gamma, moved up by Alpha
    EXPECT_EQ(applied.Follow(1), 2);  // Delta
    // Revert undoes every part, so the map returns to its original bytes.
    paste.Revert(doc);
    EXPECT_EQ(Saved(doc), original);
}

// Into a map and into an empty one, whose list of systems the added list becomes.
TEST(AddSystems, PlacesAsAppendsOneByOneAndTakesExactlyThemOutAgain) {
    const std::vector<std::vector<std::string>> startingMaps = {{"Beta", "Delta", "Delta", "Kappa"},
                                                                {}};
    for (const std::vector<std::string>& starting : startingMaps) {
        SCOPED_TRACE(::testing::PrintToString(starting));
        CTeskDoc batch = DocOf(starting);
        CTeskDoc oneByOne = batch;
        const std::string original = Saved(batch);
        // The names repeat the map's own names and each other, and x = 7 marks every added system.
        const char* added[] = {"Delta", "Alpha", "Zeta", "Beta", "Delta"};
        std::vector<CStarSystem> systems;
        for (const char* name : added) {
            systems.push_back(Named(name, 7));
            SystemChange::Add("", Named(name, 7))->Apply(oneByOne);
        }
        AddSystems add("Paste Systems", std::move(systems));
        // The batch must leave the same systems and routes as adding each system one by one.
        const EditEffect effect = add.Apply(batch);
        EXPECT_EQ(Saved(batch), Saved(oneByOne));
        // The focus is one of the added Deltas, told apart from the old ones by x.
        EXPECT_EQ(batch.systems[effect.focus].DisplayName(), "Delta");
        EXPECT_EQ(batch.systems[effect.focus].stars[0].x, 7);
        // Every old system is followed to where it went.
        const CTeskDoc old = DocOf(starting);
        for (int i = 0; i < static_cast<int>(starting.size()); ++i) {
            const int now = effect.Follow(i);
            ASSERT_GE(now, 0);
            EXPECT_EQ(batch.systems[now].DisplayName(), old.systems[i].DisplayName());
            EXPECT_EQ(batch.systems[now].stars[0].x, 0);
        }
        // The revert's effect maps each system's new index back to its old one, so Kappa's round
        // trip returns 3, and an added system maps to -1.
        const EditEffect back = add.Revert(batch);
        EXPECT_EQ(Saved(batch), original);
        if (!starting.empty()) EXPECT_EQ(back.Follow(effect.Follow(3)), 3);
        EXPECT_EQ(back.Follow(effect.focus), -1);
        add.Apply(batch);
        EXPECT_EQ(Saved(batch), Saved(oneByOne));
    }
}

TEST(EditHistory, CleanMarkFollowsUndoRedoAndSave) {
    CTeskDoc doc = DocOf({"Alpha"});
    EditHistory history;
    EXPECT_TRUE(history.IsClean());
    EXPECT_FALSE(history.CanUndo());
    history.Push(doc, SystemChange::Add("Add System", Named("Beta")));
    EXPECT_FALSE(history.IsClean());
    EXPECT_EQ(history.UndoText(), "Add System");
    history.Undo(doc);
    EXPECT_TRUE(history.IsClean());
    EXPECT_EQ(history.RedoText(), "Add System");
    history.Redo(doc);
    history.SetClean();
    // SetClean marks the redone state as saved; one step away from it is unclean, and one undo
    // brings it back.
    history.Push(doc, SystemChange::Remove("Remove", 0));
    EXPECT_FALSE(history.IsClean());
    history.Undo(doc);
    EXPECT_TRUE(history.IsClean());
    history.Undo(doc);
    // Undoing past the saved state leaves the history unclean too.
    EXPECT_FALSE(history.IsClean());
    // A new step after undoing past the saved state: that state cannot come back.
    history.Push(doc, SystemChange::Add("Add System", Named("Gamma")));
    EXPECT_FALSE(history.CanRedo());
    history.Undo(doc);
    EXPECT_FALSE(history.IsClean());
}

// A recovered map matches no saved file: only saving makes it clean.
TEST(EditHistory, ClearedAsUnsavedStaysUncleanUntilSaved) {
    CTeskDoc doc = DocOf({"Alpha"});
    EditHistory history;
    // Clear(false) starts a history that matches no save; Clear() with no argument starts clean.
    history.Clear(false);
    EXPECT_FALSE(history.IsClean());
    history.Push(doc, SystemChange::Add("Add System", Named("Beta")));
    history.Undo(doc);
    EXPECT_FALSE(history.IsClean());
    history.SetClean();
    EXPECT_TRUE(history.IsClean());
    history.Clear();
    EXPECT_TRUE(history.IsClean());
}

TEST(EditHistory, KeepsAtMostItsStepsAndBytesButAlwaysTheNewest) {
    CTeskDoc doc;
    // The first constructor argument caps the steps: of five adds only the last three can be
    // undone, which leaves two systems.
    EditHistory byCount(3);
    for (int k = 0; k < 5; ++k) byCount.Push(doc, SystemChange::Add("Add", Named("S")));
    EXPECT_EQ(byCount.Steps(), 3u);
    while (byCount.CanUndo()) byCount.Undo(doc);
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_FALSE(byCount.IsClean());  // the saved (empty) state fell off the bottom

    CTeskDoc big;
    // Here the second argument caps the held bytes at 1, which even one add exceeds, yet the
    // newest step is kept and can still be undone.
    EditHistory byBytes(100, 1);
    byBytes.Push(big, SystemChange::Add("Add", Named("A")));
    byBytes.Push(big, SystemChange::Add("Add", Named("B")));
    EXPECT_EQ(byBytes.Steps(), 1u);
    EXPECT_TRUE(byBytes.CanUndo());
}

}  // namespace
}  // namespace orvane

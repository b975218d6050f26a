#pragma once

// What the body editor tests share: a system with planets, moons and a station, an editor
// context with a scripted Ui and a fixed random source, and a temporary working folder.

#include "editors/editor_context.h"
#include "generators/random_source.h"
#include "model/records.h"
#include "tests/support/modal_dialogs.h"
#include "tests/support/qt_application.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_folder.h"

namespace orvane::test {

inline CPlanet Body(const char* name, const char* type, int isMoon = 0, float orbit = 1) {
    CPlanet b;
    b.name = name;
    b.type = type;
    b.isMoon = isMoon;
    b.orbitRadius = orbit;
    b.equatorialRadius = 1000;
    return b;
}

// Slots 0-2, then "Earthy" with the moon "Luna" and the station "Dock", then "Rocky".
inline CStarSystem SampleSystem() {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Alpha";
    s.bodies.push_back(Body("Earthy", "EARTHLIKE"));       // 3
    s.bodies.push_back(Body("Luna", "BARREN", 1, 0.01f));  // 4
    s.bodies.push_back(Body("Dock", "SPHERE", 1, 0.02f));  // 5
    s.bodies.push_back(Body("Rocky", "BARREN", 0, 2));     // 6
    return s;
}

class EditorTest : public TempFolderTest {
protected:
    void SetUp() override {
        EnsureApplication();
        TempFolderTest::SetUp();
        context.folder = m_dir;
    }

    ScriptedUi ui;
    SeededRandomSource random{5};
    int civDensity = 3;
    EditorContext context{ui, random, {}, &civDensity};
    CStarSystem system = SampleSystem();
};

}  // namespace orvane::test

/*
 * Edits a star system in place with three parts. The System Editor handles the main star and the
 * system's contents, the Star Companion Maker handles star 2 or 3, and ConstructBoxes holds the
 * three construct flags that both of them use, with ticks kept mutually exclusive. The System
 * Editor's buttons open child editors on the same system: the Planetoid Maker, the asteroid field
 * design, the Space Habitat and the chooser. The Planetoid Maker and the Space Habitat change the
 * system live and restore it on their own Cancel. The System Editor keeps a snapshot taken when it
 * opened, so its Cancel also undoes the child editors that were accepted. The Star Companion Maker
 * instead edits a working copy and hands it over only on OK.
 */
#include "editors/system_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <tuple>

#include "editors/asteroid_field_design.h"
#include "editors/dialog_parts.h"
#include "editors/edit_body.h"
#include "editors/object_chooser.h"
#include "editors/planetoid_maker.h"
#include "editors/space_habitat.h"
#include "forms/field_tables.h"
#include "generators/sol_prototype.h"

namespace orvane {

namespace {

using StarField = FormField<CStar>;

// Field table of the System Editor: each row binds an objectName, a caption and a CStar member of
// the main star.
const StarField kSystemFields[] = {
    {"systemName", "System Name :", &CStar::systemName},
    {"x", "x", &CStar::x, 1},
    {"y", "y", &CStar::y, 1},
    {"z", "z", &CStar::z, 1},
    {"constellation", "Constellation :", &CStar::constellation},
    {"controllingEntity", "Controlling Entity :", &CStar::controllingEntity},
    {"starName", "Main Star Name :", &CStar::starName},
    {"mass", "Mass (10^30 Kg) :", &CStar::mass, 3},
    {"description", "System Description :", &CStar::description, 0, true},
};

// The companion form's table; it binds the same CStar members by id, plus the distance from the
// main sun and the two rotations about it.
const StarField kCompanionFields[] = {
    {"starName", "Star Name :", &CStar::starName},
    {"mass", "Mass (10^30Kg) :", &CStar::mass, 3},
    {"distanceAU", "Distance from main sun (AUs) :", &CStar::distanceAU, 3},
    {"rotationY", "Rotation in Degrees  (Y-axis) :", &CStar::rotationY, 3},
    {"rotationZ", "Rotation in Degrees  (Z-axis) :", &CStar::rotationZ, 3},
};

// A negative `first` fills the list with every spectral class. Otherwise it holds the stellar type
// names from first to last inclusive, so position k stands for type first + k.
QComboBox* MakeList(const char* name, int first, int last) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    if (first < 0) {
        for (const SpectralClassEntry& entry : kSpectralClasses)
            list->addItem(ToQString(entry.text));
    } else {
        for (int k = first; k <= last; ++k) list->addItem(ToQString(kStellarTypeNames[k]));
    }
    return list;
}

// Puts the field in a list of the map's entities to pick from. The field stays the form's
// control, and what is typed there is stored as typed: the list neither completes a name in
// another case nor swaps it for an item it matches without regard to case.
void OfferEntities(QFormLayout* form, QLineEdit* field, const std::vector<CStarSystem>* map) {
    auto* list = new QComboBox;
    // Named as the field is: it takes the field's place, in the layout and in the tab order.
    list->setObjectName(field->objectName());
    // Editable so any name can be typed; NoInsert keeps Enter from adding the typed text as a new
    // item.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    // replaceWidget returns the layout item that held the field and that item is deleted; the
    // field itself lives on as the list's line edit, set below.
    delete form->replaceWidget(field, list);
    QWidget::setTabOrder(field, list);
    list->setLineEdit(field);
    // With a case-sensitive completer, only entity names that begin with the typed text in the
    // same case are proposed.
    if (QCompleter* completer = list->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
    if (map) AddEntityItems(list, MapEntities(*map));
    // Starts with no item chosen; the field's stored text is set afterwards, by the Fill the
    // constructor runs later.
    list->setCurrentIndex(-1);
}

// The spectral letter to store: the chosen entry's, unless the star's type has no spectral
// class or nothing valid is chosen; then the record keeps what it had.
char StoredSpectralClass(const QComboBox* list, int stellarType, char stored) {
    // A star type without spectral classes keeps its stored letter, for example 'K', even while
    // the list shows another entry.
    if (!HasSpectralClass(stellarType)) return stored;
    return SpectralClassAt(list->currentIndex()).value_or(stored);
}

}  // namespace

// ConstructBoxes

ConstructBoxes::ConstructBoxes(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const char* texts[3] = {"Star has Dyson Sphere, Type I", "Star has Dyson Sphere, Type II",
                            "Star has Velan Ring"};
    const char* names[3] = {"dysonSphereI", "dysonSphereII", "ring"};
    for (int k = 0; k < 3; ++k) {
        // The public boxes array is what SystemEditor and StarCompanionMaker connect their own
        // slots to.
        boxes[k] = new QCheckBox(QString::fromLatin1(texts[k]), this);
        boxes[k]->setObjectName(QString::fromLatin1(names[k]));
        layout->addWidget(boxes[k]);
    }
    for (int k = 0; k < 3; ++k) {
        // Ticking box k unticks the other two, so a user cannot leave two ticked; unticking a box
        // changes nothing else.
        connect(boxes[k], &QCheckBox::toggled, this, [this, k](bool ticked) {
            if (!ticked) return;
            for (int other = 0; other < 3; ++other)
                if (other != k) boxes[other]->setChecked(false);
        });
    }
}

void ConstructBoxes::Fill(const CStar& star) {
    const int flags[3] = {star.dysonSphereI, star.dysonSphereII, star.ring};
    // A file may tick more than one; the boxes show them as they are.
    for (int k = 0; k < 3; ++k) {
        // Blocking signals stops the exclusivity handler from unticking the rest and keeps the
        // owners' toggled slots quiet, so both editors refresh their buttons themselves after
        // Fill.
        const QSignalBlocker block(boxes[k]);
        boxes[k]->setChecked(flags[k] != 0);
    }
}

void ConstructBoxes::Store(CStar& star) const {
    // Each flag is stored as 0 or 1 from its box.
    star.dysonSphereI = boxes[0]->isChecked();
    star.dysonSphereII = boxes[1]->isChecked();
    star.ring = boxes[2]->isChecked();
}

bool ConstructBoxes::AnyTicked() const {
    return boxes[0]->isChecked() || boxes[1]->isChecked() || boxes[2]->isChecked();
}

// SystemEditor

SystemEditor::SystemEditor(CStarSystem& system, EditorContext& context, QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_snapshot(system),
      m_context(context),
      m_ui(context.ui),
      m_form(kSystemFields) {
    setObjectName("systemEditor");
    setWindowTitle(QStringLiteral("System Editor"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);
    auto* form = new QFormLayout;
    left->addLayout(form);

    // Rows follow the dialog's order: the name, one Coordinates row holding x, y and z, then the
    // text fields, with each list placed after the field it follows.
    m_form.AddRows(form, {"systemName"});
    auto* coordinates = new QHBoxLayout;
    for (const char* id : {"x", "y", "z"}) coordinates->addWidget(m_form.Make(id));
    form->addRow(QStringLiteral("Coordinates :"), coordinates);
    m_form.AddRows(form, {"constellation", "controllingEntity", "starName"});
    // The controllingEntity field becomes an editable list of the map's entities; when mapSystems
    // is null the list has no items and the field still takes any text.
    OfferEntities(form, static_cast<QLineEdit*>(m_form.Control("controllingEntity")),
                  context.mapSystems);
    m_spectral = MakeList("spectralClass", -1, -1);
    form->addRow(QStringLiteral("Spectral Class :"), m_spectral);
    m_form.AddRows(form, {"mass"});
    // The list runs from kNoSun to kBlackHole; accept and OnStellarTypeChanged use its position
    // directly as the stellar type.
    m_type = MakeList("stellarType", kNoSun, kBlackHole);
    form->addRow(QStringLiteral("Stellar Type :"), m_type);
    m_form.AddRows(form, {"description"});
    m_constructs = new ConstructBoxes;
    left->addWidget(m_constructs);

    auto* buttons = new QGridLayout;
    top->addLayout(buttons);
    const std::pair<const char*, const char*> texts[] = {
        {"Add/Edit Star 2", "addStar2"},
        {"Remove Star 2", "removeStar2"},
        {"Add/Edit Star 3", "addStar3"},
        {"Remove Star 3", "removeStar3"},
        {"Add Planet", "addPlanet"},
        {"Edit Planet / Moon", "editPlanet"},
        {"Remove Plan. / M.", "removePlanet"},
        {"Add Asteroids", "addAsteroids"},
        {"Edit Asteroids", "editAsteroids"},
        {"Remove Asteroids", "removeAsteroids"},
        {"Add Station", "addStation"},
        {"Edit Station", "editStation"},
        {"Remove Station", "removeStation"},
        {"Sphere/Ring", "sphereRing"},
        {"Sol System Prototype", "solPrototype"},
    };
    auto* column = new QVBoxLayout;
    buttons->addLayout(column, 0, 0);
    // Every button goes into one column in table order, with OK and Cancel below a stretch.
    for (const auto& [text, name] : texts) AddButton(column, text, name);
    column->addStretch();
    AddOkCancel(this, column);

    // Star 2 and star 3 are stars[1] and stars[2].
    connect(Button("addStar2"), &QPushButton::clicked, this, [this] { EditCompanion(1); });
    connect(Button("addStar3"), &QPushButton::clicked, this, [this] { EditCompanion(2); });
    connect(Button("removeStar2"), &QPushButton::clicked, this, [this] { RemoveCompanion(1); });
    connect(Button("removeStar3"), &QPushButton::clicked, this, [this] { RemoveCompanion(2); });
    connect(Button("solPrototype"), &QPushButton::clicked, this, &SystemEditor::ApplySol);
    connect(Button("addPlanet"), &QPushButton::clicked, this, &SystemEditor::AddPlanet);
    // Each row pairs an edit button and a remove button with the chooser mode that each one opens.
    const std::tuple<const char*, const char*, ChooserMode, ChooserMode> kinds[] = {
        {"editPlanet", "removePlanet", ChooserMode::PlanetMoonEdit, ChooserMode::PlanetMoonRemoval},
        {"editAsteroids", "removeAsteroids", ChooserMode::AsteroidFieldEdit,
         ChooserMode::AsteroidFieldRemoval},
        {"editStation", "removeStation", ChooserMode::HabitatEdit, ChooserMode::HabitatRemoval},
    };
    for (const auto& [edit, remove, editMode, removalMode] : kinds) {
        connect(Button(edit), &QPushButton::clicked, this,
                [this, mode = editMode] { EditChosen(mode); });
        connect(Button(remove), &QPushButton::clicked, this,
                [this, mode = removalMode] { RemoveChosen(mode); });
    }
    connect(Button("addAsteroids"), &QPushButton::clicked, this, &SystemEditor::AddAsteroids);
    connect(Button("addStation"), &QPushButton::clicked, this, &SystemEditor::AddStation);
    connect(Button("sphereRing"), &QPushButton::clicked, this, &SystemEditor::EditConstruct);
    // activated fires only when a user picks an entry, not on Fill's setCurrentIndex, so Fill sets
    // the spectral list's enabled state itself.
    connect(m_type, &QComboBox::activated, this, &SystemEditor::OnStellarTypeChanged);
    // A tick or an untick re-evaluates the Sphere/Ring button at once, before OK has stored the
    // flags.
    for (QCheckBox* box : m_constructs->boxes)
        connect(box, &QCheckBox::toggled, this, &SystemEditor::UpdateButtons);

    Fill();
    m_form.Control("systemName")->setFocus();
}

QPushButton* SystemEditor::AddButton(QLayout* layout, const char* text, const char* name) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    button->setObjectName(QString::fromLatin1(name));
    // A focused editor button does not become the default button, so it does not catch Enter.
    button->setAutoDefault(false);
    // This connection is made before any button's own handler, and Qt calls slots in connection
    // order, so the click sound plays before a child editor opens.
    connect(button, &QPushButton::clicked, this, [this] { m_ui.Play(Sound::Click); });
    layout->addWidget(button);
    m_buttons.push_back(button);
    return button;
}

// Linear search by objectName. It returns nullptr for a name that AddButton never made, and every
// caller in this file dereferences the result.
QPushButton* SystemEditor::Button(const char* objectName) const {
    for (QPushButton* button : m_buttons)
        if (button->objectName() == QLatin1String(objectName)) return button;
    return nullptr;
}

void SystemEditor::Fill() {
    const CStar& star = m_system.stars[0];
    m_form.Fill(star);
    const int spectral = SpectralClassPosition(star.spectralClass);
    // A stored class the list lacks shows the 'G' entry, with the list disabled.
    m_spectral->setCurrentIndex(spectral >= 0 ? spectral : SpectralClassPosition('G'));
    m_spectral->setEnabled(spectral >= 0);
    m_type->setCurrentIndex(ListPosition(m_type, star.stellarType));
    m_constructs->Fill(star);
    UpdateButtons();
}

void SystemEditor::UpdateButtons() {
    // ButtonStatesOf derives from the system's current contents which of these buttons apply; it
    // is called again after every accepted child editor.
    const SystemButtonStates states = ButtonStatesOf(m_system);
    Button("removeStar2")->setEnabled(states.removeStar2);
    Button("removeStar3")->setEnabled(states.removeStar3);
    Button("editPlanet")->setEnabled(states.planets);
    Button("removePlanet")->setEnabled(states.planets);
    Button("editAsteroids")->setEnabled(states.asteroids);
    Button("removeAsteroids")->setEnabled(states.asteroids);
    Button("editStation")->setEnabled(states.stations);
    Button("removeStation")->setEnabled(states.stations);
    // The construct's body is edited whenever a box says the star has one, ticked or not yet
    // stored.
    Button("sphereRing")->setEnabled(m_constructs->AnyTicked());
}

void SystemEditor::AddPlanet() {
    // For a new planet the index argument is not read; the maker appends the body.
    PlanetoidMaker maker(m_system, EditorMode::Add, false, 0, m_context, this);
    // A cancelled Planetoid Maker has already restored the system, so there is nothing to refresh.
    if (maker.exec() != QDialog::Accepted) return;
    UpdateButtons();
}

void SystemEditor::AddAsteroids() {
    AsteroidFieldDesign design(m_system, EditorMode::Add, 0, m_context, this);
    if (design.exec() != QDialog::Accepted) return;
    UpdateButtons();
}

void SystemEditor::AddStation() {
    SpaceHabitat habitat(m_system, EditorMode::Add, HabitatPlace::Star, 0, m_context, this);
    if (habitat.exec() != QDialog::Accepted) return;
    UpdateButtons();
}

void SystemEditor::EditChosen(ChooserMode mode) {
    const auto body = ChooseBody(m_system, mode, -1, m_ui, this);
    if (!body) return;
    // The chosen body index goes to EditBodyOfSystem; the buttons are refreshed afterwards
    // whatever that editor's outcome.
    EditBodyOfSystem(m_system, *body, m_context, this);
    UpdateButtons();
}

void SystemEditor::RemoveChosen(ChooserMode mode) {
    // In removal mode only the returned value is used here: with no body chosen, the buttons stay
    // as they are.
    if (!ChooseBody(m_system, mode, -1, m_ui, this)) return;
    UpdateButtons();
}

void SystemEditor::EditConstruct() {
    // Slot 0 belongs to the main star; the Star Companion Maker passes its companion number, 1 or
    // 2, for its own construct.
    PlanetoidMaker maker(m_system, EditorMode::Edit, false, 0, m_context, this);
    if (maker.exec() != QDialog::Accepted) return;
}

// The list position is taken as the stellar type itself.
void SystemEditor::OnStellarTypeChanged(int position) {
    m_spectral->setEnabled(HasSpectralClass(position));
}

void SystemEditor::EditCompanion(int companion) {
    StarCompanionMaker maker(m_system, companion, m_context, this);
    if (maker.exec() != QDialog::Accepted) return;
    UpdateButtons();
}

void SystemEditor::RemoveCompanion(int companion) {
    // Only the type and the spectral class are reset; the companion's other fields stay, and
    // Cancel still restores them from the snapshot.
    m_system.stars[companion].stellarType = kNoSun;
    m_system.stars[companion].spectralClass = kNoSpectralClass;
    UpdateButtons();
}

void SystemEditor::ApplySol() {
    // Fill then reloads every control from star 0, so anything typed but not yet stored is
    // replaced by the prototype's values.
    ApplySolPrototype(m_system);
    Fill();
}

void SystemEditor::accept() {
    CStar star = m_system.stars[0];
    // When a field fails its check, Store returns false and the dialog stays open with star 0
    // untouched.
    if (!m_form.Store(SystemEditorFields(), star, m_ui)) return;
    // Position -1 (nothing chosen) keeps the stored type.
    if (m_type->currentIndex() >= 0) star.stellarType = m_type->currentIndex();
    star.spectralClass = StoredSpectralClass(m_spectral, star.stellarType, star.spectralClass);
    m_constructs->Store(star);
    // Star 0 changes only here, in one assignment, after every check has passed.
    m_system.stars[0] = std::move(star);
    QDialog::accept();
}

void SystemEditor::reject() {
    // Restores the whole system, undoing every child editor accepted while this dialog was open.
    m_system = m_snapshot;
    QDialog::reject();
}

// StarCompanionMaker

StarCompanionMaker::StarCompanionMaker(CStarSystem& system, int companion, EditorContext& context,
                                       QWidget* parent)
    : QDialog(parent),
      m_system(system),
      m_work(system),
      m_companion(companion),
      m_context(context),
      m_ui(context.ui),
      m_form(kCompanionFields) {
    // m_work is a full copy of the system; the Sphere/Ring editor and OK write to it, and m_system
    // changes only when OK moves the copy over it, so Cancel needs no restore.
    setObjectName("starCompanionMaker");
    setWindowTitle(QStringLiteral("Star Companion Maker"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_form.AddRows(form, {"starName"});
    m_spectral = MakeList("spectralClass", -1, -1);
    form->addRow(QStringLiteral("Spectral Class :"), m_spectral);
    m_form.AddRows(form, {"mass"});
    // The list starts at kDwarf, so positions are shifted by kCompanionTypeOffset whenever a type
    // is read or stored.
    m_type = MakeList("stellarType", kDwarf, kBlackHole);
    form->addRow(QStringLiteral("Stellar Type :"), m_type);
    m_form.AddRows(form, {"distanceAU"});
    auto* rotation = new QGroupBox(QStringLiteral("Rotate Around Main Sun"));
    auto* rotationForm = new QFormLayout(rotation);
    m_form.AddRows(rotationForm, {"rotationY", "rotationZ"});
    layout->addWidget(rotation);
    m_constructs = new ConstructBoxes;
    layout->addWidget(m_constructs);
    m_sphereRing = new QPushButton(QStringLiteral("Sphere/Ring"), this);
    m_sphereRing->setObjectName("sphereRing");
    m_sphereRing->setAutoDefault(false);
    layout->addWidget(m_sphereRing);
    connect(m_sphereRing, &QPushButton::clicked, this, [this] {
        m_ui.Play(Sound::Click);
        // The construct editor works on m_work, in slot m_companion, so its changes are kept only
        // if this dialog's OK follows.
        PlanetoidMaker maker(m_work, EditorMode::Edit, false, m_companion, m_context, this);
        maker.exec();
    });
    for (QCheckBox* box : m_constructs->boxes)
        connect(box, &QCheckBox::toggled, this,
                [this] { m_sphereRing->setEnabled(m_constructs->AnyTicked()); });
    AddOkCancel(this, layout);
    connect(m_type, &QComboBox::activated, this, &StarCompanionMaker::OnStellarTypeChanged);

    const CStar& star = m_work.stars[m_companion];
    m_form.Fill(star);
    // A companion without a spectral class is offered 'G'. A stored letter that the list lacks
    // gives -1, which leaves no entry chosen and disables the list.
    const int spectral = star.spectralClass == kNoSpectralClass
                             ? SpectralClassPosition('G')
                             : SpectralClassPosition(star.spectralClass);
    m_spectral->setCurrentIndex(spectral);
    m_spectral->setEnabled(spectral >= 0);
    // An absent companion is offered as a main-sequence star.
    const int type = star.stellarType == kNoSun ? kMainSequence : star.stellarType;
    // Converts the type to a position by subtracting kCompanionTypeOffset, and accept adds it
    // back: a type of kCompanionTypeOffset + 3 sits at position 3.
    m_type->setCurrentIndex(ListPosition(m_type, type - kCompanionTypeOffset));
    m_constructs->Fill(star);
    // Fill blocked the boxes' signals, so the button's state is set here.
    m_sphereRing->setEnabled(m_constructs->AnyTicked());
    m_form.Control("starName")->setFocus();
}

void StarCompanionMaker::OnStellarTypeChanged(int position) {
    // Shifts the position back to a stellar type before checking it.
    m_spectral->setEnabled(HasSpectralClass(position + kCompanionTypeOffset));
}

void StarCompanionMaker::accept() {
    CStar star = m_work.stars[m_companion];
    // A failed check leaves both m_work and m_system unchanged and keeps the dialog open.
    if (!m_form.Store(StarCompanionFields(), star, m_ui)) return;
    if (m_type->currentIndex() >= 0)
        star.stellarType = m_type->currentIndex() + kCompanionTypeOffset;
    star.spectralClass = StoredSpectralClass(m_spectral, star.stellarType, star.spectralClass);
    m_constructs->Store(star);
    m_work.stars[m_companion] = std::move(star);
    // Replaces the caller's system with the working copy, construct edits included; m_work is not
    // read after this.
    m_system = std::move(m_work);
    QDialog::accept();
}

}  // namespace orvane

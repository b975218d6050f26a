/*
 * Builds the Civilization Editor and the Add/Edit and Remove buttons of a body's editor. The
 * editor copies the body's civilization and fills its controls from that copy. Sample prototypes,
 * the saved prototype and "Random Civilization" each replace the whole copy and refill the
 * controls. Collect checks the fields and the racial origin and returns the copy with them stored.
 * SaveAsPrototype writes that result to the working folder, and accept puts it into the body. The
 * buttons fetch the body on each use and re-enable Remove after each change.
 */
#include "editors/civilization_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "editors/dialog_parts.h"
#include "forms/civilization_fields.h"
#include "forms/field_tables.h"
#include "generators/civilizations.h"
#include "model/settings_files.h"

namespace orvane {

namespace {

using CivField = FormField<CCivilization>;
// The ids name both the field rules checked in Collect and the controls' objectNames; the two
// multi-line texts go into the right column.
const CivField kCivFields[] = {
    {"name", "Civilization name :", &CCivilization::name},
    {"founderRace", "Civlization founder race :", &CCivilization::founderRace},
    {"populationPlanet", "Population on Planet :", &CCivilization::populationPlanet},
    {"populationSystem", "Population in System :", &CCivilization::populationSystem},
    {"appearance", "Appearance :", &CCivilization::appearance},
    {"age", "Civilization Age :", &CCivilization::age},
    {"lifeSpan", "Life Span :", &CCivilization::lifeSpan},
    {"shortHistory", "Short History :", &CCivilization::shortHistory, 0, true},
    {"notes", "Notes :", &CCivilization::notes, 0, true},
    {"spaceTravelSpeed",
     "Space travel speed (1=speed of light) :", &CCivilization::spaceTravelSpeed, 4},
};

// Puts a control and its unit label side by side in one margin-less widget; the focus proxy passes
// focus given to the row on to the control.
QWidget* WithUnit(QWidget* control, const char* unit) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(control);
    layout->addWidget(new QLabel(QString::fromLatin1(unit)));
    row->setFocusProxy(control);
    return row;
}

}  // namespace

CivilizationEditor::CivilizationEditor(CPlanet& body, EditorMode mode, EditorContext& context,
                                       QWidget* parent)
    : QDialog(parent),
      m_body(body),
      m_context(context),
      m_civ(*body.civilization),
      m_form(kCivFields) {
    setObjectName("civilizationEditor");
    setWindowTitle(QStringLiteral("Civilization Editor"));
    // Add mode marks the copy present from the start; Collect sets it again on every successful
    // store.
    if (mode == EditorMode::Add) m_civ.present = 1;
    auto* layout = new QHBoxLayout(this);
    auto* left = new QFormLayout;
    layout->addLayout(left);
    m_form.AddRows(left,
                   {"name", "founderRace", "populationPlanet", "populationSystem", "appearance"});
    m_racialOrigin = new QComboBox;
    m_racialOrigin->setObjectName("racialOrigin");
    // Editable so any origin can be typed, and NoInsert so typed text never becomes a new item;
    // item 0 is always the stored origin (see Fill).
    m_racialOrigin->setEditable(true);
    m_racialOrigin->setInsertPolicy(QComboBox::NoInsert);
    left->addRow(QStringLiteral("Racial Origin :"), m_racialOrigin);
    left->addRow(QStringLiteral("Civilization Age :"), WithUnit(m_form.Make("age"), "(years)"));
    left->addRow(QStringLiteral("Life Span :"), WithUnit(m_form.Make("lifeSpan"), "(years)"));
    // One drop-down per list field, pushed in the order of CivilizationListFields(), so Fill and
    // Collect can index m_lists and the fields together; space-padded lists get a fixed-width font
    // so their columns line up.
    for (const CivilizationListField& list : CivilizationListFields()) {
        m_lists.push_back(MakeTextList(list.id, list.Texts()));
        if (IsSpacePadded(list.list)) UseFixedPitch(m_lists.back());
        left->addRow(ToQString(list.label), m_lists.back());
    }
    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    for (const char* id : {"shortHistory", "notes"}) {
        // Both ids are in kCivFields, so the lookup finds an entry and its label heads each text
        // box.
        const auto field = std::find_if(std::begin(kCivFields), std::end(kCivFields),
                                        [id](const CivField& f) { return f.id == id; });
        right->addWidget(new QLabel(QString::fromUtf8(field->label)));
        QWidget* edit = m_form.Make(id);
        edit->setMinimumWidth(320);
        right->addWidget(edit);
    }
    auto* texts = new QFormLayout;
    right->addLayout(texts);
    m_form.AddRows(texts, {"spaceTravelSpeed"});
    m_prototypes = MakeTextList("civilizationPrototypes", CivilizationPrototypeNames());
    texts->addRow(QStringLiteral("Civilization Prototypes :"), m_prototypes);
    auto* save = MakeButton("Save as Prototype", "saveAsPrototype", this);
    auto* random = MakeButton("Random Civilization", "randomCivilization", this);
    right->addWidget(save);
    right->addWidget(random);
    AddOkCancel(this, right);

    connect(m_prototypes, &QComboBox::activated, this, &CivilizationEditor::ApplyPrototype);
    connect(save, &QPushButton::clicked, this, &CivilizationEditor::SaveAsPrototype);
    // The generated civilization replaces the whole copy and refills every control; the body
    // itself still changes only on OK.
    connect(random, &QPushButton::clicked, this, [this] {
        m_context.ui.Play(Sound::Click);
        m_civ = GenerateCivilization(m_body, false, m_context.random);
        Fill();
    });
    // Fill runs after every control exists, since it sets each of them.
    Fill();
    m_form.Control("name")->setFocus();
}

void CivilizationEditor::Fill() {
    m_form.Fill(m_civ);
    // Item 0 is the copy's own origin, shown decoded, ahead of the stock origins. For example,
    // stored "X" gives items "X", then the stock texts. Collect keeps the stored bytes while item
    // 0 stays selected and unedited.
    m_racialOrigin->clear();
    m_racialOrigin->addItem(ToQString(DisplayUtf8(m_civ.racialOrigin)));
    for (std::string_view text : RacialOriginTexts()) m_racialOrigin->addItem(ToQString(text));
    m_racialOrigin->setCurrentIndex(0);
    const auto lists = CivilizationListFields();
    for (std::size_t k = 0; k < lists.size(); ++k)
        m_lists[k]->setCurrentIndex(ListPosition(m_lists[k], m_civ.*lists[k].member));
    // Puts the prototype list back on its none position after each refill.
    m_prototypes->setCurrentIndex(kPrototypeNone);
}

void CivilizationEditor::ApplyPrototype(int position) {
    m_context.ui.Play(Sound::Click);
    // On a read failure the message shows, the list goes back to none and the copy is left
    // untouched.
    if (position == kPrototypeSavedCiv) {
        CCivilization saved;
        const FileResult read = ReadCivPrototype(m_context.folder, saved);
        if (!read.ok) {
            m_context.ui.Message(read.error);
            m_prototypes->setCurrentIndex(kPrototypeNone);
            return;
        }
        m_civ = std::move(saved);
    } else if (auto sample = SampleCivilization(position)) {
        m_civ = std::move(*sample);
    } else {
        return;
    }
    Fill();
}

std::optional<CCivilization> CivilizationEditor::Collect(bool prototypeMessage) const {
    // Works on a copy of m_civ, so fields without controls keep their values and a failed check
    // changes nothing.
    CCivilization civ = m_civ;
    const std::string origin = ToUtf8(m_racialOrigin->currentText());
    // The origin sits on a '/'-separated line of the file like every other text.
    const bool originOk = ValidateNoSlash(origin);
    // Every field rule and the origin are checked before anything is stored, so one failure stores
    // nothing.
    const FieldCheckResult checked =
        CheckFields(CivilizationFields(), [this](std::string_view id) { return m_form.Text(id); });
    if (!originOk || !checked.Ok()) {
        // With `prototypeMessage` one fixed message covers any failure. Otherwise a field failure
        // is reported in preference to an origin failure, and only one message shows.
        if (prototypeMessage)
            m_context.ui.Message(std::string(kCivPrototypeFieldError));
        else if (!checked.Ok())
            ReportFieldError(checked.error,
                             [this](const std::string& m) { m_context.ui.Message(m); });
        else
            m_context.ui.Message(kRacialOriginSlashMessage);
        return std::nullopt;
    }
    // Store checks the same control texts that just passed and writes only the fields whose text
    // differs from what Fill showed.
    m_form.Store(CivilizationFields(), civ, m_context.ui);
    // Entry 0 shown as it was keeps the stored bytes (a text from an older map is shown decoded).
    const bool untouched = m_racialOrigin->currentIndex() == 0 &&
                           m_racialOrigin->currentText() == m_racialOrigin->itemText(0);
    // Any other choice, or an edit of item 0's text, stores the text as shown.
    if (!untouched) civ.racialOrigin = origin;
    const auto lists = CivilizationListFields();
    for (std::size_t k = 0; k < lists.size(); ++k)
        if (m_lists[k]->currentIndex() >= 0) civ.*lists[k].member = m_lists[k]->currentIndex();
    civ.present = 1;
    return civ;
}

void CivilizationEditor::SaveAsPrototype() {
    m_context.ui.Play(Sound::Click);
    // Nothing is written when a check fails; the body is never changed here.
    const auto civ = Collect(true);
    if (!civ) return;
    const FileResult written = WriteCivPrototype(m_context.folder, *civ);
    if (!written.ok) m_context.ui.Message(written.error);
}

void CivilizationEditor::accept() {
    // A failed check returns before QDialog::accept, so the dialog stays open with the user's
    // input.
    auto civ = Collect(false);
    if (!civ) return;
    // The only place the editor changes the body.
    m_body.civilization = std::move(*civ);
    QDialog::accept();
}

// CivilizationButtons

CivilizationButtons::CivilizationButtons(std::function<CPlanet&()> body, EditorContext& context,
                                         QWidget* parent)
    : QWidget(parent), m_body(std::move(body)), m_context(context) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* add = MakeButton("Add/Edit Civilization", "addCivilization", this);
    m_remove = MakeButton("Remove Civilization", "removeCivilization", this);
    layout->addWidget(add);
    layout->addWidget(m_remove);
    connect(add, &QPushButton::clicked, this, &CivilizationButtons::EditCivilization);
    connect(m_remove, &QPushButton::clicked, this, [this] {
        m_context.ui.Play(Sound::Click);
        // Only the present flag is cleared; the civilization's other values stay in the body, so a
        // later Add/Edit opens its editor showing them.
        m_body().civilization.Edit().present = 0;
        Update();
    });
    Update();
}

// Remove is enabled only while present equals 1.
void CivilizationButtons::Update() { m_remove->setEnabled(m_body().civilization->present == 1); }

void CivilizationButtons::EditCivilization() {
    m_context.ui.Play(Sound::Click);
    CPlanet& body = m_body();
    // An absent civilization opens in Add mode, which marks the editor's copy present.
    const EditorMode mode = body.civilization->present == 1 ? EditorMode::Edit : EditorMode::Add;
    CivilizationEditor editor(body, mode, m_context, this);
    editor.exec();
    // Runs after OK or Cancel, so Remove reflects whatever the editor stored.
    Update();
}

}  // namespace orvane

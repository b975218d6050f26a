/*
 * Describes the main window's menu bar and accelerator keys as data, built from small helpers, one
 * for each kind of command. Run calls a frame handler directly, and Greyed has no handler. ViewOp
 * sends a ViewState operation through OnViewOperation, Switch flips a display flag through
 * OnSwitch, and Dynamic asks the frame for its text and enabled state. InSubmenu places an item in
 * a named submenu. Both tables are function-local statics, built once on first use and returned by
 * reference. Which items exist depends on the ORVANE_SCRIPTING macro at build time.
 */
#include "app/command_table.h"

#include "app/main_frame.h"

namespace orvane {

namespace {

using F = CMainFrame;
using V = ViewState;
using S = DisplaySettings;
using C = CommandId;

// Every field has its default value: the id is Separator, so IsSeparator is true, and there is no
// text or handler.
constexpr Command kSeparator{};

// The handler gets the whole Command, with no view operation or flag.
Command Run(C id, const char* text, CommandHandler handler) { return {id, text, handler}; }
// A null handler makes the item show but stay greyed.
Command Greyed(C id, const char* text) { return {id, text, nullptr}; }
// Every view command runs the one frame handler, which reads op from the Command. The flag is
// given only for toggles such as Animation, whose item then carries a check mark; movement and
// zoom items leave it null.
Command ViewOp(C id, const char* text, void (V::*op)(), bool S::*flag = nullptr) {
    return {id, text, &F::OnViewOperation, op, flag};
}
// The text stays empty here because it comes from the frame each time the menu opens, as the
// enabled state does; Undo and Redo are built this way.
Command Dynamic(C id, CommandHandler handler, std::string (F::*text)() const,
                bool (F::*enabled)() const) {
    Command command{id, "", handler};
    command.dynamicText = text;
    command.isEnabled = enabled;
    return command;
}
// Adjacent items with one title share a submenu, so the two adjacent "&Export" items make one
// submenu, while "&Import" holds a single item.
Command InSubmenu(const char* submenu, Command command) {
    command.submenu = submenu;
    return command;
}
// checkedWhenOff suits a flag that means the opposite of its item: "Asteroid Roc&ks" switches
// m_bNoAsteroidRocks and is checked while that flag is clear.
Command Switch(C id, const char* text, bool S::*flag, bool checkedWhenOff = false) {
    return {id, text, &F::OnSwitch, nullptr, flag, checkedWhenOff};
}

}  // namespace

const std::vector<Menu>& MenuTable() {
    // Built once and shared by every caller. Declutter Labels and Territories are written out in
    // full because they run OnKeptSwitch instead of OnSwitch. The four Enter and Leave items of
    // Actions and Fit In View are greyed. Run Script is present only when ORVANE_SCRIPTING is
    // defined.
    static const std::vector<Menu> table = {
        {"&File",
         {
             Run(C::FileNew, "&New", &F::OnFileNew),
             Run(C::FileOpen, "&Open...", &F::OnFileOpen),
             Run(C::FileSave, "&Save...", &F::OnFileSave),
             kSeparator,
             Run(C::Print, "&Print...\tCtrl+P", &F::OnPrint),
             Run(C::PrintPreview, "Print Pre&view...", &F::OnPrintPreview),
             Run(C::PrintSettings, "Prin&t Setting...", &F::OnPrintSettings),
             kSeparator,
             Run(C::GenerateStarmap, "&Generate Starmap...", &F::OnGenerateStarmap),
             kSeparator,
             InSubmenu("&Import", Run(C::ImportStars, "Stars from CSV...", &F::OnImportStars)),
             InSubmenu("&Export", Run(C::ExportSystems, "Systems as CSV...", &F::OnExportSystems)),
             InSubmenu("&Export", Run(C::ExportBodies, "Bodies as CSV...", &F::OnExportBodies)),
             Run(C::ExportPoster, "Export &Poster...", &F::OnExportPoster),
             kSeparator,
             Run(C::Exit, "E&xit", &F::OnExit),
         }},
        {"&Edit",
         {
             Dynamic(C::Undo, &F::OnUndo, &F::UndoMenuText, &F::CanUndo),
             Dynamic(C::Redo, &F::OnRedo, &F::RedoMenuText, &F::CanRedo),
             kSeparator,
             Run(C::Copy, "&Copy System\tCtrl+C", &F::OnCopySystem),
             Run(C::Paste, "&Paste Systems\tCtrl+V", &F::OnPasteSystems),
             kSeparator,
             Run(C::AddRandomSystem, "Add Random &System", &F::OnAddRandomSystem),
             Run(C::AddSystem, "&Add System", &F::OnAddSystem),
             Run(C::AddOutstation, "Add &Outstation", &F::OnAddOutstation),
             kSeparator,
             Run(C::EditSelected, "&Edit Selected Object", &F::OnEditSelected),
             Run(C::RemoveSelected, "&Remove Selected Object", &F::OnRemoveSelected),
             kSeparator,
             Run(C::AddRoutes, "Add Ro&utes", &F::OnGuide),
             Run(C::RemoveAllRoutes, "Remo&ve All Routes", &F::OnRemoveAllRoutes),
             kSeparator,
             Run(C::RenameEntity, "Re&name Entity...", &F::OnRenameEntity),
         }},
        {"Se&ttings",
         {
             Switch(C::Textures, "&Textures (T)", &S::m_bTextures),
             ViewOp(C::Animation, "A&nimation (TAB)", &V::ToggleAnimation, &S::m_bAnimation),
             Switch(C::DrawRings, "Dra&w Rings (R)", &S::m_bDrawRings),
             Switch(C::AsteroidRocks, "Asteroid Roc&ks", &S::m_bNoAsteroidRocks, true),
             Switch(C::Grid, "&Grid (G)", &S::m_bGrid),
             Switch(C::LargeGridSquares, "Large Grid S&quares", &S::m_bLargeGrid),
             kSeparator,
             ViewOp(C::Overview, "O&verview (O)", &V::ToggleOverview, &S::m_bOverview),
             ViewOp(C::CentricView, "&Centric View System", &V::ToggleCentricView,
                    &S::m_bCentricView),
             Switch(C::Map2D, "2D M&ap", &S::m_b2DMap),
             kSeparator,
             ViewOp(C::HighQuality, "&High Quality Graphics", &V::ToggleHighQuality,
                    &S::m_bHighQuality),
             Switch(C::BlackAndWhite, "&Black and White", &S::m_bBlackAndWhite),
             kSeparator,
             Switch(C::Text, "Te&xt", &S::m_bText),
             Run(C::TextSize, "Text S&ize", &F::OnTextSize),
             Switch(C::LabelAll, "&Label All", &S::m_bLabelAll),
             {C::DeclutterLabels, "De&clutter Labels", &F::OnKeptSwitch, nullptr,
              &S::m_bDeclutterLabels},
             {C::Territories, "&Territories", &F::OnKeptSwitch, nullptr, &S::m_bTerritories},
             Run(C::TerritoryColours, "Territory C&olours...", &F::OnTerritoryColours),
             Switch(C::DisplayRoutes, "&Display Routes", &S::m_bDisplayRoutes),
             Switch(C::DisplayRouteText, "Displa&y Route Text", &S::m_bRouteText),
             Switch(C::ViewZAxis, "View &Z-Axis", &S::m_bViewZAxis),
         }},
        {"&Actions",
         {
             // Entering and leaving levels is done by double-clicking in the view.
             Greyed(C::EnterSystem, "Enter &System"),
             Greyed(C::EnterOrbit, "Enter &Orbit"),
             Greyed(C::LeaveOrbit, "Leave Or&bit"),
             Greyed(C::LeaveSystem, "Leave S&ystem"),
             kSeparator,
             ViewOp(C::MoveLeft, "Move &Left", &V::MoveLeft),
             ViewOp(C::MoveRight, "Move &Right", &V::MoveRight),
             ViewOp(C::MoveUp, "Move &Up", &V::MoveUp),
             ViewOp(C::MoveDown, "Move &Down", &V::MoveDown),
             kSeparator,
             ViewOp(C::ZoomIn, "Zoom &In", &V::ZoomIn),
             ViewOp(C::ZoomInFast, "Zoom In &Fast", &V::ZoomInFast),
             ViewOp(C::ZoomOut, "Zoom Ou&t", &V::ZoomOut),
             ViewOp(C::ZoomOutFast, "&Zoom Out Fast", &V::ZoomOutFast),
             kSeparator,
             ViewOp(C::DefaultView, "D&efault View", &V::DefaultView),
             Run(C::ZoomToFit, "Zoom to &Fit\tHome", &F::OnZoomToFit),
             Greyed(C::FitInView, "F&it In View"),
             Run(C::DefinedView, "Defined Vie&w", &F::OnDefinedView),
#ifdef ORVANE_SCRIPTING
             kSeparator,
             Run(C::RunScript, "Run &Script...", &F::OnRunScript),
#endif
         }},
        {"&Search", {Run(C::Search, "&Search ...", &F::OnSearch)}},
        {"&Guide", {Run(C::Guide, "&Guide...", &F::OnGuide)}},
        {"S&ound", {ViewOp(C::SoundFX, "&Sound FX", &V::ToggleSoundFX, &S::m_bSoundFX)}},
        {"S&pecial",
         {
             Run(C::GasGiantScale, "&Gas Giant Scale", &F::OnGasGiantScale),
             Run(C::Autosave, "&Autosave...", &F::OnAutosaveSettings),
         }},
        {"&Help",
         {
             Run(C::HelpContents, "&Contents (F1)", &F::OnHelpContents),
             Run(C::About, "&Orvane", &F::OnAbout),
         }},
    };
    // The reference stays valid for the rest of the program.
    return table;
}

// Keys only: the text of every entry is null. Some keys reuse a menu item's id and handler (Home,
// Ctrl+Z, Ctrl+C, Ctrl+V, Ctrl+P), while others have ids of their own that run the same ViewState
// operation or switch as a menu item.
const std::vector<Accelerator>& AcceleratorTable() {
    // Ctrl+Z and Alt+Backspace both undo, while Ctrl+Y and Ctrl+Shift+Z both redo. Ctrl+Insert and
    // Shift+Insert copy and paste like Ctrl+C and Ctrl+V. Tab, O, G, T and R carry the same flags
    // as their menu items.
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::Key_Left), ViewOp(C::KeyMoveLeft, nullptr, &V::MoveLeft)},
        {QKeySequence(Qt::Key_Right), ViewOp(C::KeyMoveRight, nullptr, &V::MoveRight)},
        {QKeySequence(Qt::Key_Up), ViewOp(C::KeyMoveUp, nullptr, &V::MoveUp)},
        {QKeySequence(Qt::Key_Down), ViewOp(C::KeyMoveDown, nullptr, &V::MoveDown)},
        {QKeySequence(Qt::CTRL | Qt::Key_Left),
         ViewOp(C::KeyMoveLeftFast, nullptr, &V::MoveLeftFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Right),
         ViewOp(C::KeyMoveRightFast, nullptr, &V::MoveRightFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), ViewOp(C::KeyMoveUpFast, nullptr, &V::MoveUpFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Down),
         ViewOp(C::KeyMoveDownFast, nullptr, &V::MoveDownFast)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Up), ViewOp(C::KeyZoomIn, nullptr, &V::ZoomIn)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Down), ViewOp(C::KeyZoomOut, nullptr, &V::ZoomOut)},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus),
         ViewOp(C::KeypadZoomIn, nullptr, &V::ZoomIn)},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus),
         ViewOp(C::KeypadZoomOut, nullptr, &V::ZoomOut)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up),
         ViewOp(C::KeyZoomInFast, nullptr, &V::ZoomInFast)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
         ViewOp(C::KeyZoomOutFast, nullptr, &V::ZoomOutFast)},
        {QKeySequence(Qt::Key_W), ViewOp(C::KeyTurnLeft, nullptr, &V::TurnLeft)},
        {QKeySequence(Qt::Key_Q), ViewOp(C::KeyTurnRight, nullptr, &V::TurnRight)},
        {QKeySequence(Qt::Key_D), ViewOp(C::KeyTiltUp, nullptr, &V::TiltUp)},
        {QKeySequence(Qt::Key_E), ViewOp(C::KeyTiltDown, nullptr, &V::TiltDown)},
        {QKeySequence(Qt::Key_Space), ViewOp(C::KeyDefaultView, nullptr, &V::DefaultView)},
        {QKeySequence(Qt::Key_Home), Run(C::ZoomToFit, nullptr, &F::OnZoomToFit)},
        {QKeySequence(Qt::Key_Tab),
         ViewOp(C::KeyAnimation, nullptr, &V::ToggleAnimation, &S::m_bAnimation)},
        {QKeySequence(Qt::Key_G), Switch(C::KeyGrid, nullptr, &S::m_bGrid)},
        {QKeySequence(Qt::Key_O),
         ViewOp(C::KeyOverview, nullptr, &V::ToggleOverview, &S::m_bOverview)},
        {QKeySequence(Qt::Key_T), Switch(C::KeyTextures, nullptr, &S::m_bTextures)},
        {QKeySequence(Qt::Key_R), Switch(C::KeyDrawRings, nullptr, &S::m_bDrawRings)},
        {QKeySequence(Qt::Key_F1), Run(C::KeyHelpContents, nullptr, &F::OnHelpContents)},
        // The standard new, open and save keys do what the menu's commands do.
        {QKeySequence(Qt::CTRL | Qt::Key_N), Run(C::StandardNew, nullptr, &F::OnFileNew)},
        {QKeySequence(Qt::CTRL | Qt::Key_O), Run(C::StandardOpen, nullptr, &F::OnFileOpen)},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Run(C::StandardSave, nullptr, &F::OnFileSave)},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Run(C::Undo, nullptr, &F::OnUndo)},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Run(C::Undo, nullptr, &F::OnUndo)},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Run(C::Redo, nullptr, &F::OnRedo)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Run(C::Redo, nullptr, &F::OnRedo)},
        {QKeySequence(Qt::CTRL | Qt::Key_C), Run(C::Copy, nullptr, &F::OnCopySystem)},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), Run(C::Copy, nullptr, &F::OnCopySystem)},
        {QKeySequence(Qt::CTRL | Qt::Key_V), Run(C::Paste, nullptr, &F::OnPasteSystems)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), Run(C::Paste, nullptr, &F::OnPasteSystems)},
        // The menu has always shown Ctrl+P for "&Print...".
        {QKeySequence(Qt::CTRL | Qt::Key_P), Run(C::Print, nullptr, &F::OnPrint)},
        {QKeySequence(Qt::Key_F6), Run(C::NextPane, nullptr, &F::OnNextPane)},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), Run(C::PreviousPane, nullptr, &F::OnPreviousPane)},
    };
    // Like the menu table, built on first call and kept for the program's lifetime.
    return table;
}

}  // namespace orvane

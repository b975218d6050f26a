#include "app/command_table.h"

#include "app/main_frame.h"

namespace orvane {

namespace {

using F = CMainFrame;
using V = ViewState;
using S = DisplaySettings;

constexpr Command kSeparator{};

Command Run(int id, const char* text, CommandHandler handler) { return {id, text, handler}; }
Command Greyed(int id, const char* text) { return {id, text, nullptr}; }
Command ViewOp(int id, const char* text, void (V::*op)(), bool S::*flag = nullptr) {
    return {id, text, &F::OnViewOperation, op, flag};
}
Command Dynamic(int id, CommandHandler handler, std::string (F::*text)() const,
                bool (F::*enabled)() const) {
    Command command{id, "", handler};
    command.dynamicText = text;
    command.isEnabled = enabled;
    return command;
}
Command InSubmenu(const char* submenu, Command command) {
    command.submenu = submenu;
    return command;
}
Command Switch(int id, const char* text, bool S::*flag, bool checkedWhenOff = false) {
    return {id, text, &F::OnSwitch, nullptr, flag, checkedWhenOff};
}

}  // namespace

const std::vector<Menu>& MenuTable() {
    static const std::vector<Menu> table = {
        {"&File",
         {
             Run(32790, "&New", &F::OnFileNew),
             Run(32788, "&Open...", &F::OnFileOpen),
             Run(32787, "&Save...", &F::OnFileSave),
             kSeparator,
             Run(57607, "&Print...\tCtrl+P", &F::OnPrint),
             Run(57609, "Print Pre&view...", &F::OnPrintPreview),
             Run(32879, "Prin&t Setting...", &F::OnPrintSettings),
             kSeparator,
             Run(32873, "&Generate Starmap...", &F::OnGenerateStarmap),
             kSeparator,
             InSubmenu("&Import", Run(32895, "Stars from CSV...", &F::OnImportStars)),
             InSubmenu("&Export", Run(32896, "Systems as CSV...", &F::OnExportSystems)),
             InSubmenu("&Export", Run(32897, "Bodies as CSV...", &F::OnExportBodies)),
             kSeparator,
             Run(57665, "E&xit", &F::OnExit),
         }},
        {"&Edit",
         {
             Dynamic(57643, &F::OnUndo, &F::UndoMenuText, &F::CanUndo),
             Dynamic(57644, &F::OnRedo, &F::RedoMenuText, &F::CanRedo),
             kSeparator,
             Run(57634, "&Copy System\tCtrl+C", &F::OnCopySystem),
             Run(57637, "&Paste Systems\tCtrl+V", &F::OnPasteSystems),
             kSeparator,
             Run(32827, "Add Random &System", &F::OnAddRandomSystem),
             Run(32779, "&Add System", &F::OnAddSystem),
             Run(32822, "Add &Outstation", &F::OnAddOutstation),
             kSeparator,
             Run(32781, "&Edit Selected Object", &F::OnEditSelected),
             Run(32780, "&Remove Selected Object", &F::OnRemoveSelected),
             kSeparator,
             Run(32871, "Add Ro&utes", &F::OnGuide),
             Run(32875, "Remo&ve All Routes", &F::OnRemoveAllRoutes),
         }},
        {"Se&ttings",
         {
             Switch(32816, "&Textures (T)", &S::m_bTextures),
             ViewOp(32798, "A&nimation (TAB)", &V::ToggleAnimation, &S::m_bAnimation),
             Switch(32819, "Dra&w Rings (R)", &S::m_bDrawRings),
             Switch(32820, "Asteroid Roc&ks", &S::m_bNoAsteroidRocks, true),
             Switch(32821, "&Grid (G)", &S::m_bGrid),
             Switch(32860, "Large Grid S&quares", &S::m_bLargeGrid),
             kSeparator,
             ViewOp(32828, "O&verview (O)", &V::ToggleOverview, &S::m_bOverview),
             ViewOp(32837, "&Centric View System", &V::ToggleCentricView, &S::m_bCentricView),
             Switch(32883, "2D M&ap", &S::m_b2DMap),
             kSeparator,
             ViewOp(32882, "&High Quality Graphics", &V::ToggleHighQuality, &S::m_bHighQuality),
             Switch(32886, "&Black and White", &S::m_bBlackAndWhite),
             kSeparator,
             Switch(32838, "Te&xt", &S::m_bText),
             Run(32876, "Text S&ize", &F::OnTextSize),
             Switch(32884, "&Label All", &S::m_bLabelAll),
             Switch(32872, "&Display Routes", &S::m_bDisplayRoutes),
             Switch(32877, "Displa&y Route Text", &S::m_bRouteText),
             Switch(32885, "View &Z-Axis", &S::m_bViewZAxis),
         }},
        {"&Actions",
         {
             // Entering and leaving levels is done by double-clicking in the view.
             Greyed(32845, "Enter &System"),
             Greyed(32846, "Enter &Orbit"),
             Greyed(32847, "Leave Or&bit"),
             Greyed(32848, "Leave S&ystem"),
             kSeparator,
             ViewOp(32791, "Move &Left", &V::MoveLeft),
             ViewOp(32792, "Move &Right", &V::MoveRight),
             ViewOp(32793, "Move &Up", &V::MoveUp),
             ViewOp(32794, "Move &Down", &V::MoveDown),
             kSeparator,
             ViewOp(32795, "Zoom &In", &V::ZoomIn),
             ViewOp(32808, "Zoom In &Fast", &V::ZoomInFast),
             ViewOp(32796, "Zoom Ou&t", &V::ZoomOut),
             ViewOp(32809, "&Zoom Out Fast", &V::ZoomOutFast),
             kSeparator,
             ViewOp(32797, "D&efault View", &V::DefaultView),
             Greyed(32857, "F&it In View"),
             Run(32861, "Defined Vie&w", &F::OnDefinedView),
         }},
        {"&Search", {Run(32813, "&Search ...", &F::OnSearch)}},
        {"&Guide", {Run(32824, "&Guide...", &F::OnGuide)}},
        {"S&ound", {ViewOp(32823, "&Sound FX", &V::ToggleSoundFX, &S::m_bSoundFX)}},
        {"S&pecial",
         {
             Run(32864, "&Gas Giant Scale", &F::OnGasGiantScale),
             Run(32890, "&Autosave...", &F::OnAutosaveSettings),
         }},
        {"&Help",
         {
             Run(32826, "&Contents (F1)", &F::OnHelpContents),
             Run(57664, "&Orvane", &F::OnAbout),
         }},
    };
    return table;
}

const std::vector<Accelerator>& AcceleratorTable() {
    static const std::vector<Accelerator> table = {
        {QKeySequence(Qt::Key_Left), ViewOp(32774, nullptr, &V::MoveLeft)},
        {QKeySequence(Qt::Key_Right), ViewOp(32775, nullptr, &V::MoveRight)},
        {QKeySequence(Qt::Key_Up), ViewOp(32771, nullptr, &V::MoveUp)},
        {QKeySequence(Qt::Key_Down), ViewOp(32772, nullptr, &V::MoveDown)},
        {QKeySequence(Qt::CTRL | Qt::Key_Left), ViewOp(32831, nullptr, &V::MoveLeftFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Right), ViewOp(32832, nullptr, &V::MoveRightFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Up), ViewOp(32829, nullptr, &V::MoveUpFast)},
        {QKeySequence(Qt::CTRL | Qt::Key_Down), ViewOp(32830, nullptr, &V::MoveDownFast)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Up), ViewOp(32776, nullptr, &V::ZoomIn)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Down), ViewOp(32777, nullptr, &V::ZoomOut)},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Plus), ViewOp(32815, nullptr, &V::ZoomIn)},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Minus), ViewOp(32814, nullptr, &V::ZoomOut)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), ViewOp(32817, nullptr, &V::ZoomInFast)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down),
         ViewOp(32818, nullptr, &V::ZoomOutFast)},
        {QKeySequence(Qt::Key_W), ViewOp(32867, nullptr, &V::TurnLeft)},
        {QKeySequence(Qt::Key_Q), ViewOp(32866, nullptr, &V::TurnRight)},
        {QKeySequence(Qt::Key_D), ViewOp(32868, nullptr, &V::TiltUp)},
        {QKeySequence(Qt::Key_E), ViewOp(32869, nullptr, &V::TiltDown)},
        {QKeySequence(Qt::Key_Space), ViewOp(32773, nullptr, &V::DefaultView)},
        {QKeySequence(Qt::Key_Tab), ViewOp(32778, nullptr, &V::ToggleAnimation, &S::m_bAnimation)},
        {QKeySequence(Qt::Key_G), Switch(32835, nullptr, &S::m_bGrid)},
        {QKeySequence(Qt::Key_O), ViewOp(32833, nullptr, &V::ToggleOverview, &S::m_bOverview)},
        {QKeySequence(Qt::Key_T), Switch(32834, nullptr, &S::m_bTextures)},
        {QKeySequence(Qt::Key_R), Switch(32836, nullptr, &S::m_bDrawRings)},
        {QKeySequence(Qt::Key_F1), Run(32840, nullptr, &F::OnHelpContents)},
        // The standard new, open and save keys do what the menu's commands do.
        {QKeySequence(Qt::CTRL | Qt::Key_N), Run(57600, nullptr, &F::OnFileNew)},
        {QKeySequence(Qt::CTRL | Qt::Key_O), Run(57601, nullptr, &F::OnFileOpen)},
        {QKeySequence(Qt::CTRL | Qt::Key_S), Run(57603, nullptr, &F::OnFileSave)},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), Run(57643, nullptr, &F::OnUndo)},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), Run(57643, nullptr, &F::OnUndo)},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), Run(57644, nullptr, &F::OnRedo)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Run(57644, nullptr, &F::OnRedo)},
        {QKeySequence(Qt::CTRL | Qt::Key_C), Run(57634, nullptr, &F::OnCopySystem)},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), Run(57634, nullptr, &F::OnCopySystem)},
        {QKeySequence(Qt::CTRL | Qt::Key_V), Run(57637, nullptr, &F::OnPasteSystems)},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), Run(57637, nullptr, &F::OnPasteSystems)},
        // The menu has always shown Ctrl+P for "&Print...".
        {QKeySequence(Qt::CTRL | Qt::Key_P), Run(57607, nullptr, &F::OnPrint)},
        {QKeySequence(Qt::Key_F6), Run(57680, nullptr, &F::OnNextPane)},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), Run(57681, nullptr, &F::OnPreviousPane)},
    };
    return table;
}

}  // namespace orvane
